/*
 * Runs one routine from on_start: it asks the starter for the language table, pauses for
 * kLodingSeconds and changes to the title.
 */
#include "shell/loding_manager.hpp"

#include "engine/core/engine.hpp"
#include "engine/util/log.hpp"
#include "frame/data_manager.hpp"
#include "frame/localization_manager_starter.hpp"
#include "frame/scene_table.hpp"

namespace shell {

void Loding_Manager::on_start() { start_routine(reload()); }

eng::Routine Loding_Manager::reload() {
    eng::Object* holder = world().find_by_label(frame::kLocalizationStarterLabel);
    auto* starter = holder ? holder->get<frame::LocalizationManagerStarter>() : nullptr;
    // A missing starter is only logged; the routine still goes on, so the player is not held on
    // this screen.
    if (starter)
        starter->Language_Set();
    else
        eng::log_warning("[Loding] no LocalizationManagerStarter in the scene");
    co_await eng::wait_seconds(kLodingSeconds);
    frame::Data_Manager::ScreenChange(engine(), frame::kSceneTitle);
}

}  // namespace shell
