#include "story/episode_script.hpp"

#include <cmath>

#include "engine/util/codec.hpp"

namespace story {

namespace {

// Also strips double quotes, and a carriage return at the end only, so tables with Windows line
// ends read the same.
std::string trim(std::string_view s) {
    std::size_t a = 0, b = s.size();
    while (a < b && (s[a] == ' ' || s[a] == '\t' || s[a] == '"')) ++a;
    while (b > a && (s[b - 1] == ' ' || s[b - 1] == '\t' || s[b - 1] == '"' || s[b - 1] == '\r')) --b;
    return std::string(s.substr(a, b - a));
}

// Keeps empty pieces, since the position of a cell in its row matters: "a,,b" gives "a", "" and
// "b", and an empty text gives one empty piece.
std::vector<std::string> split(std::string_view s, std::string_view separators) {
    std::vector<std::string> out;
    std::string cur;
    for (char c : s) {
        if (separators.find(c) != std::string_view::npos) {
            out.push_back(trim(cur));
            cur.clear();
        } else {
            cur += c;
        }
    }
    out.push_back(trim(cur));
    return out;
}

// Unlike split, drops empty pieces, so several blanks in a row count as one.
std::vector<std::string> words(std::string_view s) {
    std::vector<std::string> out;
    for (auto& w : split(s, " \t"))
        if (!w.empty()) out.push_back(w);
    return out;
}

// The escaped bytes are the en dash in UTF-8; a cell holding just a hyphen or that dash counts as
// empty.
bool empty_cell(const std::string& cell) { return cell.empty() || cell == "-" || cell == "\xE2\x80\x93"; }

bool starts_with(std::string_view s, std::string_view prefix) { return s.substr(0, prefix.size()) == prefix; }

std::optional<float> read_number(const std::string& w) {
    std::string ascii = w;
    // The typographic minus reads better in a table; take it as a minus.
    if (starts_with(ascii, "\xE2\x88\x92")) ascii = "-" + ascii.substr(3);
    const auto n = eng::parse_float(ascii);
    // A table's times and places are real numbers; "nan" or "inf" is a typing slip.
    if (!n || !std::isfinite(*n)) return std::nullopt;
    return n;
}

// A whole number that fits an int; "2.5" or "1e30" is no pose, artwork or turn.
std::optional<int> read_integer(const std::string& w) {
    const auto n = read_number(w);
    if (!n || std::trunc(*n) != *n || *n < -2'147'483'648.0f || *n >= 2'147'483'648.0f) return std::nullopt;
    return static_cast<int>(*n);
}

std::optional<Actor> actor_named(const std::string& w) {
    if (w == "director") return Actor::Director;
    if (w == "player") return Actor::Player;
    if (w == "swindler") return Actor::Swindler;
    return std::nullopt;
}

class Reader {
public:
    Reader(int episode, std::vector<std::string>& errors) : m_episode(episode), m_errors(errors) {}

    void fail(const std::string& where, const std::string& what) {
        m_errors.push_back("episode " + std::to_string(m_episode) + ", " + where + ": " + what);
    }

