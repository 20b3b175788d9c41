/*
 * Builds the alert as an object tree of its own: a persistent root with a canvas, a backdrop
 * stretched over it, and a panel that holds the title, the text and the button. The class keeps no
 * state; open() and showing() both find the box by its object name.
 */
#include "device/alert_box.hpp"

#include "engine/ui/button.hpp"
#include "engine/ui/canvas.hpp"
#include "engine/ui/image.hpp"
#include "engine/ui/rect_transform.hpp"
#include "frame/localization_manager.hpp"
#include "frame/palette.hpp"
#include "frame/screen_kit.hpp"

namespace device {

namespace kit = frame::kit;
namespace palette = frame::palette;

void AlertBox::open(eng::Engine& engine, const std::string& title, const std::string& desc) {
    eng::World& world = engine.world();
    // With no stored pointer, the name lookup is the way to reach an earlier box, whoever opened
    // it.
    if (eng::Object* old = world.find(kObjectName)) old->destroy();
    eng::Object* root = world.create(kObjectName);
    root->set_persistent();  // the system's dialog outlives a scene change under it
    root->add<eng::RectTransform>()->stretch();
    root->add<eng::Canvas>()->set_sort_order(32400);  // above the game, below a full-screen ad

    eng::Object* back = kit::node(*root, "Backdrop", {0, 0});
    back->get<eng::RectTransform>()->stretch();
    back->add<eng::Image>()->set_color(palette::Backdrop);

    eng::Image* box = kit::panel(*root, "Box", {540, 380});
    eng::Object& b = box->object();
    kit::label(b, "Title", title, {460, 60}, {0, 120},
               {36, palette::DeepTeal, eng::TextAnchor::MiddleCenter, true, false, true, 20});
    kit::label(b, "Text", desc, {460, 130}, {0, 20},
               {28, palette::Ink, eng::TextAnchor::MiddleCenter, false, true, true, 16});
    // The handler holds a ref, not the bare pointer: the root may be gone before the click, and
    // then get() gives null and nothing happens.
    kit::button(b, "OK", frame::GetLocalizedValue("Btn_Exit"), {240, 88}, {0, -120},
                [ref = root->ref()] {
                    if (eng::Object* o = ref.get()) o->destroy();
                });
}

bool AlertBox::showing(eng::Engine& engine) { return engine.world().find(kObjectName) != nullptr; }

}  // namespace device
