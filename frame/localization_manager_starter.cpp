/*
 * Runs the language load as a routine and raises _chk at its end, on the path without a manager
 * too.
 */
#include "frame/localization_manager_starter.hpp"

#include <string>

#include "engine/util/log.hpp"
#include "frame/localization_manager.hpp"
#include "frame/save_data.hpp"

namespace frame {

void LocalizationManagerStarter::on_create() { object().set_label(kLocalizationStarterLabel); }

void LocalizationManagerStarter::Language_Set() { start_routine(load_routine()); }

eng::Routine LocalizationManagerStarter::load_routine() {
    const int language = SaveData::Instance().My_Language;
    eng::log_debug("言語コード: " + std::to_string(language));
    LocalizationManager* manager = LocalizationManager::instance();
    if (!manager) {
        eng::log_warning("[Localization] no LocalizationManager; texts will show as missing");
        _chk = true;
        co_return;
    }
    manager->LoadLocalizedText(table_name_for(language));
    while (true) {
        // The manager is fetched again on each pass because it may be destroyed while the routine
        // waits for the next frame; a null one ends the wait instead of being dereferenced.
        manager = LocalizationManager::instance();
        if (!manager || manager->GetIsReady()) break;
        co_await eng::next_frame();
    }
    _chk = true;
}

}  // namespace frame
