#pragma once
// What every game test starts from and leaves behind: no process-wide state
// from an earlier test, the log captured and kept off the terminal, and a
// fresh data folder of its own.
// Rules: it is set up in the constructor and undone in the destructor, so a
// fixture's SetUp and TearDown never have to call ours, and a test that fails
// (or a TearDown that stops at a failed assertion) still gets the log back as
// it was (on the terminal, capture off) and leaves no folder behind. The
// destructor runs after the derived fixture's members are gone, so an engine
// it still holds is closed before the folder goes. A fixture whose engine
// must close before its other members do closes it in its TearDown.
// Never declare another `m_dir` in a derived fixture: it hides this one.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <string>
#include <string_view>
#include <system_error>
#include <utility>

#include "engine/backends/headless/headless.hpp"
#include "engine/core/state_home.hpp"
#include "engine/util/log.hpp"

namespace test_support {

class GameTest : public ::testing::Test {
protected:
    // The folder is "museum-<kind>-<pid>-<suite>-<test>": test binaries run at
    // once, and one binary's tests one after another.
    explicit GameTest(std::string_view kind) : m_dir(fresh_folder(kind)) {}
    ~GameTest() override {
        eng::StateHome::reset_all();
        eng::Log::get().reset();
        std::error_code ignored;
        std::filesystem::remove_all(m_dir, ignored);
    }

    // A headless game on this test's folder with the packed assets.
    eng::HeadlessOptions game_options(eng::Config config = {}) const {
        eng::HeadlessOptions o;
        o.assets_dir = MUSEUM_ASSETS_DIR;
        o.data_dir = m_dir;
        o.config = std::move(config);
        return o;
    }
    // Settings of a device that speaks English.
    static eng::Config english() {
        eng::Config c;
        c.set("device.language", "English");
        return c;
    }
    static bool logged(std::string_view needle) { return eng::Log::get().captured_contains(needle); }

    const std::filesystem::path m_dir;

private:
    static std::filesystem::path fresh_folder(std::string_view kind) {
        eng::StateHome::reset_all();
        eng::Log& log = eng::Log::get();
        log.reset();
        log.set_echo(false);
        log.start_capture();
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        std::string name = std::string(info->test_suite_name()) + "-" + info->name();
        // Parameterised names hold slashes.
        for (char& c : name)
            if (c == '/') c = '_';
        const auto dir = std::filesystem::temp_directory_path() /
                         ("museum-" + std::string(kind) + "-" + std::to_string(::getpid()) + "-" + name);
        std::filesystem::remove_all(dir);
        std::filesystem::create_directories(dir);
        return dir;
    }
};

}  // namespace test_support
