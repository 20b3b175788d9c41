#include "shell/language_serect.hpp"

#include "engine/core/engine.hpp"
#include "engine/ui/button.hpp"
#include "engine/ui/image.hpp"
#include "engine/util/log.hpp"
#include "frame/data_manager.hpp"
#include "frame/localization_manager.hpp"
#include "frame/save_data.hpp"
#include "frame/scene_table.hpp"
#include "frame/screen_kit.hpp"
#include "shell/title_scene.hpp"

namespace shell {

Language_Serect* build_language(eng::Engine& engine, eng::Object& canvas) {
    namespace kit = frame::kit;
    using frame::GetLocalizedValue;
    auto* language = engine.world().create("Language_Serect")->add<Language_Serect>();
    const kit::Modal lang = kit::modal(canvas, title::kLanguagePanel, {540, 780});
    kit::label(*lang.card, "Heading", GetLocalizedValue("Setting_Language"), {440, 60}, {0, 320},
               kit::style::heading());
    const char* names[kLanguageCount] = {"Language_En", "Language_Jp", "Language_Hans", "Language_Hant"};
    for (int i = 0; i < kLanguageCount; ++i) {
        const int code = i + 1;
        eng::Button* b = kit::button(*lang.card, std::string("Btn_Language_") + std::to_string(code),
                                     GetLocalizedValue(names[i]), {400, 84}, {0, 215 - 100.0f * static_cast<float>(i)},
                                     kit::guarded(language, [code](Language_Serect& m) { m.Btn_Language(code); }),
                                     kit::style::toggle());
        language->_btn_Sprite_Language[static_cast<std::size_t>(i)] = b->object().get<eng::Image>();
    }
    kit::button(*lang.card, "Btn_Exit", GetLocalizedValue("Btn_Exit"), {210, 88}, {-120, -290},
                kit::guarded(language, [](Language_Serect& m) { m.Btn_Exit(); }), kit::style::quiet());
    kit::button(*lang.card, "Btn_Change", GetLocalizedValue("Language_Change"), {210, 88}, {120, -290},
                kit::guarded(language, [](Language_Serect& m) { m.Btn_Change(); }), kit::style::primary());
    language->_canvas = lang.layer;
    language->_Sprite_OnOff = {engine.resources().picture("UI/Switch_On"), engine.resources().picture("UI/Switch_Off")};

    eng::Object* cover = kit::shade(canvas, title::kLoading);
    kit::LabelStyle loading = kit::style::heading(36);
    loading.color = frame::palette::Cream;
    loading.best_fit = false;
    kit::label(*cover, "Text", GetLocalizedValue("Title_Loading"), {480, 80}, {0, 0}, loading);
    cover->set_active(false);
    language->_loading = cover;
    return language;
}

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