    // One step in words; false (and an error) when it is not one.
    bool step(const std::vector<std::string>& w, const std::string& where, std::vector<Step>& out,
              float* first_turn_delay = nullptr) {
        auto num = [&](std::size_t i) -> std::optional<float> { return i < w.size() ? read_number(w[i]) : std::nullopt; };
        auto bad = [&] {
            std::string text;
            for (auto& each : w) text += (text.empty() ? "" : " ") + each;
            fail(where, "cannot read \"" + text + "\"");
            return false;
        };
        Step s;
        if (w.empty()) return true;
        if (auto actor = actor_named(w[0]); actor && w.size() == 2) {
            auto n = w.size() > 1 ? read_integer(w[1]) : std::nullopt;
            if (!n || *n < 0 || *n >= kPoseCount) {
                fail(where, "pose \"" + w[1] + "\" is not 0 to 19");
                return false;
            }
            s.kind = StepKind::Pose, s.actor = *actor, s.number = *n;
        } else if (w[0] == "walk" && w.size() >= 7 && actor_named(w[1]) && w[2] == "to" && w[3] == "x" && w[5] == "over") {
            auto x = num(4), t = num(6);
            if (!x || !t || *t < 0) return bad();
            s.kind = StepKind::Walk, s.actor = *actor_named(w[1]), s.x = *x, s.seconds = *t;
            std::size_t next = 7;
            if (next < w.size() && w[next] == "s") ++next;
            if (next < w.size()) {
                if (w[next] == "without" && next + 1 < w.size() && w[next + 1] == "waiting" && next + 2 == w.size())
                    s.kind = StepKind::WalkNoWait;
                else
                    return bad();
            }
        } else if (w == std::vector<std::string>{"standard", "exit"}) {
            s.kind = StepKind::StandardExit;
        } else if (w == std::vector<std::string>{"walk-off", "without", "waiting"}) {
            s.kind = StepKind::WalkOff;
        } else if (w.size() >= 2 && w[0] == "curtain" && w[1] == "reveal") {
            s.kind = StepKind::CurtainReveal;
            if (w.size() == 4 && w[2] == "without" && w[3] == "Jyajan")
                s.jyajan = false;
            else if (w.size() != 2)
                return bad();
        } else if (w == std::vector<std::string>{"curtain", "show"}) {
            s.kind = StepKind::CurtainShow;
        } else if (w == std::vector<std::string>{"curtain", "close"}) {
            s.kind = StepKind::CurtainClose;
        } else if (w[0] == "wait" && (w.size() == 2 || (w.size() == 3 && w[2] == "s")) && num(1) && *num(1) >= 0) {
            s.kind = StepKind::Wait, s.seconds = *num(1);
        } else if (w == std::vector<std::string>{"lines"}) {
            s.kind = StepKind::Lines;
        } else if (w[0] == "music" && w.size() == 3 && num(2)) {
            s.kind = StepKind::Music, s.name = w[1], s.seconds = *num(2);
        } else if (w[0] == "sound" && w.size() == 2) {
            s.kind = StepKind::Sound, s.name = w[1];
        } else if (w[0] == "blackout" && w.size() == 3 && (w[1] == "in" || w[1] == "out") && num(2)) {
            s.kind = w[1] == "in" ? StepKind::BlackoutIn : StepKind::BlackoutOut, s.seconds = *num(2);
        } else if (w == std::vector<std::string>{"visitors", "show"}) {
            s.kind = StepKind::VisitorsShow;
        } else if (w == std::vector<std::string>{"visitors", "hide"}) {
            s.kind = StepKind::VisitorsHide;
        } else if (w[0] == "artwork" && w.size() == 2 && read_integer(w[1])) {
            s.kind = StepKind::Artwork, s.number = *read_integer(w[1]);
        } else if (w == std::vector<std::string>{"bubbles", "off"}) {
            s.kind = StepKind::BubblesOff;
        } else if (w[0] == "place" && w.size() == 5 && actor_named(w[1]) && w[2] == "at" && w[3] == "x" && num(4)) {
            s.kind = StepKind::Place, s.actor = *actor_named(w[1]), s.x = *num(4);
        } else if (first_turn_delay && w.size() >= 4 && w[0] == "first" && w[1] == "turn" && w[2] == "after" && num(3)) {
            *first_turn_delay = *num(3);
            return true;
        } else {
            return bad();
        }
        out.push_back(s);
        return true;
    }

