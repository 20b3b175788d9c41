#include <string>

#include "engine/core/engine.hpp"
#include "engine/core/world.hpp"
#include "engine/ui/button.hpp"
#include "engine/ui/camera.hpp"
#include "engine/ui/canvas.hpp"
#include "engine/ui/image.hpp"
#include "engine/ui/rect_transform.hpp"
#include "engine/ui/slider.hpp"
#include "engine/ui/sprite_clip.hpp"
#include "engine/ui/text.hpp"
#include "frame/screen_fit.hpp"
#include "frame/font_tween_1.hpp"
#include "frame/localization_manager.hpp"
#include "frame/message_manager.hpp"
#include "frame/my_money_manager.hpp"
#include "frame/palette.hpp"
#include "frame/scene_table.hpp"
#include "frame/screen_kit.hpp"
#include "frame/slider_bar.hpp"
#include "restoration/restoration.hpp"

namespace restoration {

namespace {

namespace kit = frame::kit;
namespace pal = frame::palette;

// The two copies share one parent scaled so both viewing areas fit the
// portrait screen; canvas units and world units meet at 100 to 1.
constexpr float kCopyScale = 0.68f;
// An area 6.8 units tall, the height Bijyutu_Drag_Move works with, takes 4.624 world units at
// scale 0.68. The centres lie 4.76 apart, which leaves a gap of 0.136 between the copies, so a
// larger scale needs the centres moved as well.
constexpr float kTopY = 1.87f, kDownY = -2.89f;  // world centres of the copies
constexpr float kCanvasPerUnit = 100;
// One unscaled unit of the viewing area becomes 0.68 × 100 = 68 canvas units.
constexpr eng::Vec2 kAreaOnCanvas{kViewingArea.x * kCopyScale * kCanvasPerUnit,
                                  kViewingArea.y * kCopyScale * kCanvasPerUnit};

// Makes the clipped holder for one copy. The parent's scale also multiplies child positions, so
// the world height is divided by it first: 1.87 / 0.68 = 2.75 locally, which the parent brings
// back to 1.87.
eng::Object* world_anchor(eng::Object& parent, std::string name, float world_y) {
    eng::Object* a = parent.create_child(std::move(name));
    a->set_local_position({0, world_y / kCopyScale, 0});
    // The clip takes the unscaled size because the parent shrinks it together with the picture.
    a->add<eng::SpriteClip>()->set_size(kViewingArea);
    return a;
}

// A wooden frame around a viewing area, drawn over the picture's edges.
void area_frame(eng::Object& canvas, std::string name, float world_y) {
    // The extra 28 units put 14 on each side, outside the viewing area.
    const eng::Vec2 size{kAreaOnCanvas.x + 28, kAreaOnCanvas.y + 28};
    kit::image(canvas, std::move(name), "Syuhuku/Frame", size, {0, world_y * kCanvasPerUnit}, {30, 30, 30, 30});
}

// `ink`: the ribbon is light enough that dark lettering reads on it.
eng::Object* banner(eng::Object& canvas, std::string name, const char* key, eng::Color ribbon, eng::Color ink) {
    eng::Image* back = kit::image(canvas, name, "Syuhuku/Banner", {560, 150}, {0, (kTopY + kDownY) / 2 * kCanvasPerUnit},
                                  {60, 40, 60, 40});
    back->set_color(ribbon);
    kit::LabelStyle style{60, ink, eng::TextAnchor::MiddleCenter, true, false, true, 28};
    eng::Text* text = kit::label(back->object(), "Text", frame::GetLocalizedValue(key), {480, 100}, {0, 6}, style);
    text->object().add<frame::Font_Tween_1>();
    return &back->object();
}

// The top bar of a round: exit, time and gauge, marks, hint.
struct RoundBar {
    eng::Object* bar = nullptr;
    eng::Button* hint = nullptr;
    eng::Text* time = nullptr;
    frame::Slider_Bar* gauge = nullptr;
    Hude_Manager* marks = nullptr;
};

RoundBar build_round_bar(eng::Object& canvas, Bijyutu_Chk_Manager& chk, Ad_Hint_Manager& hint) {
    RoundBar out;
    out.bar = kit::node(canvas, "Round_Bar", {640, 170}, {0, 493});
    kit::button(*out.bar, "Btn_Exit", "", {88, 88}, {-262, 12},
                kit::guarded(&chk, [](Bijyutu_Chk_Manager& c) { c.Btn_Eixt(); }), kit::style::icon("Syuhuku/Btn_Exit"));
    out.hint = kit::button(*out.bar, "Btn_Ad", "", {88, 88}, {262, 12},
                           kit::guarded(&hint, [](Ad_Hint_Manager& h) { h.Btn_Ad_Hint(); }),
                           kit::style::icon("Syuhuku/Btn_Hint"));
    kit::image(*out.bar, "Time_Box", "Syuhuku/Time_Box", {200, 66}, {0, 36});
    kit::LabelStyle time_style{40, pal::Ink, eng::TextAnchor::MiddleCenter, true, false, false, 18};
    out.time = kit::label(*out.bar, "Text_Time", "00:00", {130, 56}, {22, 40}, time_style);
    out.gauge = kit::gauge(*out.bar, "Time_Gauge", {330, 30}, {0, -18})->object().add<frame::Slider_Bar>();
    eng::Object* marks_obj = kit::node(*out.bar, "Hude_Manager", {300, 30}, {0, -58});
    // The marks stand 22 apart in the row's own units; the row is drawn larger.
    marks_obj->set_local_scale({1.6f, 1.6f, 1});
    out.marks = marks_obj->add<Hude_Manager>();
    kit::image(*marks_obj, "Hude_Pre", std::string(kMarkOffPicture), {20, 20});
    return out;
}

}  // namespace

void build_restoration(eng::Engine& engine, eng::Object& canvas) {
    eng::World& world = engine.world();
    canvas.get<eng::Canvas>()->set_sort_order(0);

    kit::world_camera(world, pal::Sand, &canvas)->object().set_local_position({0, 0, -10});

    // The world: the two copies' anchors under one parent.
    eng::Object* put = world.create("Target_Put");
    put->set_local_scale({kCopyScale, kCopyScale, 1});
    eng::Object* top_anchor = world_anchor(*put, "Target_Top", kTopY);
    eng::Object* down_anchor = world_anchor(*put, "Target_Down", kDownY);

    // Managers.
    eng::Object* chk_obj = world.create("Bijyutu_Chk_Manager");
    chk_obj->set_label(kChkManagerLabel);
    auto* chk = chk_obj->add<Bijyutu_Chk_Manager>();
    auto* hart = world.create("Hart_Manager")->add<Hart_Manager>();
    auto* banners = world.create("StartEnd_Manager")->add<StartEnd_Manager>();
    auto* pinch = world.create("Pinchi_InOut_Manager")->add<Pinchi_InOut_Manager>();
    auto* hint = world.create("Ad_Hint_Manager")->add<Ad_Hint_Manager>();
    world.create("Message_Manager")->add<frame::Message_Manager>();

    // Behind everything on the canvas: a calm workshop wall band under the bar.
    kit::fill(canvas, "Haikei_Top", pal::Cream, {640, 170}, {0, 493});
    area_frame(canvas, "Frame_Top", kTopY);
    area_frame(canvas, "Frame_Down", kDownY);

    // The pause cover over the damaged copy.
    eng::Image* cover = kit::image(canvas, "Ad_Haikei", "Syuhuku/Pause", kAreaOnCanvas, {0, kDownY * kCanvasPerUnit});
    cover->set_color(pal::White);
    cover->set_preserve_aspect(false);

    const RoundBar top = build_round_bar(canvas, *chk, *hint);
    eng::Object* bar = top.bar;
    eng::Button* hint_btn = top.hint;
    eng::Text* time_text = top.time;
    frame::Slider_Bar* slider_bar = top.gauge;
    Hude_Manager* marks = top.marks;
    eng::Object* marks_obj = &marks->object();

    // Banners.
    eng::Object* start_obj = banner(canvas, "Start_Obj", "Syuhuku_Start", pal::Coral, pal::DeepInk);
    eng::Object* end_obj = banner(canvas, "End_Obj", "Syuhuku_Clear", pal::Leaf, pal::Ink);
    eng::Object* miss_obj = banner(canvas, "Miss_Obj", "Syuhuku_Miss", pal::DeepTeal, pal::Cream);

    const PaymentPanel payment = build_payment(engine, canvas);
    DaikinSiharai_Manager* pay = payment.pay;

    auto* tutorial = build_tutorial_ui(engine, canvas);

    // Wiring.
    chk->_tutorial_Manager = tutorial;
    chk->_pinchi_InOut_Manager = pinch;
    chk->_target_put = put;
    chk->_target_obj[0] = top_anchor;
    chk->_target_obj[1] = down_anchor;
    chk->_daikinSiharai_Manager = pay;
    chk->_my_money_obj = payment.counter;
    chk->_startEnd_Manager = banners;
    chk->_ad_Hint_Manager = hint;
    chk->_hude_Manager = marks;
    chk->_hart_Manager = hart;
    chk->m_round_bar = bar;
    hart->_bijyutu_Chk_Manager = chk;
    hart->_slider_Bar = slider_bar;
    hart->_text_time = time_text;
    banners->_start_obj = start_obj;
    banners->_end_obj = end_obj;
    banners->_miss_obj = miss_obj;
    hint->_ad_haikei = &cover->object();
    hint->_btn_ad = &hint_btn->object();
    hint->_bijyutu_Chk_Manager = chk;
    hint->_hart_Manager = hart;
    marks->_pre = marks_obj->find_child("Hude_Pre");
    marks->_sprite_on = engine.resources().try_picture(kMarkOnPicture);
    marks->_sprite_off = engine.resources().try_picture(kMarkOffPicture);
    tutorial->_bijyutu_Chk_Manager = chk;
}

// The builder is handed over as a function: the scene's objects are made when the screen loads,
// not during registration.
void register_restoration(eng::Engine& engine) {
    register_round_artworks(engine);
    register_effect_templates(engine);
    frame::register_screen(engine, frame::kSceneRestoration, build_restoration);
}

}  // namespace restoration
