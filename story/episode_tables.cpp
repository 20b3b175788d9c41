/*
 * Holds the script of each episode as literal text and turns it into an Episode on request. One
 * list pairs numbers with tables, and both the raw lookup and the list of numbers read from it, so
 * they agree on what exists. episode() drives the rest: it finds the text, hands it to
 * parse_episode, logs what the parser rejects and keeps the outcome, good or bad, until the
 * program ends. No set-up call is needed, since the list and the caches are built on first use. A
 * mistake in a table therefore shows at run time, when its episode is first asked for, not at
 * compile time.
 */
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

// After the first artwork is restored.
constexpr std::string_view kEpisode1 = R"(
setup: log; visitors hide; curtain show; artwork -1; director 5, player 8; place director at x -1.01; place player at x -2.6; place swindler at x 8.32
| 0 | Name_1 | S1_0_1, S1_0_2, S1_0_3, S1_0_4 | director 13, player 6 | index 1: director 11; index 2: director 1; index 3: director 15 |
| 1 | Name_5 | S1_0_5, S1_0_6 | director 4, swindler 0; walk swindler to x 1.12 over 3 s; then swindler 11, director 16 | index 1: swindler 2 |
| 2 | Name_1 | S1_0_7, S1_0_8 | swindler 3, director 0 | - |
| 3 | Name_5 | S1_0_9, S1_0_10 | swindler 4, director 6 | - |
| 4 | Name_1 | S1_0_11 | swindler 3, director 12 | - |
| 5 | Name_5 | S1_0_12, S1_0_13, S1_0_14 | swindler 7, director 11 | index 1: swindler 6; index 2: swindler 11 |
| 6 | Name_1 | S1_0_15 | director 14; standard exit; on arrival: director 4 | - |
| 7 | Name_3 | S1_0_16 | player 8 | - |
end: story_end only
)";

// After artwork 1 is bought; it stands behind the curtain.
constexpr std::string_view kEpisode2 = R"(
setup: standard artwork 1; log
| 0 | Name_5 | S2_0_1, S2_0_2 | swindler 11 | index 1: swindler 4 |
| 1 | Name_1 | S2_0_3 | director 18, swindler 3 | - |
| 2 | Name_5 | S2_0_4, S2_0_5, S2_0_6, S2_0_7, S2_0_8, S2_0_9, S2_0_10 | director 6, swindler 12 | index 1: swindler 4; index 2: swindler 14; index 3: swindler 13; index 4: swindler 16; index 5: swindler 2; index 6: swindler 5 |
| 3 | Name_1 | S2_0_11 | director 0, swindler 9 | - |
| 4 | Name_5 | S2_0_12, S2_0_13 | director 11, swindler 7 | - |
| 5 | Name_5 | S2_0_14 | curtain reveal; swindler 15 | - |
| 6 | Name_4 | S2_0_15 | director 5, player 8 | - |
| 7 | Name_5 | S2_0_16, S2_0_17, S2_0_18 | swindler 2 | index 2: swindler 11 |
end: story_end only
)";

// After artwork 2 is bought; it stands behind the curtain.
constexpr std::string_view kEpisode3 = R"(
setup: standard artwork 2; log
| 0 | Name_5 | S3_0_1 | swindler 4 | - |
| 1 | Name_1 | S3_0_2 | director 0, swindler 3 | - |
| 2 | Name_5 | S3_0_3 | director 0, swindler 11 | - |
| 3 | Name_1 | S3_0_4 | director 6, swindler 12 | - |
| 4 | Name_5 | S3_0_5, S3_0_6, S3_0_7, S3_0_8 | swindler 9 | index 1: swindler 2; index 2: swindler 3; index 3: swindler 4 |
| 5 | Name_5 | S3_0_9 | curtain reveal; swindler 15, director 5, player 8 | - |
| 6 | Name_4 | S3_0_10 | swindler 4, director 8 | - |
| 7 | Name_5 | S3_0_11, S3_0_12, S3_0_13 | swindler 2, director 13, player 6 | index 1: swindler 3, director 6; index 2: swindler 11 |
| 8 | Name_1 | S3_0_14 | standard exit; on arrival: director 18 | - |
end: story_end only
)";

