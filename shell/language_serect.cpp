/*
 * Holds the player's choice in _serect_nam apart from the saved language: pressing a language only
 * repaints the switches, and Btn_Change alone writes the save and leaves for the loading scene.
 */
#include "shell/language_serect.hpp"

#include "engine/core/engine.hpp"
#include "engine/util/log.hpp"
#include "frame/data_manager.hpp"
#include "frame/save_data.hpp"
#include "frame/scene_table.hpp"

namespace shell {

void Language_Serect::on_start() {
    _serect_nam = frame::SaveData::Instance().My_Language;
    language_change(_serect_nam);
}

void Language_Serect::language_change(int n) {
    eng::log_info("[Language] chosen " + std::to_string(n));
    _serect_nam = n;
    // Codes start at 1 and slots at 0: n = 3 gives look [0] to slot 2 and look [1] to the rest. A
    // code outside 1 to 4 selects none.
    for (int i = 0; i < kLanguageCount; ++i)
        set_switch_look(_btn_Sprite_Language[static_cast<std::size_t>(i)].get(), _Sprite_OnOff[i + 1 == n ? 0 : 1]);
}

void Language_Serect::Btn_Language(int n) { language_change(n); }

void Language_Serect::Btn_Exit() {
    if (eng::Object* panel = _canvas.get()) panel->set_active(false);
}

void Language_Serect::Btn_Change() {
    frame::SaveData& save = frame::SaveData::Instance();
    if (_serect_nam == save.My_Language) {
        Btn_Exit();
        return;
    }
    save.My_Language = _serect_nam;
    if (eng::Object* cover = _loading.get()) cover->set_active(true);
    frame::Data_Manager::ScreenChange(engine(), frame::kSceneLoding);
}

}  // namespace shell
