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
constexpr float kTopY = 1.87f, kDownY = -2.89f;  // world centres of the copies
constexpr float kCanvasPerUnit = 100;
constexpr eng::Vec2 kAreaOnCanvas{kViewingArea.x * kCopyScale * kCanvasPerUnit,
                                  kViewingArea.y * kCopyScale * kCanvasPerUnit};

eng::Object* world_anchor(eng::Object& parent, std::string name, float world_y) {
    eng::Object* a = parent.create_child(std::move(name));
    a->set_local_position({0, world_y / kCopyScale, 0});
    a->add<eng::SpriteClip>()->set_size(kViewingArea);
    return a;
}

// A wooden frame around a viewing area, drawn over the picture's edges.
void area_frame(eng::Object& canvas, std::string name, float world_y) {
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

eng::Slider* gauge(eng::Object& parent, eng::Vec2 size, eng::Vec2 pos) {
    eng::Image* back = kit::image(parent, "Time_Gauge", "UI/Slider_Back", size, pos, {18, 22, 18, 18});
    eng::Object* fill = back->object().create_child("Fill");
    auto* rect = fill->add<eng::RectTransform>();
    rect->set_anchors({0, 0}, {1, 1});
    rect->set_pivot({0, 0.5f});
    rect->set_size_delta({0, -6});
    auto* img = fill->add<eng::Image>();
    img->set_picture(std::string_view("UI/Slider_Fill"));
    img->set_borders(18, 16, 18, 18);
    img->set_raycast_target(false);
    auto* slider = back->object().add<eng::Slider>();
    slider->interactable = false;
    slider->set_fill_rect(rect);
    slider->set_value(1);
    return slider;
}

template <class T>
eng::Ref<T> ref_of(T* t) {
    return eng::Ref<T>(t);
}

}  // namespace

void build_restoration(eng::Engine& engine, eng::Object& canvas) {
    eng::World& world = engine.world();
    canvas.get<eng::Canvas>()->set_sort_order(0);

    eng::Object* cam = world.create("Main Camera");
    cam->set_label("MainCamera");
    cam->set_local_position({0, 0, -10});
    auto* camera = cam->add<eng::Camera>();
    camera->set_pixel_perfect(true);
    camera->set_background(pal::Sand);
    frame::fit_design(canvas, cam);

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

    // The top bar: exit, time and gauge, marks, hint.
    eng::Object* bar = kit::node(canvas, "Round_Bar", {640, 170}, {0, 493});
    kit::ButtonStyle round_btn;
    round_btn.picture = "Syuhuku/Btn_Exit";
    round_btn.borders = {};
    round_btn.tint = pal::White;
    auto chk_ref = ref_of(chk);
    kit::button(*bar, "Btn_Exit", "", {88, 88}, {-262, 12}, [chk_ref] {
        if (auto* c = chk_ref.get()) c->Btn_Eixt();
    }, round_btn);
    round_btn.picture = "Syuhuku/Btn_Hint";
    auto hint_ref = ref_of(hint);
    eng::Button* hint_btn = kit::button(*bar, "Btn_Ad", "", {88, 88}, {262, 12}, [hint_ref] {
        if (auto* h = hint_ref.get()) h->Btn_Ad_Hint();
    }, round_btn);
    kit::image(*bar, "Time_Box", "Syuhuku/Time_Box", {200, 66}, {0, 36});
    kit::LabelStyle time_style{40, pal::Ink, eng::TextAnchor::MiddleCenter, true, false, false, 18};
    eng::Text* time_text = kit::label(*bar, "Text_Time", "00:00", {130, 56}, {22, 40}, time_style);
    eng::Slider* slider = gauge(*bar, {330, 30}, {0, -18});
    auto* slider_bar = slider->object().add<frame::Slider_Bar>();
    eng::Object* marks_obj = kit::node(*bar, "Hude_Manager", {300, 30}, {0, -58});
    // The marks stand 22 apart in the row's own units; the row is drawn larger.
    marks_obj->set_local_scale({1.6f, 1.6f, 1});
    auto* marks = marks_obj->add<Hude_Manager>();
    kit::image(*marks_obj, "Hude_Pre", std::string(kMarkOffPicture), {20, 20});

    // Banners.
    eng::Object* start_obj = banner(canvas, "Start_Obj", "Syuhuku_Start", pal::Coral, pal::Ink);
    eng::Object* end_obj = banner(canvas, "End_Obj", "Syuhuku_Clear", pal::Leaf, pal::Ink);
    eng::Object* miss_obj = banner(canvas, "Miss_Obj", "Syuhuku_Miss", pal::DeepTeal, pal::Cream);

    // The payment panel and its coin counter.
    eng::Image* money_box = kit::image(canvas, "My_Money", "UI/Money_Box", {260, 72}, {150, 520});
    kit::LabelStyle money_style{34, pal::Ink, eng::TextAnchor::MiddleRight, true, false, true, 18};
    eng::Text* money_text = kit::label(money_box->object(), "Text_Money", "0", {170, 56}, {18, 3}, money_style);
    auto* money = money_box->object().add<frame::My_Money_Manager>();
    money->_text_money = money_text;

    eng::Image* pay_panel = kit::panel(canvas, "DaikinSiharai", {560, 600}, {0, -40});
    auto* pay = pay_panel->object().add<DaikinSiharai_Manager>();
    kit::LabelStyle title_style{36, pal::DeepTeal, eng::TextAnchor::MiddleCenter, true, true, true, 22};
    kit::label(pay_panel->object(), "Title", frame::GetLocalizedValue("Daikin_Title"), {480, 110}, {0, 210}, title_style);
    kit::image(pay_panel->object(), "Crate", "Syuhuku/Crate", {240, 180}, {0, 60});
    kit::image(pay_panel->object(), "Price_Box", "UI/Money_Box", {260, 72}, {0, -74});
    eng::Text* price = kit::label(pay_panel->object(), "Text_Coin", "0", {170, 56}, {18, -71}, money_style);
    pay->_text_coin = price;
    pay->_my_Money_Manager = money;
    auto pay_ref = ref_of(pay);
    kit::ButtonStyle pay_style;
    pay_style.tint = pal::White;  // the button picture is already coral
    kit::button(pay_panel->object(), "Btn_Coin", frame::GetLocalizedValue("Daikin_Pay"), {300, 92}, {0, -170},
                [pay_ref] {
                    if (auto* p = pay_ref.get()) p->Btn_Coin();
                },
                pay_style);
    kit::ButtonStyle back_style;
    back_style.picture = "Syuhuku/Btn_Teal";
    back_style.tint = pal::White;
    back_style.label.size = 28;
    kit::button(pay_panel->object(), "Btn_Back", frame::GetLocalizedValue("Btn_Exit"), {200, 72}, {0, -256},
                [pay_ref] {
                    if (auto* p = pay_ref.get()) p->Btn_Exit();
                },
                back_style);

    auto* tutorial = build_tutorial_ui(engine, canvas);

    // Wiring.
    chk->_tutorial_Manager = tutorial;
    chk->_pinchi_InOut_Manager = pinch;
    chk->_target_put = put;
    chk->_target_obj[0] = top_anchor;
    chk->_target_obj[1] = down_anchor;
    chk->_daikinSiharai_Manager = pay;
    chk->_my_money_obj = &money_box->object();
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

void register_restoration(eng::Engine& engine) {
    register_round_artworks(engine);
    register_effect_templates(engine);
    frame::register_screen(engine, frame::kSceneRestoration, build_restoration);
}

}  // namespace restoration