// After artwork 3 is bought; it stands behind the curtain.
constexpr std::string_view kEpisode4 = R"(
setup: standard artwork 3; log; director 5, player 8, swindler 5
| 0 | Name_5 | S4_0_1 | swindler 8, director 6, player 6 | - |
| 1 | Name_1 | S4_0_2 | swindler 9, director 13 | - |
| 2 | Name_5 | S4_0_3 | swindler 12, director 6 | - |
| 3 | Name_1 | S4_0_4 | swindler 3, director 18 | - |
| 4 | Name_5 | S4_0_5, S4_0_6, S4_0_7 | swindler 7, director 6 | index 1: swindler 2; index 2: swindler 5 |
| 5 | Name_5 | S4_0_8 | curtain reveal; swindler 15; lines; wait 0.5 s; director 5, player 8 | - |
| 6 | Name_4 | S4_0_9 | swindler 15, director 7, player 6 | - |
| 7 | Name_5 | S4_0_10, S4_0_11 | swindler 4, director 6, player 6 | index 1: swindler 11 |
end: story_end only
)";

// After artwork 4 is bought; it stands behind the curtain.
constexpr std::string_view kEpisode5 = R"(
setup: standard artwork 4; log
| 0 | Name_5 | S5_0_1 | swindler 10 | - |
| 1 | Name_5 | S5_0_2 | curtain reveal; swindler 15, director 5, player 8 | - |
| 2 | Name_4 | S5_0_3 | - | - |
| 3 | Name_5 | S5_0_4, S5_0_5, S5_0_6, S5_0_7, S5_0_8, S5_0_9 | swindler 2, director 6, player 6 | index 1: swindler 6; index 2: swindler 2; index 3: swindler 9; index 4: swindler 2; index 5: swindler 14 |
| 4 | Name_4 | S5_0_10 | director 7 | - |
| 5 | Name_5 | S5_0_11, S5_0_12 | swindler 4, director 6 | - |
| 6 | Name_5 | S5_0_13 | swindler 1; walk swindler to x 3.1 over 2 s; then swindler 11; lines; wait 1 s; swindler 1, player 8, director 5, walk swindler to x 8.5 over 2 s without waiting | - |
end: story_end only
)";

// After artwork 5 is bought; it stands behind the curtain.
constexpr std::string_view kEpisode6 = R"(
setup: standard artwork 5; log
| 0 | Name_5 | S6_0_1, S6_0_2, S6_0_3, S6_0_4, S6_0_5 | swindler 11 | index 1: swindler 2; index 2: swindler 10; index 3: swindler 17; index 4: swindler 16 |
| 1 | Name_5 | S6_0_6 | curtain reveal; swindler 15, director 5, player 8 | - |
| 2 | Name_4 | S6_0_7 | swindler 10 | - |
| 3 | Name_5 | S6_0_8 | swindler 11, director 6, player 6 | - |
| 4 | Name_1 | S6_0_9 | standard exit; on arrival: lines; director 16 | - |
end: story_end only
)";

// After artwork 6 is bought; it stands behind the curtain.
constexpr std::string_view kEpisode7 = R"(
setup: standard artwork 6; log; director 5, player 8, swindler 3
| 0 | Name_5 | S7_0_1, S7_0_2 | swindler 11, director 6, player 6 | index 1: swindler 3 |
| 1 | Name_4 | S7_0_3 | - | - |
| 2 | Name_5 | S7_0_4, S7_0_5, S7_0_6, S7_0_7, S7_0_8, S7_0_9, S7_0_10 | swindler 17 | index 1: swindler 6; index 2: swindler 5; index 3: swindler 6; index 4: swindler 7; index 5: swindler 6; index 6: swindler 2 |
| 3 | Name_5 | S7_0_11 | curtain reveal; swindler 15, director 5, player 8 | - |
| 4 | Name_3 | S7_0_12 | swindler 3, player 6 | - |
| 5 | Name_1 | S7_0_13 | director 2 | - |
| 6 | Name_5 | S7_0_14, S7_0_15 | swindler 17 | index 1: swindler 11, director 5, player 8 |
end: story_end only
)";

// After artwork 7 is bought; it stands behind the curtain.
constexpr std::string_view kEpisode8 = R"(
setup: standard artwork 7; log
| 0 | Name_5 | S8_0_1, S8_0_2, S8_0_3 | swindler 6 | index 1: swindler 3; index 2: swindler 7 |
| 1 | Name_1 | S8_0_4 | swindler 3, director 12 | - |
| 2 | Name_5 | S8_0_6, S8_0_7 | swindler 12, director 16 | index 1: swindler 11 |
| 3 | Name_3 | S8_0_8 | swindler 3, player 7 | - |
| 4 | Name_5 | S8_0_9, S8_0_10, S8_0_11 | swindler 13, player 6 | index 1: swindler 8; index 2: swindler 5 |
| 5 | Name_5 | S8_0_12 | curtain reveal; swindler 15, director 5, player 8 | - |
| 6 | Name_4 | S8_0_13 | swindler 2 | - |
| 7 | Name_5 | S8_0_14 | swindler 11, director 6, player 6 | - |
| 8 | Name_5 | S8_0_15 | director 5, player 8; standard exit; on arrival: swindler 0; walk swindler to x 4 over 0.5 s; then lines; swindler 11; wait 4 s; swindler 1, walk swindler to x 8.5 over 0.5 s without waiting | - |
| 9 | Name_4 | S8_0_16 | director 16, player 6 | - |
end: story_end only
)";

