#include "device/sample_ad.hpp"

#include <cmath>
#include <memory>
#include <string>

#include "engine/ui/button.hpp"
#include "engine/ui/canvas.hpp"
#include "engine/ui/image.hpp"
#include "engine/ui/rect_transform.hpp"
#include "engine/ui/text.hpp"

namespace device {

namespace {

eng::Object* panel(eng::World& world, eng::Object* parent, const char* name, eng::Vec2 size, eng::Vec2 at,
                   eng::Color color) {
    eng::Object* o = world.create(name, parent);
    auto* rt = o->add<eng::RectTransform>();
    rt->set_size_delta(size);
    rt->set_anchored_position(at);
    o->add<eng::Image>()->set_color(color);
    return o;
}

eng::Text* label(eng::World& world, eng::Object* parent, const char* name, const std::string& text, float size,
                 eng::Vec2 box, eng::Vec2 at, eng::Color color) {
    eng::Object* o = world.create(name, parent);
    auto* rt = o->add<eng::RectTransform>();
    rt->set_size_delta(box);
    rt->set_anchored_position(at);
    auto* t = o->add<eng::Text>();
    t->set_text(text);
    t->set_font_size(size);
    t->set_alignment(eng::TextAnchor::MiddleCenter);
    t->set_color(color);
    return t;
}

}  // namespace

void SampleAd::open(eng::Engine& engine, bool video, float seconds, std::function<void()> on_close) {
    close(engine);
    eng::World& world = engine.world();
    eng::Object* root = world.create(kObjectName);
    root->set_persistent();
    auto* canvas = root->add<eng::Canvas>();
    canvas->set_sort_order(32500);  // above the game and its fades

    eng::Object* back = world.create("Backdrop", root);
    back->add<eng::RectTransform>()->stretch();
    back->add<eng::Image>()->set_color(eng::Color::rgb(0x2E2A3B));

    panel(world, root, "Card", {520, 700}, {0, 20}, eng::Color::rgb(0xFFF6E5));
    label(world, root, "Title", "Puzzle Garden", 44, {480, 80}, {0, 250}, eng::Color::rgb(0x4A3B35));
    label(world, root, "Pitch", "Grow flowers, solve puzzles!\nFree to play.", 26, {460, 120}, {0, 120},
          eng::Color::rgb(0x4A3B35));
    label(world, root, "Kind", video ? "Sample video ad" : "Sample ad", 22, {460, 40}, {0, -280},
          eng::Color::rgb(0x8A7A70));
    eng::Text* count = label(world, root, "Countdown", "", 30, {300, 50}, {0, -200}, eng::Color::rgb(0x4A3B35));

    eng::Object* close_btn = panel(world, root, "Close", {88, 88}, {230, 470}, eng::Color::rgb(0xE8836B));
    label(world, close_btn, "X", "X", 40, {88, 88}, {0, 0}, eng::Color::rgb(0xFFFFFF));
    auto* button = close_btn->add<eng::Button>();
    button->set_on_click(std::move(on_close));
    close_btn->set_active(false);

    auto left = std::make_shared<float>(seconds);
    auto show_count = [count_ref = eng::Ref<eng::Text>(count), left] {
        if (eng::Text* t = count_ref.get())
            t->set_text(*left > 0 ? "Reward in " + std::to_string(static_cast<int>(std::ceil(*left))) + " s" : "");
    };
    show_count();
    // Owned by the canvas: the countdown ends with the ad.
    world.add_timer(0.25f, true, [left, show_count, btn = close_btn->ref()]() mutable {
        *left -= 0.25f;
        show_count();
        if (*left <= 0)
            if (eng::Object* b = btn.get()) b->set_active(true);
    }, canvas);
}

void SampleAd::close(eng::Engine& engine) {
    if (eng::Object* old = engine.world().find(kObjectName)) old->destroy();
}

}  // namespace device
