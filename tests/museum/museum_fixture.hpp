#pragma once
// A fresh headless engine per test with the frame's and the museum's scenes,
// on its own data folder.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>

#include "engine/backends/headless/headless.hpp"
#include "frame/save_data.hpp"
#include "game_test.hpp"

namespace museum_test {

class MuseumTest : public test_support::GameTest {
protected:
    MuseumTest() : GameTest("museum") {}
    void TearDown() override { m_headless.reset(); }

    // Engine with the frame's scenes, started in its first scene and stepped
    // once; the record is then free to be set up by the test.
    eng::Engine& boot(const std::string& local_time = "2026-01-01T09:00:00", const std::string& platform = "android");
    eng::Headless& h() { return *m_headless; }
    eng::Engine& engine() { return m_headless->engine(); }
    frame::SaveData& record() { return frame::SaveData::Instance(); }
    // Loads the museum scene and runs its first frame.
    void enter_museum();
    // Draws the frame to build/<dir>/test-screens/<name> (builds with a window backend only)
    // and returns the file, empty when none was written.
    std::filesystem::path shot(const std::string& name);
    // A root object in the running scene.
    eng::Object* make(const std::string& name, eng::Object* parent = nullptr);

private:
    std::unique_ptr<eng::Headless> m_headless;
};

}  // namespace museum_test
