#pragma once
// A fresh headless engine per test with the frame's and the shell's scenes,
// on its own data folder.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>

#include "engine/backends/headless/headless.hpp"
#include "game_test.hpp"

namespace shell_test {

class ShellTest : public test_support::GameTest {
protected:
    ShellTest() : GameTest("shell") {}
    void TearDown() override { h.reset(); }

    // The engine, not started yet; `transport` null: the fake one.
    eng::Headless& make(eng::Config config, std::unique_ptr<eng::HttpTransport> transport = nullptr);
    // Enters the first scene, runs its first frame, then sets the record's progress.
    void boot(int my_get_bijyutu);
    const std::string& scene() { return h->engine().world().active_scene(); }

    std::unique_ptr<eng::Headless> h;
};

}  // namespace shell_test
