/*
 * Decides which scene follows the boot screen, in two routines that run one after the other.
 * splash_wait polls the device and the start-up flag, then starts load_wait, which pauses, waits
 * for the remote settings and only then asks for the language table and waits for that. go_next
 * comes last and picks the scene from the save.
 */
#include "shell/logo_manager.hpp"

#include "engine/core/engine.hpp"
#include "engine/util/log.hpp"
#include "frame/data_manager.hpp"
#include "frame/game_data.hpp"
#include "frame/kihon.hpp"
#include "frame/localization_manager_starter.hpp"
#include "frame/save_data.hpp"
#include "shell/www_chk_manager.hpp"
#include "frame/scene_table.hpp"

namespace shell {

namespace {
constexpr int kPrologue = 0;
constexpr int kToMuseum = 0;
}  // namespace

void Logo_Manager::on_start() { start_routine(splash_wait()); }

eng::Routine Logo_Manager::splash_wait() {
    // Either condition alone keeps the loop going: a splash still showing, or LoadCheck still
    // false.
    while (engine().device().splash_showing(engine().time().unscaled_time) ||
           !My_Data_Constants::Kihon::Instance().LoadCheck)
        co_await eng::wait_seconds(kSplashPollSeconds);
    start_routine(load_wait());
}

eng::Routine Logo_Manager::load_wait() {
    co_await eng::wait_seconds(kAfterSplashSeconds);
    // Each check is made at once, then once a frame, so a wait that is
    // already over costs no frame. A scene without the reader or the starter
    // has nothing to wait for.
    auto settings_done = [this] {
        WWW_Chk_Manager* www = _www_Chk_Manager.get();
        return !www || www->_chk;
    };
    while (!settings_done()) co_await eng::next_frame();
    eng::log_info("WWWファイル読み込みOK");
    if (auto* starter = _localizationManagerStarter.get()) starter->Language_Set();
    auto language_done = [this] {
        auto* starter = _localizationManagerStarter.get();
        return !starter || starter->Get_Chk();
    };
    while (!language_done()) co_await eng::next_frame();
    eng::log_info("言語ファイル読み込みOK");
    go_next();
}

void Logo_Manager::go_next() {
    if (frame::SaveData::Instance().My_Get_Bijyutu == -1) {
        // The story's three hand-over fields are filled before the scene change is asked for, so
        // they are set by the time the story scene starts.
        auto& hand_over = My_Data_Constants::Game_Data::Instance();
        hand_over.Tark_Ad = false;
        hand_over.Tark_Serect = kPrologue;
        hand_over.Screen_Nex = kToMuseum;
        frame::Data_Manager::ScreenChange(engine(), frame::kSceneStory);
    } else {
        frame::Data_Manager::ScreenChange(engine(), frame::kSceneTitle);
    }
}

}  // namespace shell
