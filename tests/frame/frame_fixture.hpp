#pragma once
// A fresh headless engine and data folder per test, with the frame's scenes
// registered.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <optional>
#include <string>

#include "engine/backends/headless/headless.hpp"
#include "engine/util/json.hpp"
#include "engine/util/log.hpp"
#include "frame/frame.hpp"
#include "game_test.hpp"

namespace frame_test {

namespace fs = std::filesystem;

class FrameTest : public test_support::GameTest {
protected:
    FrameTest() : GameTest("frame") {}
    void TearDown() override { m_headless.reset(); }

    // Settings every test starts from: the device speaks English.
    static eng::Config base_config() { return english(); }
    // A headless engine on this test's data folder with the frame's scenes;
    // `start` enters the first scene and runs one frame (the root's start-up).
    eng::Engine& boot(eng::Config config = base_config(), bool start = true);
    void stop_engine() { m_headless.reset(); }
    eng::Headless& h() { return *m_headless; }
    eng::Engine& engine() { return m_headless->engine(); }

    fs::path file(const std::string& name = frame::SaveData::kFileName) const { return m_dir / name; }
    std::optional<std::string> read(const std::string& name = frame::SaveData::kFileName) const;
    void write(const std::string& text, const std::string& name = frame::SaveData::kFileName) const;
    eng::Json saved() const;
    const fs::path& dir() const { return m_dir; }

private:
    std::unique_ptr<eng::Headless> m_headless;
};

std::string read_whole(const fs::path& file);

}  // namespace frame_test