// After artwork 8 is bought; it stands behind the curtain.
constexpr std::string_view kEpisode9 = R"(
setup: standard artwork 8; log
| 0 | Name_5 | S9_0_1, S9_0_2, S9_0_3 | swindler 2 | index 1: swindler 14 |
| 1 | Name_1 | S9_0_4 | director 10 | - |
| 2 | Name_3 | S9_0_5 | director 6 | - |
| 3 | Name_5 | S9_0_6, S9_0_7, S9_0_8 | swindler 11 | - |
| 4 | Name_5 | S9_0_9 | curtain reveal; swindler 15, director 5, player 8 | - |
| 5 | Name_4 | S9_0_10 | swindler 10 | - |
| 6 | Name_5 | S9_0_11 | swindler 2 | - |
| 7 | Name_1 | S9_0_12 | swindler 3, director 12 | - |
| 8 | Name_5 | S9_0_13, S9_0_14 | swindler 4 | index 1: swindler 11 |
end: story_end only
)";

// After artwork 9 is bought; it stands behind the curtain.
constexpr std::string_view kEpisode10 = R"(
setup: standard artwork 9; log
| 0 | Name_5 | S10_0_1 | swindler 14 | - |
| 1 | Name_1 | S10_0_2 | director 14, swindler 3 | - |
| 2 | Name_5 | S10_0_3, S10_0_4, S10_0_5, S10_0_6, S10_0_7, S10_0_8 | swindler 7, director 0 | index 1: swindler 10; index 2: swindler 7; index 3: swindler 3; index 4: swindler 2; index 5: swindler 4 |
| 3 | Name_5 | S10_0_9, S10_0_10, S10_0_11 | wait 1 s; swindler 5 | index 1: swindler 3; index 2: swindler 11 |
| 4 | Name_1 bubbles 0 1 | S10_0_12 | standard exit; on arrival: curtain reveal, director 19, player 8 | - |
| 5 | Name_1 | S10_0_13 | director 5, player 6 | - |
| 6 | Name_1 | S10_0_14 | director 1 | - |
end: story_end only
)";

// After artwork 10 is bought; it stands behind the curtain.
constexpr std::string_view kEpisode11 = R"(
setup: standard artwork 10
| 0 | Name_5 | S11_0_0, S11_0_1, S11_0_2, S11_0_3, S11_0_4, S11_0_5, S11_0_6 | swindler 2, director 0, player 6 | index 1: swindler 17; index 2: swindler 17; index 3: swindler 10; index 4: swindler 5, director 5, player 8; index 5: swindler 17, director 0, player 6; index 6: swindler 4 |
| 1 | Name_5 | S11_0_7 | curtain reveal; swindler 15, director 5, player 8 | - |
| 2 | Name_4 | S11_0_11 | - | - |
| 3 | Name_5 | S11_0_8, S11_0_9, S11_0_10 | swindler 10, director 0, player 6 | index 1: swindler 7, director 0, player 6; index 2: swindler 11 |
end: story_end only
)";

// After artwork 11 is bought; it stands behind the curtain.
constexpr std::string_view kEpisode12 = R"(
setup: standard artwork 11
| 0 | Name_5 | S12_0_0 | swindler 14 | - |
| 1 | Name_3 | S12_0_1 | player 6 | - |
| 2 | Name_1 | S12_0_2 | director 9 | - |
| 3 | Name_5 | S12_0_3, S12_0_4, S12_0_5, S12_0_6, S12_0_7, S12_0_8 | swindler 17, director 6 | index 1: swindler 2; index 2: swindler 8; index 3: swindler 6; index 4: swindler 5; index 5: swindler 2 |
| 4 | Name_4 | S12_0_9 | swindler 2, director 6, player 6 | - |
| 5 | Name_5 | S12_0_10 | swindler 12, director 10, player 6 | - |
| 6 | Name_1 | S12_0_11, S12_0_12 | swindler 12, director 10, player 6 | - |
| 7 | Name_5 | S12_0_13, S12_0_14, S12_0_15, S12_0_16 | swindler 7, director 11 | - |
| 8 | Name_5 | S12_0_17 | curtain reveal; swindler 15, director 5, player 8 | - |
| 9 | Name_1 | S12_0_18 | swindler 3, director 7, player 6 | - |
| 10 | Name_5 | S12_0_19, S12_0_20 | swindler 2, director 6, player 6 | index 1: swindler 11 |
| 11 | Name_1 | S12_0_21 | walk-off without waiting; director 18 | - |
end: story_end only
)";