    // A cell of steps separated by ";" or ",".
    std::vector<Step> steps(const std::string& cell, const std::string& where, float* first_turn_delay = nullptr) {
        std::vector<Step> out;
        if (empty_cell(cell)) return out;
        // Filler words are cut from the front of each piece in a fixed order: "on arrival: then
        // player 4" loses both and leaves "player 4", while "then on arrival: player 4" keeps "on
        // arrival:" and fails.
        for (std::string piece : split(cell, ";,")) {
            for (std::string_view filler : {"on arrival:", "then "})
                if (starts_with(piece, filler)) piece = trim(std::string_view(piece).substr(filler.size()));
            // A piece that is just "then" has lost its trailing blank to trim, so the "then "
            // prefix above does not match it.
            if (piece == "then") continue;
            // The result is ignored on purpose of order: a bad piece is already in the error list,
            // and the pieces after it are still read.
            step(words(piece), where, out, first_turn_delay);
        }
        return out;
    }

private:
    int m_episode;
    std::vector<std::string>& m_errors;
};

// Appends the ten steps that "standard artwork N" stands for. Their order in the list is the order
// written here: artwork and poses come between the curtain's show and close, and the actors are
// placed last. Pose steps use `n`, Place steps use `x`.
void add_standard_setup(std::vector<Step>& out, int artwork) {
    auto add = [&](StepKind kind, Actor actor = Actor::Director, int n = 0, float x = 0) {
        Step s;
        s.kind = kind, s.actor = actor, s.number = n, s.x = x;
        out.push_back(s);
    };
    add(StepKind::VisitorsHide);
    add(StepKind::CurtainShow);
    add(StepKind::Artwork, Actor::Director, artwork);
    add(StepKind::Pose, Actor::Director, 6);
    add(StepKind::Pose, Actor::Player, 6);
    add(StepKind::Pose, Actor::Swindler, 3);
    add(StepKind::CurtainClose);
    add(StepKind::Place, Actor::Director, 0, -1.01f);
    add(StepKind::Place, Actor::Player, 0, -2.6f);
    add(StepKind::Place, Actor::Swindler, 0, 0.85f);
}

// Before the lines, "lines" may appear once or be left out; with `during` set, even one is an
// error.
void check_turn_steps(Reader& r, const std::vector<Step>& steps, const std::string& where, bool during) {
    int lines = 0;
    for (const Step& s : steps) {
        if (s.kind == StepKind::Lines) ++lines;
        if (during && s.kind == StepKind::Lines) r.fail(where, "\"lines\" while the lines already run");
    }
    if (lines > 1) r.fail(where, "\"lines\" written twice");
}

}  // namespace

// A missing key gets only a blip and keeps the default bubbles. A key not named here ends in the
// last branch, so parse_episode checks the key itself and reports a wrong one.
Speaker speaker_for(const std::optional<std::string>& name_key) {
    Speaker s;
    s.name_key = name_key;
    if (!name_key) {
        s.blip = "Kaiwa_1";
    } else if (*name_key == "Name_1") {
        s.bubbles = {0}, s.blip = "Kaiwa_0";
    } else if (*name_key == "Name_3") {
        s.bubbles = {1}, s.blip = "Kaiwa_2";
    } else if (*name_key == "Name_4") {
        s.bubbles = {0, 1}, s.blip = "Kaiwa_0";
    } else {  // Name_5, and Name_0 / Name_2 of the prologue: the swindler
        s.bubbles = {2}, s.blip = "Kaiwa_3";
    }
    return s;
}

int Episode::key_count() const {
    int n = 0;
    for (const Turn& t : turns) n += static_cast<int>(t.keys.size());
    return n;
}

ParsedEpisode parse_episode(int number, std::string_view table) {
    ParsedEpisode out;
    Episode& ep = out.episode;
    ep.number = number;
    Reader r(number, out.errors);
    bool has_setup = false;
    int line_no = 0;
    for (const std::string& raw : split(table, "\n")) {
        ++line_no;
        const std::string line = trim(raw);
        const std::string where = "line " + std::to_string(line_no);
        if (line.empty() || line[0] == '#') continue;
        if (starts_with(line, "setup:")) {
            has_setup = true;
            for (std::string piece : split(line.substr(6), ";")) {
                auto w = words(piece);
                if (w.size() == 3 && w[0] == "standard" && w[1] == "artwork" && read_integer(w[2])) {
                    add_standard_setup(ep.setup, *read_integer(w[2]));
                } else if (w.size() == 1 && w[0] == "log") {
                    ep.log_line = true;
                } else if (w.size() == 2 && w[0] == "log" && w[1] == "turns") {
                    ep.log_line = ep.log_turns = true;
                } else {
                    auto more = r.steps(piece, where, &ep.first_turn_delay);
                    ep.setup.insert(ep.setup.end(), more.begin(), more.end());
                }
            }
            continue;
        }
        if (starts_with(line, "end:")) {
            std::string what = trim(line.substr(4));
            if (what == "first artwork")
                ep.end = EndEffect::FirstArtwork;
            else if (what == "review prompt")
                ep.end = EndEffect::ReviewPrompt;
            else if (what != "story_end only")
                r.fail(where, "unknown end \"" + what + "\"");
            continue;
        }
        if (line[0] != '|') {
            r.fail(where, "not a row: \"" + line + "\"");
            continue;
        }
        auto cells = split(std::string_view(line).substr(1), "|");
        if (!cells.empty() && cells.back().empty()) cells.pop_back();
        if (cells.size() != 5) {
            r.fail(where, "a row has five cells, not " + std::to_string(cells.size()));
            continue;
        }
        Turn t;
        t.number = read_integer(cells[0]).value_or(-1);
        const std::string at = "turn " + cells[0];
        if (t.number != static_cast<int>(ep.turns.size()))
            r.fail(at, "turns count from 0 without gaps; expected " + std::to_string(ep.turns.size()));
        // Speaker.
        {
            auto w = words(cells[1]);
            for (auto& each : w)
                if (!each.empty() && each.back() == ',') each.pop_back();
            std::optional<std::string> key;
            std::size_t i = 0;
            if (!w.empty() && w[0] != "-" && w[0] != "none" && w[0] != "\xE2\x80\x93") key = w[0];
            if (!w.empty()) i = 1;
            if (key && !(key->size() == 6 && starts_with(*key, "Name_") && (*key)[5] >= '0' && (*key)[5] <= '5'))
                r.fail(at, "unknown speaker \"" + *key + "\"");
            t.speaker = speaker_for(key);
            while (i < w.size()) {
                if (w[i] == "bubbles") {
                    t.speaker.bubbles.clear();
                    ++i;
                    while (i < w.size() && read_integer(w[i])) {
                        const int b = *read_integer(w[i]);
                        if (b < 0 || b > 2) r.fail(at, "bubble " + w[i] + " is not 0 to 2");
                        t.speaker.bubbles.push_back(b);
                        ++i;
                    }
                } else if (w[i] == "no" && i + 1 < w.size() && w[i + 1] == "bubble") {
                    t.speaker.bubbles.clear();
                    i += 2;
                } else if (w[i] == "blip" && i + 1 < w.size()) {
                    t.speaker.blip = w[i + 1];
                    i += 2;
                } else {
                    r.fail(at, "cannot read the speaker \"" + cells[1] + "\"");
                    break;
                }
            }
        }
        // Line keys.
        for (const std::string& k : split(cells[2], ",")) {
            if (k.empty()) continue;
            t.keys.push_back(k);
        }
        if (t.keys.empty()) r.fail(at, "a turn has at least one line");
        t.before = r.steps(cells[3], at + ", before the lines");
        check_turn_steps(r, t.before, at, false);
        // During the lines: "index i: steps; index j: steps".
        if (!empty_cell(cells[4])) {
            std::string rest = cells[4];
            std::size_t pos = rest.find("index ");
            if (pos != 0) r.fail(at, "the poses during the lines start with \"index\"");
            while (pos != std::string::npos) {
                std::size_t next = rest.find("index ", pos + 6);
                std::string entry = rest.substr(pos + 6, next == std::string::npos ? std::string::npos : next - pos - 6);
                std::size_t colon = entry.find(':');
                auto idx = colon == std::string::npos ? std::nullopt : read_integer(trim(entry.substr(0, colon)));
                if (!idx) {
                    r.fail(at, "cannot read \"index " + entry + "\"");
                } else {
                    const int i = *idx;
                    if (i < 0 || i >= static_cast<int>(t.keys.size()))
                        r.fail(at, "index " + std::to_string(i) + " is not below the turn's " +
                                       std::to_string(t.keys.size()) + " lines");
                    std::string body = trim(entry.substr(colon + 1));
                    while (!body.empty() && body.back() == ';') body = trim(body.substr(0, body.size() - 1));
                    auto& steps = t.during[i];
                    auto more = r.steps(body, at + ", index " + std::to_string(i));
                    steps.insert(steps.end(), more.begin(), more.end());
                    check_turn_steps(r, steps, at, true);
                }
                pos = next;
            }
        }
        ep.turns.push_back(std::move(t));
    }
    if (!has_setup) r.fail("set-up", "missing");
    if (ep.turns.empty()) r.fail("turns", "none");
    return out;
}

}  // namespace story
