/*
 * Builds the tutorial UI on the given canvas, then adds a pointer button to the manager's own
 * canvas and returns the manager. A tap on the pointer calls Btn_Tuto(0).
 */
#include "museum/tutorial_panel.hpp"

#include "engine/core/tween.hpp"
#include "engine/ui/button.hpp"
#include "frame/palette.hpp"
#include "frame/screen_kit.hpp"
#include "restoration/tutorial_manager.hpp"

namespace museum {

restoration::Tutorial_Manager* build_museum_tutorial(eng::Engine& engine, eng::Object& canvas, eng::Vec2 pointer_at) {
    namespace kit = frame::kit;
    restoration::Tutorial_Manager* manager = restoration::build_tutorial_ui(engine, canvas);
    eng::Object* tuto_canvas = manager->_canvas.get();
    kit::ButtonStyle style;
    style.picture = "Syuhuku/Yubi";
    style.borders = {};
    style.tint = frame::palette::White;
    // The click handler tests this Ref on each tap, so a tap that finds no manager does nothing.
    eng::Ref<restoration::Tutorial_Manager> ref(manager);
    // The nod below uses the same pointer_at: the default y of -400 dips to -418.
    eng::Button* pointer = kit::button(*tuto_canvas, "Btn_Tuto_0", "", {150, 150}, pointer_at, [ref] {
        if (auto* t = ref.get()) t->Btn_Tuto(0);
    }, style);
    // A gentle nod toward the way on, for as long as it shows.
    eng::do_local_move_y(pointer->object(), pointer_at.y - 18, 0.45f)
        ->set_ease(eng::Ease::InOutSine)
        .set_loops(-1, eng::LoopType::Yoyo);
    manager->_btn_tyuto = {&pointer->object()};
    return manager;
}

}  // namespace museum