// After artwork 12 is bought; it stands behind the curtain.
constexpr std::string_view kEpisode13 = R"(
setup: standard artwork 12
| 0 | Name_5 | S13_0_0, S13_0_1, S13_0_2, S13_0_3, S13_0_4, S13_0_5 | swindler 16 | index 1: swindler 12; index 2: swindler 10; index 3: swindler 11; index 4: swindler 7; index 5: swindler 12 |
| 1 | Name_5 | S13_0_6 | curtain reveal; swindler 15, director 5, player 8 | - |
| 2 | Name_1 | S13_0_7 | swindler 15, director 6, player 6 | - |
| 3 | Name_5 | S13_0_8 | swindler 11 | - |
| 4 | Name_3 | S13_0_9 | walk-off without waiting | - |
| 5 | Name_5 | S13_0_10 | director 11 | - |
end: story_end only
)";

// After artwork 13 is bought; it stands behind the curtain.
constexpr std::string_view kEpisode14 = R"(
setup: standard artwork 13
| 0 | Name_5 | S14_0_0, S14_0_1 | swindler 12 | index 1: swindler 7 |
| 1 | Name_4 | S14_0_2 | director 7 | - |
| 2 | Name_5 | S14_0_3, S14_0_4 | director 6, swindler 13 | - |
| 3 | Name_1 | S14_0_5 | director 0, swindler 2 | - |
| 4 | Name_5 | S14_0_6, S14_0_7 | director 6, swindler 13 | - |
| 5 | Name_5 | S14_0_8 | curtain reveal; swindler 15, director 5, player 8 | - |
| 6 | Name_4 | S14_0_9 | swindler 2, director 8, player 8 | - |
| 7 | Name_5 | S14_0_10 | swindler 2, director 6, player 6 | - |
| 8 | Name_5 | S14_0_11 | swindler 11 | - |
| 9 | Name_1 | S14_0_12, S14_0_13 | standard exit; on arrival: director 5, player 8 | index 1: director 18 |
end: story_end only
)";

// After artwork 14 is bought; it stands behind the curtain.
constexpr std::string_view kEpisode15 = R"(
setup: standard artwork 14
| 0 | Name_5 | S15_0_0, S15_0_1, S15_0_2, S15_0_3, S15_0_4 | swindler 10 | index 1: swindler 13; index 2: swindler 7; index 3: swindler 16; index 4: swindler 5 |
| 1 | Name_5 | S15_0_5 | curtain reveal; swindler 15, director 5, player 8 | - |
| 2 | Name_5 | S15_0_6 | swindler 12, director 6, player 6 | - |
| 3 | Name_1 | S15_0_7 | swindler 2, director 5, player 8 | - |
| 4 | Name_3 | S15_0_8 | player 6 | - |
| 5 | Name_5 | S15_0_9, S15_0_10 | swindler 13, director 6 | index 1: swindler 11 |
end: story_end only
)";

// After artwork 15 is bought; it stands behind the curtain.
constexpr std::string_view kEpisode16 = R"(
setup: standard artwork 15
| 0 | Name_5 | S16_0_0, S16_0_1 | swindler 2 | index 1: swindler 3 |
| 1 | Name_1 | S16_0_2 | director 0, swindler 10 | - |
| 2 | Name_5 | S16_0_3, S16_0_4, S16_0_5, S16_0_6 | director 6, swindler 6 | index 1: swindler 7; index 2: swindler 12; index 3: swindler 5 |
| 3 | Name_5 | S16_0_7 | curtain reveal; swindler 15, director 5, player 8 | - |
| 4 | Name_1 | S16_0_8 | swindler 10, director 0, player 6 | - |
| 5 | Name_5 | S16_0_9, S16_0_10, S16_0_11 | swindler 2, director 6 | index 1: swindler 2; index 2: swindler 11 |
| 6 | Name_4 | S16_0_12 | standard exit; on arrival: director 7, player 8 | - |
end: story_end only
)";

// After artwork 16 is bought; it stands behind the curtain.
constexpr std::string_view kEpisode17 = R"(
setup: standard artwork 16
| 0 | Name_5 | S17_0_0, S17_0_1, S17_0_2 | swindler 3 | index 1: swindler 10; index 2: swindler 16 |
| 1 | Name_1 | S17_0_3 | director 12 | - |
| 2 | Name_5 | S17_0_4, S17_0_5, S17_0_6 | swindler 7, director 11 | index 1: swindler 2; index 2: swindler 16 |
| 3 | Name_4 | S17_0_7 | swindler 2, director 7, player 6 | - |
| 4 | Name_5 | S17_0_8, S17_0_9 | swindler 2, director 6, player 6 | - |
| 5 | Name_5 | S17_0_10 | curtain reveal; swindler 15, director 5, player 8 | - |
| 6 | Name_4 | S17_0_11 | director 7, player 6 | - |
| 7 | Name_5 | S17_0_12 | swindler 11, director 6, player 6 | - |
end: story_end only
)";

