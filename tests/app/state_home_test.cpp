// Engines made one after another in one process (as tests make them) start
// from a clean game: the record, the constants' run-time fields, the
// framework's stores and the cached managers are all forgotten.
#include <gtest/gtest.h>

#include <filesystem>

#include "app/game.hpp"
#include "engine/backends/headless/headless.hpp"
#include "engine/core/state_home.hpp"
#include "engine/util/log.hpp"
#include "frame/frame.hpp"
#include "game_test.hpp"
#include "publisher/publisher.hpp"

namespace {

namespace fs = std::filesystem;

std::unique_ptr<eng::Headless> make_engine(const fs::path& dir) {
    eng::HeadlessOptions o;
    o.assets_dir = MUSEUM_ASSETS_DIR;
    o.data_dir = dir;
    auto h = std::make_unique<eng::Headless>(std::move(o));
    app::register_game(h->engine());
    return h;
}

class StateHome : public test_support::GameTest {
protected:
    StateHome() : GameTest("state") {}
};

TEST_F(StateHome, ASecondEngineSeesNothingOfTheFirst) {
    {
        auto first = make_engine(m_dir / "a");
        ASSERT_TRUE(first->engine().start(app::first_scene()));
        first->step();
        frame::SaveData::Instance().My_Coin = 999;
        My_Data_Constants::Game_Data::Instance().Tark_Serect = 7;
        My_Data_Constants::Kihon::Instance().LoadCheck = false;
        veltrix::XPlayerPrefs::SetInt(first->engine(), "APPSTART_TIMES", 5);
        ASSERT_NE(frame::AudioManager::Instance(first->engine()), nullptr);
    }
    auto second = make_engine(m_dir / "b");
    EXPECT_EQ(frame::SaveData::Instance().My_Coin, frame::SaveData{}.My_Coin);
    EXPECT_EQ(My_Data_Constants::Game_Data::Instance().Tark_Serect, 0);
    EXPECT_TRUE(My_Data_Constants::Kihon::Instance().LoadCheck);
    EXPECT_FALSE(veltrix::XPlayerPrefs::HasKey(second->engine(), "APPSTART_TIMES"));
    EXPECT_EQ(frame::LocalizationManager::instance(), nullptr);
    // The first engine's sound manager is gone with it; the new world has its own.
    ASSERT_TRUE(second->engine().start(app::first_scene()));
    second->step();
    frame::AudioManager* audio = frame::AudioManager::Instance(second->engine());
    ASSERT_NE(audio, nullptr);
    EXPECT_EQ(&audio->engine(), &second->engine());
    second.reset();
}

TEST_F(StateHome, EnlistingTwiceRunsOnce) {
    static int runs = 0;
    const std::size_t before = eng::StateHome::size();
    const eng::StateHome::Reset count = [] { ++runs; };
    eng::StateHome::enlist(count);
    eng::StateHome::enlist(count);
    const std::size_t after = eng::StateHome::size();
    EXPECT_EQ(after, before + 1);
    runs = 0;
    eng::StateHome::reset_all();
    EXPECT_EQ(runs, 1);
}

}  // namespace
