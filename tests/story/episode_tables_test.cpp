#include <gtest/gtest.h>

#include <set>

#include "story/story.hpp"

namespace {

// Turns and line keys of every episode.
struct Count {
    int episode;
    int turns;
    int keys;
};
const Count kCounts[] = {{story::kPrologue, 33, 41}, {story::kEnding, 8, 18}};

TEST(EpisodeTables, EveryTableReadsAndHasItsCounts) {
    for (const Count& c : kCounts) {
        SCOPED_TRACE(c.episode);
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
    }
}

TEST(EpisodeTables, TheReaderNamesWhatIsWrong) {
    struct Case {
        const char* name;
        const char* table;
        const char* error;
    };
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
        EXPECT_NE(parsed.errors.front().find(c.error), std::string::npos) << parsed.errors.front();
    }
}

TEST(EpisodeTables, TheStagingWordsReadAsSteps) {
    auto parsed = story::parse_episode(3, R"(
setup: standard artwork 4; log
| 0 | Name_1 bubbles 0 1 | A | standard exit; on arrival: curtain reveal without Jyajan, director 19 | - |
| 1 | Name_5 no bubble blip Kaiwa_0 | B, C | walk swindler to x 3.1 over 2 s; then lines; wait 1 s; walk swindler to x 8.5 over 2 s without waiting | index 1: swindler 15; wait 1 s; bubbles off |
| 2 | - | D | walk-off without waiting | - |
)");
    ASSERT_EQ(parsed.errors, std::vector<std::string>{});
    const auto& ep = parsed.episode;
    EXPECT_TRUE(ep.log_line);
    using K = story::StepKind;
    auto kinds = [](const std::vector<story::Step>& steps) {
        std::vector<K> out;
        for (auto& s : steps) out.push_back(s.kind);
        return out;
    };
    EXPECT_EQ(kinds(ep.turns[0].before), (std::vector<K>{K::StandardExit, K::CurtainReveal, K::Pose}));
    EXPECT_FALSE(ep.turns[0].before[1].jyajan);
    EXPECT_EQ(ep.turns[0].speaker.bubbles, (std::vector<int>{0, 1}));
    EXPECT_EQ(ep.turns[0].speaker.blip, "Kaiwa_0");
    EXPECT_EQ(ep.turns[1].speaker.bubbles, std::vector<int>{});
    EXPECT_EQ(ep.turns[1].speaker.blip, "Kaiwa_0");
    EXPECT_EQ(kinds(ep.turns[1].before), (std::vector<K>{K::Walk, K::Lines, K::Wait, K::WalkNoWait}));
    EXPECT_FLOAT_EQ(ep.turns[1].before[0].x, 3.1f);
    EXPECT_FLOAT_EQ(ep.turns[1].before[0].seconds, 2);
    EXPECT_EQ(kinds(ep.turns[1].during.at(1)), (std::vector<K>{K::Pose, K::Wait, K::BubblesOff}));
    EXPECT_FALSE(ep.turns[2].speaker.name_key.has_value());
    EXPECT_EQ(ep.turns[2].speaker.blip, "Kaiwa_1");
    EXPECT_EQ(kinds(ep.turns[2].before), std::vector<K>{K::WalkOff});
}

}  // namespace