// After artwork 17 is bought; it stands behind the curtain.
constexpr std::string_view kEpisode18 = R"(
setup: standard artwork 17
| 0 | Name_5 | S18_0_0, S18_0_1, S18_0_2 | swindler 11 | index 1: swindler 10; index 2: swindler 2 |
| 1 | Name_1 | S18_0_3 | director 7 | - |
| 2 | Name_5 | S18_0_4 | swindler 12, director 6 | - |
| 3 | Name_1 | S18_0_5 | director 1 | - |
| 4 | Name_5 | S18_0_6 | director 6, swindler 13 | - |
| 5 | Name_5 | S18_0_7 | curtain reveal; swindler 15, director 5, player 8 | - |
| 6 | Name_5 | S18_0_8, S18_0_9, S18_0_10 | swindler 2, director 6, player 6 | index 1: swindler 7; index 2: swindler 11 |
| 7 | Name_1 | S18_0_11, S18_0_12 | standard exit; on arrival: director 11 | index 1: director 13, player 6 |
| 8 | Name_3 | S18_0_13 | director 7, player 8 | - |
end: story_end only
)";

// After artwork 18 is bought; it stands behind the curtain.
constexpr std::string_view kEpisode19 = R"(
setup: standard artwork 18; log
| 0 | Name_5 | S19_0_0, S19_0_1, S19_0_2, S19_0_3, S19_0_4, S19_0_5, S19_0_6, S19_0_7, S19_0_8, S19_0_9, S19_0_10, S19_0_11 | swindler 2 | index 1: swindler 16; index 2: swindler 2; index 3: swindler 16; index 4: swindler 7; index 5: swindler 6; index 6: swindler 5; index 7: swindler 6; index 8: swindler 10; index 9: swindler 5; index 10: swindler 7; index 11: swindler 12 |
| 1 | Name_4 | S19_0_12 | swindler 3 | - |
| 2 | Name_5 | S19_0_13, S19_0_14 | swindler 5 | index 1: swindler 16 |
| 3 | Name_1 | S19_0_15 | swindler 3, director 0 | - |
| 4 | Name_5 | S19_0_16 | swindler 5, director 6 | - |
| 5 | Name_3 | S19_0_17 | standard exit; on arrival: director 0 | - |
| 6 | Name_1 | S19_0_18 | director 12 | - |
| 7 | Name_4 | S19_0_19 | curtain reveal without Jyajan; director 5, player 8 | - |
end: story_end only
)";

// After artwork 19 is bought; it stands behind the curtain.
constexpr std::string_view kEpisode20 = R"(
setup: standard artwork 19
| 0 | Name_5 | S20_0_0, S20_0_1, S20_0_2, S20_0_3 | director 6, player 6, swindler 17 | index 1: swindler 10; index 2: swindler 2; index 3: swindler 12 |
| 1 | Name_1 | S20_0_4 | director 1, swindler 2 | - |
| 2 | Name_5 | S20_0_5, S20_0_6 | director 6, swindler 13 | index 1: swindler 13 |
| 3 | Name_5 | S20_0_7 | curtain reveal; swindler 15, director 5, player 8 | - |
| 4 | Name_4 | S20_0_8 | swindler 2, director 7, player 6 | - |
| 5 | Name_5 | S20_0_9 | swindler 11, director 6 | - |
| 6 | Name_1 | S20_0_10 | standard exit; on arrival: director 7, player 6 | - |
end: story_end only
)";

// Artwork 20, beyond the twenty the game holds; no purchase leads here.
constexpr std::string_view kEpisode21 = R"(
setup: standard artwork 20
| 0 | Name_5 | S21_0_1, S21_0_2, S21_0_3, S21_0_4, S21_0_5, S21_0_6, S21_0_7 | director 6, player 6, swindler 2 | index 1: swindler 17; index 2: swindler 14; index 3: swindler 13; index 4: swindler 4; index 5: swindler 6; index 6: swindler 7 |
| 1 | Name_5 | S21_0_8 | curtain reveal; swindler 15, director 5, player 8 | - |
| 2 | Name_1 | S21_0_9, S21_0_10 | swindler 2, director 0, player 6 | - |
| 3 | Name_3 | S21_0_11 | swindler 3, director 6 | - |
| 4 | Name_5 | S21_0_12, S21_0_13, S21_0_14 | swindler 2 | index 1: swindler 16; index 2: swindler 11 |
end: story_end only
)";

