#pragma once
// Language_Serect: the language panel. A button marks its language (codes 1
// English, 2 Japanese, 3 Simplified and 4 Traditional Chinese, in that
// order); Change applies it through the "Loding" scene, which reloads the
// table and comes back to the title. Choosing the current language only
// closes the panel.
#include <array>

#include "engine/core/engine.hpp"
#include "engine/core/object.hpp"
#include "engine/core/ref.hpp"
#include "shell/cregit_manager.hpp"

namespace shell {

inline constexpr int kLanguageCount = 4;

class Language_Serect : public eng::Component {
public:
    void language_change(int n);
    void Btn_Language(int n);
    void Btn_Exit();
    void Btn_Change();

    eng::Ref<eng::Object> _canvas;
    eng::Ref<eng::Object> _loading;
    std::array<eng::Ref<eng::Image>, kLanguageCount> _btn_Sprite_Language;
    SwitchLooks _Sprite_OnOff;
    int _serect_nam = 0;

protected:
    void on_start() override;
};

// The language panel, over the settings, and the cover shown while a new
// language loads.
Language_Serect* build_language(eng::Engine& engine, eng::Object& canvas);

}  // namespace shell
