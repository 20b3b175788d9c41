/*
 * Checks widgets and the camera through their visible results: slider values and fill width, a raw
 * picture made from bytes, the life of particles, and conversion between screen and world points.
 * Each test builds its own small scene on the 640 × 1136 screen, where one canvas unit is one
 * pixel. Input goes through simulated touches, and time passes only as the test runs frames.
 */
#include "ui_fixture.hpp"

namespace uitest {
namespace {

using eng::Vec2;

class Widgets : public UiTest {};

TEST_F(Widgets, SliderValueFromTouchesAndCode) {
    auto* c = canvas();
    eng::Object* s = image(&c->object(), "Slider", {0, 0}, {200, 20});
    auto* slider = s->add<eng::Slider>();
    eng::Object* fill = image(s, "Fill", {0, 0}, {0, 0});
    // The fill starts with no size, so its 50 pixels below, a quarter of the slider's 200, can
    // only come from the slider.
    slider->set_fill_rect(fill->get<eng::RectTransform>());
    slider->set_range(0, 10);
    std::vector<float> seen;
    auto keep = slider->on_value_changed().connect([&](float v) { seen.push_back(v); });

    // The listener must hear the clamped 10 and not 12, as the first entry in seen confirms.
    slider->set_value(12);  // clamped
    EXPECT_FLOAT_EQ(slider->value(), 10);
    slider->set_normalized_value(0.25f);
    EXPECT_FLOAT_EQ(fill->get<eng::RectTransform>()->screen_rect().w, 50);
    // The slider spans -100 to 100, so 50 is 150 of 200 along: 0.75 × 10 = 7.5. The drag later
    // ends on the left edge, at 0.
    h->tap(at(50, 0));  // three quarters along
    EXPECT_FLOAT_EQ(slider->value(), 7.5f);
    slider->whole_numbers = true;
    h->drag(at(50, 0), at(-100, 0));
    EXPECT_FLOAT_EQ(slider->value(), 0);
    EXPECT_EQ(seen.front(), 10);
    EXPECT_EQ(seen.back(), 0);
}

TEST_F(Widgets, RawImageKeepsDownloadedBytesAsAPicture) {
    // The first 24 bytes of a 3 × 2 PNG: signature, IHDR length and type, size.
    eng::Bytes png = {0x89, 'P', 'N', 'G', 0x0D, 0x0A, 0x1A, 0x0A, 0, 0, 0, 13, 'I', 'H', 'D', 'R',
                      0, 0, 0, 3, 0, 0, 0, 2, 8, 6, 0, 0, 0};
    auto* c = canvas();
    eng::Object* o = rect(&c->object(), "Banner", {0, 0}, {300, 200});
    auto* raw = o->add<eng::RawImage>();
    // No pixel data follows the header, so width and height have to come from it alone, without
    // decoding a picture.
    ASSERT_TRUE(raw->set_texture(png));
    EXPECT_EQ(raw->width(), 3);
    EXPECT_EQ(raw->height(), 2);
    EXPECT_EQ(raw->bytes(), png);
    ASSERT_TRUE(raw->picture());
    EXPECT_TRUE(std::filesystem::exists(raw->picture()->file));
    const auto list = eng::build_frame(engine());
    ASSERT_EQ(list.items.size(), 1u);
    EXPECT_EQ(list.items[0].kind, eng::DrawItem::Kind::Picture);
    EXPECT_EQ(list.items[0].picture, raw->picture());
    // Empty bytes are refused and also clear the picture set before, rather than leaving it in
    // place.
    EXPECT_FALSE(raw->set_texture({}));
    EXPECT_FALSE(raw->has_texture());
}

TEST_F(Widgets, ParticlesLiveFadeAndStop) {
    eng::Object* o = world().create("Sparkle");
    auto* p = o->add<eng::ParticleEmitter>();
    p->rate = 60;
    p->lifetime = 0.5f;
    // A quarter second at 60 a second is about 15 particles; the loose bound avoids depending on
    // the exact frame count.
    h->run_seconds(0.25);
    EXPECT_GT(p->particles().size(), 5u);
    for (const auto& part : p->particles()) EXPECT_LT(part.age, 0.5f);
    p->stop();
    // Longer than the lifetime of 0.5, so even a particle born just before the stop has expired.
    h->run_seconds(0.6);
    EXPECT_TRUE(p->particles().empty());
    EXPECT_FALSE(p->alive());
}

TEST_F(Widgets, CameraConvertsBetweenScreenAndWorld) {
    struct Case {
        eng::Rect viewport;
        bool pixel_perfect;
        eng::Vec3 world;
        Vec2 screen;
    };
    // The view is 2 × 5.68 = 11.36 units high, and 1136 pixels over that is 100 a unit. With 0.8
    // of the height it is 80. Pixel perfect ignores the set size: 320 pixels at 100 per unit are
    // 3.2 units, so one unit is 355 pixels.
    const Case cases[] = {
        {{0, 0, 1, 1}, false, {0, 0, 0}, {320, 568}},
        {{0, 0, 1, 1}, false, {1, -2, 0}, {420, 368}},            // size 5.68: 100 px a unit
        {{0, 0.1f, 1, 0.8f}, false, {1, 0, 0}, {400, 568}},       // letterboxed: 80 px a unit
        {{0, 0, 1, 1}, true, {1, 0, 0}, {320 + 1136.0f / 3.2f, 568}},  // 320 px tall view at 100 ppu
    };
    eng::Object* o = world().create("Cam");
    auto* cam = o->add<eng::Camera>();
    cam->set_orthographic_size(5.68f);
    for (const Case& k : cases) {
        cam->set_viewport(k.viewport);
        cam->set_pixel_perfect(k.pixel_perfect, {180, 320}, 100);
        const Vec2 s = cam->world_to_screen(k.world);
        EXPECT_NEAR(s.x, k.screen.x, 1e-3);
        EXPECT_NEAR(s.y, k.screen.y, 1e-3);
        // Converts the computed point back, so both directions must agree on viewport and scale.
        const eng::Vec3 back = cam->screen_to_world(s);
        EXPECT_NEAR(back.x, k.world.x, 1e-4);
        EXPECT_NEAR(back.y, k.world.y, 1e-4);
    }
}

}  // namespace
}  // namespace uitest
