#include "restoration/tutorial_manager.hpp"

#include "engine/core/engine.hpp"
#include "engine/core/graphic.hpp"
#include "engine/ui/button.hpp"
#include "engine/ui/image.hpp"
#include "engine/ui/rect_transform.hpp"
#include "engine/ui/text.hpp"
#include "frame/audio_manager.hpp"
#include "frame/data_manager.hpp"
#include "frame/game_data.hpp"
#include "frame/localization_manager.hpp"
#include "frame/save_data.hpp"
#include "frame/palette.hpp"
#include "frame/scene_table.hpp"
#include "frame/screen_kit.hpp"
#include "restoration/bijyutu_chk_manager.hpp"
#include "restoration/round_windows.hpp"

namespace restoration {

using My_Data_Constants::Game_Data;

// The length of the list also fixes when a tutorial ends: tutorial_set runs the ending at the step
// equal to it. An unknown number gives an empty list.
std::vector<std::string> Tutorial_Manager::texts(int n) {
    switch (n) {
        case 0: return {"T_0"};
        case 1: return {"T_1", "T_2", "T_3", "T_4"};
        case 2: return {"T_5", "T_6"};
        case 3: return {"T_7", "T_8"};
        case 4: return {"T_9"};
        case 5: return {"T_10", "T_11", "T_12", "T_13"};
        default: return {};
    }
}

// The first test that holds wins. With t_syuhuku set, t_kyamo unset and my_lv at -1, tutorial 3 is
// passed over and 5 can still be chosen.
int Tutorial_Manager::museum_entry_tutorial(bool t_syuhuku, bool t_kyamo, int my_lv, bool t_coinget,
                                            bool t_moyougae) {
    if (!t_syuhuku) return 0;
    if (!t_kyamo && my_lv >= 0) return 3;
    if (t_coinget && !t_moyougae) return 5;
    return -1;
}

void Tutorial_Manager::on_start() {
    for (auto& b : _btn_tyuto)
        if (eng::Object* o = b.get()) o->set_active(false);
    _move = false;
    _btn_cnt = 0;
    const frame::SaveData& sd = frame::SaveData::Instance();
    const std::string& scene = world().active_scene();
    int n = -1;
    if (scene == frame::scene_name(frame::kSceneMuseum)) {
        n = museum_entry_tutorial(sd.T_Syuhuku, sd.T_KyaMo, sd.My_Lv, sd.T_CoinGet, sd.T_Moyougae);
    } else if (scene == frame::scene_name(frame::kSceneRestoration)) {
        auto* chk = _bijyutu_Chk_Manager.get();
        // The round is set up before round_ready is asked, and whether or not a tutorial follows.
        if (chk) chk->Syoki_Set();
        // Tutorial 1 explains a round: without one it waits for the next entry.
        if (!sd.T_Syuhuku && chk && chk->round_ready()) {
            n = 1;
        } else if (eng::Object* panel = _tyutorial.get()) {
            panel->set_active(false);
        }
    }
    if (n < 0) {
        hide_canvas();
        return;
    }
    start_tutorial(n);
}

void Tutorial_Manager::start_tutorial(int n) {
    if (eng::Object* c = _canvas.get()) c->set_active(true);
    if (eng::Object* p = _tyutorial.get()) p->set_active(true);
    _move = true;
    _tyuto_nam = n;
    _btn_cnt = 0;
    // Shows the first text without a tap, which leaves _btn_cnt at 1.
    tutorial_set();
}

void Tutorial_Manager::Money_Get() {
    if (_move || frame::SaveData::Instance().T_CoinGet) return;
    start_tutorial(4);
}

void Tutorial_Manager::Btn_Tap() {
    play_se(engine(), "Btn");
    tutorial_set();
}

void Tutorial_Manager::Btn_Tuto(int nam) {
    if (nam == 0) frame::Data_Manager::ScreenChange(engine(), frame::kSceneRestoration);
}

void Tutorial_Manager::show_text(const std::string& key) {
    if (auto* t = _text.get()) t->set_text(frame::GetLocalizedValue(key));
}

void Tutorial_Manager::hide_canvas() {
    if (eng::Object* c = _canvas.get()) c->set_active(false);
}

void Tutorial_Manager::hide_panel() {
    if (eng::Object* p = _tyutorial.get()) p->set_active(false);
}

void Tutorial_Manager::show_pointer(std::size_t i) {
    if (i < _btn_tyuto.size())
        if (eng::Object* o = _btn_tyuto[i].get()) o->set_active(true);
}

void Tutorial_Manager::tutorial_set() {
    const std::vector<std::string> keys = texts(_tyuto_nam);
    // Tutorial 2 has two texts: the start shows T_5 at step 0, the first tap T_6 at step 1, and
    // the second tap arrives as step 2, the list's size, and ends it.
    const int step = _btn_cnt;
    _btn_cnt += 1;
    if (step < static_cast<int>(keys.size())) {
        show_text(keys[step]);
        return;
    }
    // Only the tap right after the last text ends the tutorial; later ones just count.
    if (step != static_cast<int>(keys.size())) return;
    frame::SaveData& sd = frame::SaveData::Instance();
    switch (_tyuto_nam) {
        case 0:
            // Only the panel goes; the canvas stays active and _move stays true, so Money_Get
            // starts nothing more. No flag is set here: T_Syuhuku waits for the end of tutorial 1.
            hide_panel();
            show_pointer(0);
            break;
        case 1:
            // The flag is set before the routine's pause, so leaving the scene during the pause
            // does not lose it.
            sd.T_Syuhuku = true;
            start_routine(syuhuku_start());
            break;
        case 2:
            _move = false;
            sd.T_Miss = true;
            if (auto* chk = _bijyutu_Chk_Manager.get()) chk->Hart_Get();
            hide_canvas();
            break;
        case 3:
            sd.T_KyaMo = true;
            hide_canvas();
            _move = false;
            break;
        case 4:
            sd.T_CoinGet = true;
            hide_panel();
            show_pointer(0);
            break;
        case 5:
            sd.T_Moyougae = true;
            hide_canvas();
            _move = false;
            break;
        default: break;
    }
}

Tutorial_Manager* build_tutorial_ui(eng::Engine& engine, eng::Object& canvas) {
    namespace kit = frame::kit;
    namespace pal = frame::palette;
    eng::Object* tuto_canvas = kit::node(canvas, "Tutorial_Canvas", {640, 1136});
    tuto_canvas->get<eng::RectTransform>()->stretch();
    eng::Object* panel = kit::node(*tuto_canvas, "Tyutorial", {640, 1136});
    panel->get<eng::RectTransform>()->stretch();
    auto* catcher = panel->add<eng::Image>();
    catcher->set_color(pal::Ink.with_alpha(0.35f));
    auto* tap = panel->add<eng::Button>();
    tap->set_target_graphic(nullptr);
    eng::Image* card = kit::panel(*panel, "Tutorial_Card", {580, 260}, {0, -380});
    card->set_raycast_target(false);
    eng::Image* sensei = kit::image(card->object(), "Sensei", "Syuhuku/Sensei", {150, 240}, {-205, 25});
    kit::LabelStyle style{30, pal::Ink, eng::TextAnchor::MiddleLeft, false, true, true, 18};
    eng::Text* text = kit::label(card->object(), "Text", "", {380, 200}, {70, 10}, style);
    kit::image(card->object(), "Tap_Mark", "Syuhuku/Tap", {44, 44}, {248, -98});

    auto* manager = engine.world().create("Tutorial_Manager")->add<Tutorial_Manager>();
    manager->_canvas = tuto_canvas;
    manager->_text = text;
    manager->_iamge = sensei;
    if (sensei && sensei->picture()) manager->_sprite = {sensei->picture()};
    manager->_tyutorial = panel;
    eng::Ref<Tutorial_Manager> ref(manager);
    tap->set_on_click([ref] {
        if (auto* t = ref.get()) t->Btn_Tap();
    });
    return manager;
}

eng::Routine Tutorial_Manager::syuhuku_start() {
    // The routine lives on this manager's object, which stays shown while its canvas hides.
    hide_canvas();
    // The canvas is already hidden during this pause, and the round's manager is looked up after
    // it, not before, since it may be gone by then.
    co_await eng::wait_seconds(kRoundDelay);
    if (auto* chk = _bijyutu_Chk_Manager.get()) chk->Game_Star_Moji();
}

}  // namespace restoration
