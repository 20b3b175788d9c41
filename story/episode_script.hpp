#pragma once
// An episode as data: its set-up, one row per turn (speaker, line keys, the
// staging before the lines, the poses while they are typed) and its end.
//
// Episodes are written as text tables that read like a director's script:
//
//   setup: standard artwork 1; log
//   | 0 | Name_5 | S2_0_1, S2_0_2 | swindler 11 | index 1: swindler 4 |
//   | 5 | Name_5 | S2_0_14 | curtain reveal; swindler 15 | - |
//
// Steps are separated by ";" or ","; "then" and "on arrival:" only read
// well and change nothing, since every step after a walk or a wait already
// runs once it is over. The vocabulary:
//   director N | player N | swindler N          pose N (0 to 19)
//   walk ACTOR to x X over T s                  linear walk; the rest waits for it
//   walk ACTOR to x X over T s without waiting  linear walk; nothing waits
//   standard exit                               swindler 1; walk him to x 8.5 over 3 s
//   walk-off without waiting                    swindler 1; he leaves over 3 s, default easing
//   curtain reveal [without Jyajan]             curtain sounds; both halves open over 0.5 s
//   curtain show | curtain close                the curtain object shown | halves closed at once
//   wait T s                                    unscaled delay; the rest waits for it
//   lines                                       the turn's lines start here
//   music NAME RATE | sound NAME                music with its fade rate | one sound effect
//   blackout in T | blackout out T              the black overlay fades in | out and hides;
//                                               the rest waits for the fade
//   visitors show | visitors hide               the visitors group
//   artwork K                                   the artwork prop shows K (-1, -2: the two views)
//   bubbles off                                 every speech bubble hidden
//   place ACTOR at x X                          on the stage line at once
// The set-up takes the same steps, and besides:
//   standard artwork K    the usual stage: visitors away, curtain closed,
//                         artwork K, poses 6 / 6 / 3, everyone on his mark
//   log | log turns       a log line naming the episode | and one per turn
//   first turn after T s  turn 0's delay (1 s unless given)
// "end: first artwork" / "end: review prompt" name an end effect.
// A speaker is a name key, "-" for narration, optionally with
// "bubbles 0 1", "no bubble" or "blip Kaiwa_0" where the turn departs from
// the speaker table.
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace story {

enum class Actor { Director, Player, Swindler };

enum class StepKind {
    Pose,
    Walk,           // waits
    WalkNoWait,     // linear, nothing waits
    StandardExit,   // waits
    WalkOff,        // default easing, nothing waits
    CurtainReveal,  // `jyajan` false: the curtain sound alone
    CurtainShow,
    CurtainClose,
    Wait,        // waits
    Lines,
    Music,
    Sound,
    BlackoutIn,  // waits: what follows happens in the dark
    BlackoutOut,  // waits: what follows sees the stage clear
    VisitorsShow,
    VisitorsHide,
    Artwork,
    BubblesOff,
    Place,
};

struct Step {
    StepKind kind = StepKind::Pose;
    Actor actor = Actor::Director;
    int number = 0;       // pose, artwork
    float x = 0;          // walk target, place
    float seconds = 0;    // walk, wait, blackout; music fade rate
    std::string name;     // music, sound
    bool jyajan = true;   // curtain reveal
    bool waits() const {
        return kind == StepKind::Walk || kind == StepKind::StandardExit || kind == StepKind::Wait ||
               kind == StepKind::BlackoutIn || kind == StepKind::BlackoutOut;
    }
};

// Who a turn's speaker key shows and sounds like.
struct Speaker {
    std::optional<std::string> name_key;  // none: narration
    std::vector<int> bubbles;             // hukidashi_on numbers
    std::string blip;
};
// The speaker table: the bubbles and blip of a name key (none: narration).
Speaker speaker_for(const std::optional<std::string>& name_key);

struct Turn {
    int number = 0;
    Speaker speaker;
    std::vector<std::string> keys;
    std::vector<Step> before;
    std::map<int, std::vector<Step>> during;  // by line index
};

enum class EndEffect { None, FirstArtwork, ReviewPrompt };

struct Episode {
    int number = 0;
    std::vector<Step> setup;
    float first_turn_delay = 1;
    bool log_line = false;
    bool log_turns = false;  // a log line at every turn
    EndEffect end = EndEffect::None;
    std::vector<Turn> turns;
    int key_count() const;
};

struct ParsedEpisode {
    Episode episode;
    std::vector<std::string> errors;  // empty when the table is sound
};

// Reads and checks one table: turns numbered 0.. without gaps, poses 0 to 19,
// indices below their turn's line count, known speakers and words.
ParsedEpisode parse_episode(int number, std::string_view table);

// The stage line every actor stands and walks on.
inline constexpr float kStageY = -2.53f;
inline constexpr float kExitX = 8.5f;
inline constexpr int kPoseCount = 20;

}  // namespace story
