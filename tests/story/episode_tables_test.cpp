#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <map>
#include <set>
#include <sstream>

#include "engine/util/json.hpp"

#include "story/story.hpp"

namespace {

// Turns and line keys of every episode.
struct Count {
    int episode;
    int turns;
    int keys;
};
// Adding or dropping a turn or line in a table has to be matched here. The template has no row: it
// repeats the key "S_", which the check for double keys would reject.
const Count kCounts[] = {
    {story::kPrologue, 33, 41}, {1, 8, 16},  {2, 8, 18},  {3, 9, 14},  {4, 8, 11},  {5, 7, 13},  {6, 5, 9},
    {7, 7, 15},  {8, 10, 15},  {9, 9, 14},   {10, 7, 14}, {11, 4, 12}, {12, 12, 22}, {13, 6, 11}, {14, 10, 14},
    {15, 6, 11}, {16, 7, 13},  {17, 8, 13},  {18, 9, 14}, {19, 8, 20}, {20, 7, 11}, {21, 5, 14}, {22, 11, 18},
    {23, 10, 20}, {24, 8, 16}, {25, 8, 15},  {story::kEnding, 8, 18},
};

TEST(EpisodeTables, EveryTableReadsAndHasItsCounts) {
    for (const Count& c : kCounts) {
        SCOPED_TRACE(c.episode);
        // Parsed here once more because the errors come with the parse result, while
        // story::episode hands out only the episode.
        auto parsed = story::parse_episode(c.episode, story::episode_table(c.episode));
        EXPECT_EQ(parsed.errors, std::vector<std::string>{});
        const story::Episode* ep = story::episode(c.episode);
        ASSERT_NE(ep, nullptr);
        EXPECT_EQ(static_cast<int>(ep->turns.size()), c.turns);
        EXPECT_EQ(ep->key_count(), c.keys);
        std::set<std::string> keys;
        for (auto& t : ep->turns)
            for (auto& k : t.keys) keys.insert(k);
        EXPECT_EQ(static_cast<int>(keys.size()), c.keys) << "no key twice";
        for (auto& t : ep->turns) {
            // The steps in `during` are filed under the index of a line in the turn, counted from
            // 0, so a turn with two keys allows 0 and 1.
            for (auto& [index, steps] : t.during) EXPECT_LT(index, static_cast<int>(t.keys.size()));
            for (auto* list : {&t.before}) {
                for (auto& step : *list)
                    if (step.kind == story::StepKind::Pose) EXPECT_LT(step.number, story::kPoseCount);
            }
        }
    }
    // The scene lists every episode a hand-over can name, and the ending.
    EXPECT_EQ(story::episode_numbers().size(), std::size(kCounts) + 1);
}

// Of the 17 turns only the first has a key of its own; the other 16 share the placeholder "S_".
TEST(EpisodeTables, TheTemplateTypesItsPlaceholders) {
    const story::Episode* ep = story::episode(story::kTemplate);
    ASSERT_NE(ep, nullptr);
    ASSERT_EQ(ep->turns.size(), 17u);
    EXPECT_EQ(ep->turns[0].keys, std::vector<std::string>{"S2_0"});
    for (std::size_t i = 1; i < 17; ++i) EXPECT_EQ(ep->turns[i].keys, std::vector<std::string>{"S_"});
    EXPECT_EQ(ep->turns[3].speaker.name_key, "Name_0");
    EXPECT_TRUE(ep->turns[3].speaker.bubbles.empty());
    EXPECT_EQ(ep->turns[3].speaker.blip, "Kaiwa_0");
}

// Every name and line an episode shows, in every language.
TEST(EpisodeTables, EveryKeyHasItsTextInAllFourLanguages) {
    for (const char* lang : {"jp", "zh-Hans", "zh-Hant", "en"}) {
        SCOPED_TRACE(lang);
        std::ifstream in(std::string(MUSEUM_ASSETS_DIR) + "/Language_Text/localizedText_" + lang + ".json");
        std::stringstream text;
        text << in.rdbuf();
        auto json = eng::parse_json(text.str());
        // A file that could not be opened gives an empty text, which is no JSON, so it stops here.
        ASSERT_TRUE(json.has_value());
        std::map<std::string, std::string> table;
        for (auto& item : (*json)["items"]) table[item["key"].get<std::string>()] = item["value"].get<std::string>();
        std::vector<std::string> missing;
        auto check = [&](const std::string& key) {
            auto it = table.find(key);
            // A key with an empty text counts as missing too. The keys are gathered and compared
            // with an empty list at the end, so one run names all the gaps of a language.
            if (it == table.end() || it->second.empty()) missing.push_back(key);
        };
        for (int n : story::episode_numbers()) {
            const story::Episode* ep = story::episode(n);
            ASSERT_NE(ep, nullptr) << n;
            for (auto& t : ep->turns) {
                // A turn may have no speaker, and then there is no name to look up.
                if (t.speaker.name_key) check(*t.speaker.name_key);
                for (auto& k : t.keys) check(k);
            }
        }
        EXPECT_EQ(missing, std::vector<std::string>{});
    }
}

// Pins single turns that differ on purpose from what their speaker's usual entry gives, so that
// evening out the tables does not lose them. Turn numbers are positions from 0.
TEST(EpisodeTables, TurnsThatDepartFromTheSpeakerTable) {
    // Episode 10, turn 4: the director speaks with the player's bubble beside his.
    EXPECT_EQ(story::episode(10)->turns[4].speaker.bubbles, (std::vector<int>{0, 1}));
    EXPECT_EQ(story::episode(10)->turns[4].speaker.blip, "Kaiwa_0");
    // Episode 22, turn 7: the swindler without a bubble, with the director's blip.
    EXPECT_TRUE(story::episode(22)->turns[7].speaker.bubbles.empty());
    EXPECT_EQ(story::episode(22)->turns[7].speaker.blip, "Kaiwa_0");
    // Episode 11 types key 11 before keys 8 to 10.
    EXPECT_EQ(story::episode(11)->turns[2].keys, std::vector<std::string>{"S11_0_11"});
    EXPECT_EQ(story::episode(11)->turns[3].keys.front(), "S11_0_8");
    // Episode 19 opens its curtain with the curtain sound alone.
    const auto& reveal = story::episode(19)->turns[7].before.front();
    EXPECT_EQ(reveal.kind, story::StepKind::CurtainReveal);
    EXPECT_FALSE(reveal.jyajan);
}

// Past the counts: who speaks how, which keys in which order, how each episode ends.
TEST(EpisodeTables, TurnsKeepTheirSpeakersKeyOrderAndEnds) {
    const std::map<std::pair<int, int>, bool> overridden = {{{10, 4}, true}, {{22, 7}, true}};
    const std::map<int, std::set<int>> gaps = {{8, {5}}, {22, {2, 10}}};
    for (const Count& c : kCounts) {
        SCOPED_TRACE(c.episode);
        const story::Episode* ep = story::episode(c.episode);
        ASSERT_NE(ep, nullptr);
        const bool prologue = c.episode == story::kPrologue, ending = c.episode == story::kEnding;
        EXPECT_EQ(ep->end, prologue ? story::EndEffect::FirstArtwork
                           : ending ? story::EndEffect::ReviewPrompt
                                    : story::EndEffect::None);
        std::vector<int> numbers;
        for (const story::Turn& t : ep->turns) {
            SCOPED_TRACE(t.number);
            const std::string who = t.speaker.name_key.value_or("none");
            const std::set<std::string> cast = prologue ? std::set<std::string>{"Name_0", "Name_1", "Name_2", "Name_3",
                                                                                 "Name_4", "Name_5", "none"}
                                                        : std::set<std::string>{"Name_1", "Name_3", "Name_4",
                                                                                "Name_5", "none"};
            EXPECT_TRUE(cast.count(who)) << who;
            if (!overridden.count({c.episode, t.number})) {
                const story::Speaker expected = story::speaker_for(t.speaker.name_key);
                EXPECT_EQ(t.speaker.bubbles, expected.bubbles);
                EXPECT_EQ(t.speaker.blip, expected.blip);
            }
            if (prologue) continue;
            const std::string prefix = ending ? "S100_" : "S" + std::to_string(c.episode) + "_0_";
            for (const std::string& k : t.keys) {
                ASSERT_EQ(k.rfind(prefix, 0), 0u) << k;
                numbers.push_back(std::stoi(k.substr(prefix.size())));
            }
        }
        if (prologue) continue;
        // Keys type in their numbered order, every number from the first to the last.
        std::vector<int> expected;
        const std::set<int> skipped = gaps.count(c.episode) ? gaps.at(c.episode) : std::set<int>{};
        const int first = numbers.empty() ? 0 : *std::min_element(numbers.begin(), numbers.end());
        EXPECT_LE(first, 1);
        for (int k = first; static_cast<int>(expected.size()) < c.keys; ++k)
            if (!skipped.count(k)) expected.push_back(k);
        if (c.episode == 11) {  // key 11 comes before keys 8 to 10
            expected.erase(std::find(expected.begin(), expected.end(), 11));
            expected.insert(std::find(expected.begin(), expected.end(), 8), 11);
        }
        EXPECT_EQ(numbers, expected);
    }
}

TEST(EpisodeTables, TheReaderNamesWhatIsWrong) {
    struct Case {
        const char* name;
        const char* table;
        const char* error;
    };
    // Each table breaks one rule, often by the smallest step: pose 20 is one above the highest,
    // 19, and index 2 is one too high for a turn with the two lines A and B. The gap row jumps
    // from turn 0 to turn 2.
    const Case cases[] = {
        {"gap", "setup: standard artwork 0\n| 0 | Name_1 | A | - | - |\n| 2 | Name_1 | B | - | - |", "without gaps"},
        {"pose", "setup: standard artwork 0\n| 0 | Name_1 | A | director 20 | - |", "not 0 to 19"},
        {"index", "setup: standard artwork 0\n| 0 | Name_1 | A, B | - | index 2: director 1 |", "not below"},
        {"speaker", "setup: standard artwork 0\n| 0 | Name_9 | A | - | - |", "unknown speaker"},
        {"word", "setup: standard artwork 0\n| 0 | Name_1 | A | dance wildly | - |", "cannot read"},
        {"cells", "setup: standard artwork 0\n| 0 | Name_1 | A | - |", "five cells"},
        {"no lines", "setup: standard artwork 0\n| 0 | Name_1 |  | - | - |", "at least one line"},
        {"no set-up", "| 0 | Name_1 | A | - | - |", "set-up"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto parsed = story::parse_episode(3, c.table);
        ASSERT_FALSE(parsed.errors.empty());
        // Only the first error counts, and only a part of it, so further errors and other wording
        // around that part do no harm.
        EXPECT_NE(parsed.errors.front().find(c.error), std::string::npos) << parsed.errors.front();
    }
}

TEST(EpisodeTables, NumbersThatAreNoWholeIntAreTableErrors) {
    const std::string row = "\n| 0 | Name_1 | A, B | - | - |";
    const struct {
        const char* name;
        std::string table;
    } cases[] = {
        {"artwork 1e30", "setup: standard artwork 1e30" + row},
        {"artwork 2.5", "setup: standard artwork 2.5" + row},
        {"artwork nan", "setup: standard artwork nan" + row},
        {"artwork step", "setup: standard artwork 0; artwork -1e30" + row},
        {"pose nan", "setup: standard artwork 0\n| 0 | Name_1 | A | director nan | - |"},
        {"pose 1e30", "setup: standard artwork 0\n| 0 | Name_1 | A | director 1e30 | - |"},
        {"turn 0.5", "setup: standard artwork 0\n| 0.5 | Name_1 | A | - | - |"},
        {"turn 1e30", "setup: standard artwork 0\n| 1e30 | Name_1 | A | - | - |"},
        {"bubble 1.5", "setup: standard artwork 0\n| 0 | Name_1 bubbles 1.5 | A | - | - |"},
        {"bubble inf", "setup: standard artwork 0\n| 0 | Name_1 bubbles inf | A | - | - |"},
        {"index 0.5", "setup: standard artwork 0\n| 0 | Name_1 | A, B | - | index 0.5: director 1 |"},
        {"index -1e30", "setup: standard artwork 0\n| 0 | Name_1 | A, B | - | index -1e30: director 1 |"},
        {"wait nan", "setup: standard artwork 0\n| 0 | Name_1 | A | wait nan s | - |"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_FALSE(story::parse_episode(3, c.table).errors.empty());
    }
    // Whole numbers written as decimals still read.
    EXPECT_TRUE(story::parse_episode(3, "setup: standard artwork 4.0" + row).errors.empty());
}

TEST(EpisodeTables, TheStagingWordsReadAsSteps) {
    // The five cells are the turn, the speaker, the keys, the steps before the lines and the steps
    // at a given line. Steps are separated by semicolons or, as after "on arrival:", by commas.
    auto parsed = story::parse_episode(3, R"(
setup: standard artwork 4; log
| 0 | Name_1 bubbles 0 1 | A | standard exit; on arrival: curtain reveal without Jyajan, director 19 | - |
| 1 | Name_5 no bubble blip Kaiwa_0 | B, C | walk swindler to x 3.1 over 2 s; then lines; wait 1 s; walk swindler to x 8.5 over 2 s without waiting | index 1: swindler 15; wait 1 s; bubbles off |
| 2 | - | D | walk-off without waiting | - |
)");
    // Stops on errors, because the checks below index the three turns directly.
    ASSERT_EQ(parsed.errors, std::vector<std::string>{});
    const auto& ep = parsed.episode;
    EXPECT_TRUE(ep.log_line);
    using K = story::StepKind;
    auto kinds = [](const std::vector<story::Step>& steps) {
        std::vector<K> out;
        for (auto& s : steps) out.push_back(s.kind);
        return out;
    };
    // Three steps come out of this cell: "on arrival:" makes none of its own, and "without Jyajan"
    // only clears the flag of the curtain step.
    EXPECT_EQ(kinds(ep.turns[0].before), (std::vector<K>{K::StandardExit, K::CurtainReveal, K::Pose}));
    EXPECT_FALSE(ep.turns[0].before[1].jyajan);
    EXPECT_EQ(ep.turns[0].speaker.bubbles, (std::vector<int>{0, 1}));
    // Row 0 names no blip, so this one comes from the speaker's usual entry; row 1 states its own.
    EXPECT_EQ(ep.turns[0].speaker.blip, "Kaiwa_0");
    EXPECT_EQ(ep.turns[1].speaker.bubbles, std::vector<int>{});
    EXPECT_EQ(ep.turns[1].speaker.blip, "Kaiwa_0");
    // "lines" is a step as well and marks where the typing falls among the others. "without
    // waiting" turns the second walk into a kind of its own, whereas a walk-off keeps its kind
    // with those words.
    EXPECT_EQ(kinds(ep.turns[1].before), (std::vector<K>{K::Walk, K::Lines, K::Wait, K::WalkNoWait}));
    EXPECT_FLOAT_EQ(ep.turns[1].before[0].x, 3.1f);
    EXPECT_FLOAT_EQ(ep.turns[1].before[0].seconds, 2);
    // Filed under index 1, so these steps belong to line C.
    EXPECT_EQ(kinds(ep.turns[1].during.at(1)), (std::vector<K>{K::Pose, K::Wait, K::BubblesOff}));
    EXPECT_FALSE(ep.turns[2].speaker.name_key.has_value());
    // A "-" for the speaker leaves the name unset but still gives a blip.
    EXPECT_EQ(ep.turns[2].speaker.blip, "Kaiwa_1");
    EXPECT_EQ(kinds(ep.turns[2].before), std::vector<K>{K::WalkOff});
}

}  // namespace