// Artwork 21, beyond the twenty the game holds; no purchase leads here.
constexpr std::string_view kEpisode22 = R"(
setup: standard artwork 21
| 0 | Name_5 | S22_0_0 | director 6, player 6, swindler 3 | - |
| 1 | Name_1 | S22_0_1 | director 0, swindler 2 | - |
| 2 | Name_5 | S22_0_3, S22_0_4, S22_0_5, S22_0_6, S22_0_7, S22_0_8 | director 6, swindler 2 | index 1: swindler 5; index 2: swindler 7; index 3: swindler 14; index 4: swindler 17; index 5: swindler 11 |
| 3 | Name_1 | S22_0_9 | director 0, swindler 2 | - |
| 4 | Name_5 | S22_0_11 | director 6, swindler 14 | - |
| 5 | Name_1 | S22_0_12 | director 1 | - |
| 6 | Name_5 | S22_0_13, S22_0_14 | director 6, swindler 2 | - |
| 7 | Name_5 no bubble blip Kaiwa_0 | S22_0_15 | curtain reveal; swindler 15, director 5, player 8 | - |
| 8 | Name_5 | S22_0_16 | swindler 11, director 6 | - |
| 9 | Name_5 | S22_0_17, S22_0_18 | standard exit; on arrival: director 7, player 6 | - |
| 10 | Name_1 | S22_0_19 | director 0 | - |
end: story_end only
)";

// Artwork 22, beyond the twenty the game holds; no purchase leads here.
constexpr std::string_view kEpisode23 = R"(
setup: standard artwork 22
| 0 | Name_5 | S23_0_0, S23_0_1, S23_0_2, S23_0_3 | director 6, player 6, swindler 14 | index 1: swindler 2; index 2: swindler 4; index 3: swindler 14 |
| 1 | Name_1 | S23_0_4 | director 0, swindler 2 | - |
| 2 | Name_5 | S23_0_5, S23_0_6, S23_0_7 | director 6, swindler 12 | index 1: swindler 7; index 2: swindler 6 |
| 3 | Name_1 | S23_0_8 | swindler 2, director 14 | - |
| 4 | Name_5 | S23_0_9, S23_0_10, S23_0_11, S23_0_12 | swindler 5, director 6 | index 1: swindler 6; index 2: swindler 5; index 3: swindler 2 |
| 5 | Name_1 | S23_0_13 | swindler 3, director 1 | - |
| 6 | Name_5 | S23_0_14, S23_0_15 | swindler 7, director 11 | index 1: swindler 2, director 6 |
| 7 | Name_5 | S23_0_16 | curtain reveal; swindler 15, director 5, player 8 | - |
| 8 | Name_4 | S23_0_17 | - | - |
| 9 | Name_5 | S23_0_18, S23_0_19 | swindler 13 | index 1: swindler 11 |
end: story_end only
)";

// Artwork 23, beyond the twenty the game holds; no purchase leads here.
constexpr std::string_view kEpisode24 = R"(
setup: standard artwork 23
| 0 | Name_5 | S24_0_0, S24_0_1, S24_0_2, S24_0_3, S24_0_4, S24_0_5, S24_0_6, S24_0_7 | director 6, player 6, swindler 3 | index 1: swindler 4; index 2: swindler 7; index 3: swindler 6; index 4: swindler 4; index 5: swindler 5; index 6: swindler 12; index 7: swindler 17 |
| 1 | Name_1 | S24_0_8 | director 1, swindler 3 | - |
| 2 | Name_5 | S24_0_9 | director 6, swindler 2 | - |
| 3 | Name_5 | S24_0_10 | curtain reveal; swindler 15, director 5, player 8 | - |
| 4 | Name_4 | S24_0_11 | swindler 2, director 6, player 6 | - |
| 5 | Name_5 | S24_0_12 | swindler 11 | - |
| 6 | Name_5 | S24_0_13, S24_0_14 | swindler 2 | index 1: swindler 19 |
| 7 | Name_4 | S24_0_15 | standard exit; on arrival: director 7, player 6 | - |
end: story_end only
)";

// Artwork 24, beyond the twenty the game holds; no purchase leads here.
constexpr std::string_view kEpisode25 = R"(
setup: standard artwork 24
| 0 | Name_5 | S25_0_0 | director 6, player 6, swindler 6 | - |
| 1 | Name_1 | S25_0_1 | director 15, swindler 3 | - |
| 2 | Name_5 | S25_0_2, S25_0_3, S25_0_4, S25_0_5, S25_0_6, S25_0_7, S25_0_8, S25_0_9 | director 6, swindler 2 | index 1: swindler 2; index 2: swindler 6; index 3: swindler 7; index 4: swindler 5; index 5: swindler 16; index 6: swindler 10; index 7: swindler 2 |
| 3 | Name_5 | S25_0_10 | curtain reveal; swindler 15, director 5, player 8 | - |
| 4 | Name_4 | S25_0_11 | director 6, player 6, swindler 2 | - |
| 5 | Name_5 | S25_0_12 | swindler 11 | - |
| 6 | Name_1 | S25_0_13 | standard exit; on arrival: director 7 | - |
| 7 | Name_3 | S25_0_14 | director 6 | - |
end: story_end only
)";

