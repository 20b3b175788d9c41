// The shared game-test fixture hands the log back and leaves no folder behind,
// however its test ends: later tests must not write into an old capture.
#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "engine/util/log.hpp"
#include "game_test.hpp"

namespace {

namespace fs = std::filesystem;

// A fixture as the game's tests write them, with a TearDown of its own that a
// failed assertion can cut short; run() goes through it as gtest does.
class Scratch : public test_support::GameTest {
public:
    explicit Scratch(bool fail) : GameTest("scratch"), m_fail(fail) {}
    void TestBody() override {}
    void run() {
        SetUp();
        TestBody();
        TearDown();
    }
    const fs::path& dir() const { return m_dir; }

protected:
    void TearDown() override {
        ASSERT_FALSE(m_fail) << "a teardown cut short";
        GameTest::TearDown();
    }

private:
    bool m_fail;
};

// What one fixture's life showed, read once it is over.
fs::path g_dir;
bool g_captured_in_its_folder = false;

void live(bool fail) {
    Scratch s(fail);
    g_dir = s.dir();
    eng::log_warning("while the fixture lives");
    g_captured_in_its_folder = fs::is_directory(g_dir) && eng::Log::get().captured_contains("while the fixture lives");
    s.run();
}

TEST(GameTestFixture, AfterItsTestTheLogWritesToTheTerminalAgainAndItsFolderIsGone) {
    for (const bool fail : {false, true}) {
        SCOPED_TRACE(fail ? "its teardown fails" : "its test passes");
        if (fail)
            EXPECT_FATAL_FAILURE(live(true), "a teardown cut short");
        else
            live(false);
        EXPECT_TRUE(g_captured_in_its_folder);

        testing::internal::CaptureStderr();
        eng::log_warning("after the fixture");
        const std::string terminal = testing::internal::GetCapturedStderr();
        EXPECT_NE(terminal.find("after the fixture"), std::string::npos) << "the line never reached the terminal";
        EXPECT_FALSE(eng::Log::get().captured_contains("after the fixture")) << "the old capture still runs";
        EXPECT_FALSE(fs::exists(g_dir)) << g_dir;
    }
}

}  // namespace
