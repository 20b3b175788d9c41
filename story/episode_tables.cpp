#include "story/episode_tables.hpp"

#include <map>
#include <memory>

#include "engine/util/log.hpp"

// One table per episode. Columns: turn | speaker | line keys | before the
// lines | during the lines. The words are those of episode_script.hpp.
namespace story {

namespace {

// The prologue: a new game, before the first artwork is owned.
constexpr std::string_view kEpisode0 = R"(
setup: log turns; visitors show; curtain show; artwork -2; director 5; place director at x -1.01; place player at x -8.32; place swindler at x 8.32; first turn after 2 s
| 0 | Name_1 | S0_0_0, S0_0_1 | - | index 1: director 9 |
| 1 | Name_0 | S0_0_2 | director 4, swindler 0; walk swindler to x 1.12 over 3 s; then swindler 5; wait 1 s; swindler 2, director 6 | - |
| 2 | Name_1 | S0_0_3, S0_0_4 | director 5, swindler 5 | index 1: director 6 |
| 3 | Name_2 | S0_0_5, S0_0_5_1 | swindler 3 | index 1: swindler 2 |
| 4 | Name_1 | S0_0_6 | swindler 3, director 12 | - |
| 5 | Name_2 | S0_0_7 | swindler 4 | - |
| 6 | Name_1 | S0_0_8 | - | - |
| 7 | Name_2 | S0_0_9 | - | - |
| 8 | Name_1 | S0_0_10, S0_0_11 | director 0 | - |
| 9 | Name_2 | S0_0_12 | director 0, swindler 6 | - |
| 10 | Name_1 | S0_0_13 | director 16 | - |
| 11 | Name_2 | S0_0_14 | director 11, swindler 7 | - |
| 12 | Name_1 | S0_0_15 | director 0, swindler 9 | - |
| 13 | Name_2 | S0_0_16 | director 3; walk director to x -8.41 over 3 s; then swindler 8, director 2; walk director to x -1.01 over 3 s; then swindler 2, director 0 | - |
| 14 | Name_1 | S0_0_17 | swindler 3 | - |
| 15 | Name_2 | S0_0_18 | - | - |
| 16 | Name_1 | S0_0_19 | director 10 | - |
| 17 | Name_2 | S0_0_20 | director 0 | - |
| 18 | Name_1 | S0_0_21 | director 14 | - |
| 19 | Name_2 | S0_0_22 | swindler 6 | - |
| 20 | Name_1 | S0_0_23 | swindler 9, director 12 | - |
| 21 | none | S0_0_24 | standard exit; on arrival: blackout in 1; then visitors hide, director 4, curtain show, curtain close, artwork 0, blackout out 1; then lines | - |
| 22 | Name_2 | S0_0_25 | director 4, swindler 0; walk swindler to x 1.12 over 3 s; then swindler 4 | - |
| 23 | Name_1 | S0_0_26 | swindler 3, director 12 | - |
| 24 | Name_2 | S0_0_27, S0_0_28, S0_0_29 | swindler 2 | index 1: swindler 10; index 2: swindler 11 |
| 25 | Name_1 | S0_0_30 | swindler 3 | - |
| 26 | none | S0_0_31 | director 5; standard exit; on arrival: curtain reveal without Jyajan | - |
| 27 | Name_1 | S0_0_32 | - | - |
| 28 | Name_3 | S0_0_33, S0_0_34 | music Bgm_Tark 1.5; player 0; walk player to x -2.86 over 3 s; then player 2, director 15 | - |
| 29 | Name_1 | S0_0_35 | director 10, player 3 | - |
| 30 | Name_3 | S0_0_36 | director 1, player 3 | - |
| 31 | Name_4 | S0_0_37 | player 2 | - |
| 32 | none | S0_0_38, S0_0_39 | - | - |
end: first artwork
)";

// The ending: the last artwork is restored.
constexpr std::string_view kEpisode100 = R"(
setup: standard artwork 5
| 0 | Name_5 | S100_1, S100_2 | swindler 2 | - |
| 1 | Name_1 | S100_3 | director 0, swindler 3 | - |
| 2 | Name_5 | S100_4, S100_5, S100_6, S100_7, S100_8 | director 11, swindler 7 | index 1: swindler 4, director 0; index 2: swindler 2; index 3: swindler 12; index 4: swindler 6 |
| 3 | Name_1 | S100_9 | director 12 | - |
| 4 | Name_5 | S100_10, S100_11 | swindler 2 | index 1: swindler 15; wait 1 s; bubbles off, swindler 1, walk swindler to x 8.5 over 3 s without waiting |
| 5 | none | S100_12, S100_13, S100_14, S100_15 | - | - |
| 6 | Name_1 | S100_16, S100_17 | director 18 | - |
| 7 | none | S100_18 | director 1 | - |
end: review prompt
)";

struct Entry {
    int number;
    std::string_view table;
};

const std::vector<Entry>& entries() {
    static const std::vector<Entry> all{
        {kPrologue, kEpisode0},
        {kEnding, kEpisode100},
    };
    return all;
}

}  // namespace

std::string_view episode_table(int number) {
    for (const Entry& e : entries())
        if (e.number == number) return e.table;
    return {};
}

const std::vector<int>& episode_numbers() {
    static const std::vector<int> numbers = [] {
        std::vector<int> out;
        for (const Entry& e : entries()) out.push_back(e.number);
        return out;
    }();
    return numbers;
}

const Episode* episode(int number) {
    static std::map<int, std::unique_ptr<Episode>> parsed;
    if (auto it = parsed.find(number); it != parsed.end()) return it->second.get();
    std::string_view table = episode_table(number);
    std::unique_ptr<Episode> out;
    if (!table.empty()) {
        ParsedEpisode p = parse_episode(number, table);
        for (const std::string& e : p.errors) eng::log_error("Story table: " + e);
        if (p.errors.empty()) out = std::make_unique<Episode>(std::move(p.episode));
    }
    return (parsed[number] = std::move(out)).get();
}

}  // namespace story