// The template: an episode skeleton with placeholder lines.
constexpr std::string_view kTemplateEpisode = R"(
setup: standard artwork 5; log
| 0 | Name_0 no bubble blip Kaiwa_0 | S2_0 | - | - |
| 1 | Name_0 no bubble blip Kaiwa_0 | S_ | - | - |
| 2 | Name_0 no bubble blip Kaiwa_0 | S_ | - | - |
| 3 | Name_0 no bubble blip Kaiwa_0 | S_ | - | - |
| 4 | Name_0 no bubble blip Kaiwa_0 | S_ | - | - |
| 5 | Name_0 no bubble blip Kaiwa_0 | S_ | - | - |
| 6 | Name_0 no bubble blip Kaiwa_0 | S_ | - | - |
| 7 | Name_0 no bubble blip Kaiwa_0 | S_ | - | - |
| 8 | Name_0 no bubble blip Kaiwa_0 | S_ | - | - |
| 9 | Name_0 no bubble blip Kaiwa_0 | S_ | - | - |
| 10 | Name_0 no bubble blip Kaiwa_0 | S_ | - | - |
| 11 | Name_0 no bubble blip Kaiwa_0 | S_ | - | - |
| 12 | Name_0 no bubble blip Kaiwa_0 | S_ | - | - |
| 13 | Name_0 no bubble blip Kaiwa_0 | S_ | - | - |
| 14 | Name_0 no bubble blip Kaiwa_0 | S_ | - | - |
| 15 | Name_0 no bubble blip Kaiwa_0 | S_ | - | - |
| 16 | Name_0 no bubble blip Kaiwa_0 | S_ | - | - |
end: story_end only
)";

// Ties a number to a script. The text of a table has no field for its own number, so this pairing
// alone decides which script a number gets. The digits in a constant such as kEpisode2 or in a
// line key such as S2_0_1 play no part in the lookup.
struct Entry {
    // Has to be unique in the list. A second row with the same number would never be reached by
    // episode_table, which stops at the first match, yet episode_numbers would list that number
    // twice. The named numbers kPrologue, kEnding and kTemplate share this key with the plain 1 to
    // 25, so they must differ from those and from each other.
    int number;
    // A pointer and a length into a string literal, not a copy of the text. Literals live as long
    // as the program, which is what makes it valid to keep and hand out this view. A table
    // assembled at run time in a temporary std::string would leave it dangling.
    std::string_view table;
};

// The one list of what can be played: 28 rows, being the prologue, 1 to 25, the ending and the
// template. A new episode needs a table above and a row here; without the row nothing reaches its
// text. From 2 to 25 the artwork named in the set-up is one less than the number: 2 stages artwork
// 1, 25 stages artwork 24. A row paired with its neighbour's table would still compile and parse
// but play the wrong script, so check that offset when adding or moving rows.
const std::vector<Entry>& entries() {
    // Built by the first call and kept from then on. Because it is local to the function, a call
    // made while other globals are still being initialised finds the list filled, which a
    // namespace-level vector could not promise across source files. The language also makes
    // simultaneous first calls wait until it is complete.
    static const std::vector<Entry> all{
        {kPrologue, kEpisode0},
        {1, kEpisode1},
        {2, kEpisode2},
        {3, kEpisode3},
        {4, kEpisode4},
        {5, kEpisode5},
        {6, kEpisode6},
        {7, kEpisode7},
        {8, kEpisode8},
        {9, kEpisode9},
        {10, kEpisode10},
        {11, kEpisode11},
        {12, kEpisode12},
        {13, kEpisode13},
        {14, kEpisode14},
        {15, kEpisode15},
        {16, kEpisode16},
        {17, kEpisode17},
        {18, kEpisode18},
        {19, kEpisode19},
        {20, kEpisode20},
        {21, kEpisode21},
        {22, kEpisode22},
        {23, kEpisode23},
        {24, kEpisode24},
        {25, kEpisode25},
        {kEnding, kEpisode100},
        {kTemplate, kTemplateEpisode},
    };
    // Handing out a reference is sound because the vector is static and const: it is neither
    // destroyed nor resized while the program runs, so callers can loop over the rows without
    // copying them.
    return all;
}

}  // namespace

// Finds the raw script for a number, with no parsing, logging or caching. The text comes back as
// written, mistakes included, so a caller can pass it to parse_episode and read the error list
// itself, where episode() only logs the errors and returns null. The view refers to a literal and
// may be kept after the call.
std::string_view episode_table(int number) {
    // Goes through the rows in list order and stops at the first match. Number 2 is found at the
    // third row, after the prologue and 1, provided kPrologue is not 2 itself; an unknown number
    // is compared with all 28. The scan needs no sorted order, and episode() comes here only once
    // per number, so its cost hardly matters.
    for (const Entry& e : entries())
        if (e.number == number) return e.table;
    // The empty view is the answer for "no such episode". It cannot be confused with a listed
    // table, because each literal above starts with the line break after its opening bracket and
    // so has at least one character. Its data() is a null pointer, so callers should test empty()
    // before touching the characters.
    return {};
}

// Lists the numbers that have a table, for callers that want to go through them all. Being listed
// says only that the text exists: episode() can still return null for one of these numbers if its
// table fails to parse. The template is included, and so are 21 to 25, to which no purchase leads,
// so a caller that wants only episodes met in play has to leave those out itself.
const std::vector<int>& episode_numbers() {
    // The lambda is called on the spot, which lets a loop fill the vector while the finished
    // static stays const. It runs once, at the first call. It may run before anything else has
    // used entries(), since that function builds its own list when needed.
    static const std::vector<int> numbers = [] {
        std::vector<int> out;
        // Copies the numbers from the rows instead of repeating them, so a new row appears here
        // without a second edit. The result keeps the row order: kPrologue, 1 to 25, kEnding,
        // kTemplate. Nothing sorts it by value, so don't run a binary search on it or take the
        // last element for the largest.
        for (const Entry& e : entries()) out.push_back(e.number);
        return out;
    }();
    return numbers;
}

// Returns the parsed episode, or null if the number is unknown or its table has errors; callers
// must check, and only the log tells the two cases apart. Parsing is put off until a number is
// first asked for. The first episode(2) looks up the text, parses it and stores the result; the
// second returns the same address straight from the cache. The cache owns the object, so callers
// must not delete it, and may keep the pointer while the program runs because stored results are
// neither erased nor replaced.
const Episode* episode(int number) {
    // A key in this map means the number has been tried; a null value means the try gave no
    // episode. The unique_ptr is what allows that second state, and it keeps each Episode at its
    // own heap address, so adding others does not move one already handed out. No lock guards the
    // map, so calls from several threads have to be serialised by the callers, even for numbers
    // already parsed.
    static std::map<int, std::unique_ptr<Episode>> parsed;
    // Tests whether the key is present, not whether the pointer is set. A stored null is returned
    // at once, so a broken table is parsed and its errors logged a single time. Treating null as
    // "not cached" would parse and log again at every request. find() is used because operator[]
    // would insert a null for a new number and make it look already tried.
    if (auto it = parsed.find(number); it != parsed.end()) return it->second.get();
    std::string_view table = episode_table(number);
    // Stays null on two paths, when there is no table and when the parser reports errors. Both run
    // on to the same store at the end, so failures are cached just as successes are.
    std::unique_ptr<Episode> out;
    // Keeps the empty view of an unknown number away from the parser. Such a number gets a null
    // result with no "Story table" message, so that message in the log points to a table that
    // exists but was rejected.
    if (!table.empty()) {
        // The number is passed along with the text because the table itself does not state it.
        // Problems come back in a list beside the episode, not as a missing result, so p.errors
        // has to be consulted before p.episode is used.
        ParsedEpisode p = parse_episode(number, table);
        // Logs the whole list and not just its first entry, so one run shows all the mistakes the
        // parser found in this table. For a sound table the list is empty and the loop does
        // nothing.
        for (const std::string& e : p.errors) eng::log_error("Story table: " + e);
        // All or nothing: a single error drops the whole episode, even if its other turns are
        // fine. One step with pose 20, just past the permitted 0 to 19, is enough to make the
        // result null, so callers never receive a script with faults the parser has reported. The
        // move takes over the turns, keys and steps without copying them; that is allowed because
        // p is not read again after this.
        if (p.errors.empty()) out = std::make_unique<Episode>(std::move(p.episode));
    }
    // Reached on every path that missed the cache, null results included. operator[] makes an
    // empty slot, the move gives it ownership, and get() reads the address from the stored
    // pointer. Reading it from out after the move would give null. Since the slot is made only
    // after parsing, an exception thrown by the parser leaves the number untried and a later call
    // starts afresh.
    return (parsed[number] = std::move(out)).get();
}

}  // namespace story
