// Screen fitting: the pure functions of the screen size, and the components
// applying them to a camera and a canvas.
#include <gtest/gtest.h>

#include "engine/render/screenshot.hpp"
#include "engine/ui/camera.hpp"
#include "engine/ui/canvas.hpp"
#include "engine/ui/frame_builder.hpp"
#include "engine/ui/rect_transform.hpp"
#include "frame/screen_fit.hpp"
#include "frame/screen_kit.hpp"
#include "frame_fixture.hpp"

namespace frame_test {
namespace {

TEST(ScreenFit, ViewportLetterboxesAndPillarboxes) {
    struct Case {
        float w, h;
        std::optional<eng::Rect> viewport;
    };
    const Case cases[] = {
        {1080, 2400, eng::Rect{0, 0.10f, 1, 0.80f}},
        {1536, 2048, eng::Rect{0.12f, 0, 0.75f, 1}},
        // An exact tie: y is 0.125 before rounding, and goes to the even 0.12.
        {240, 568, eng::Rect{0, 0.12f, 1, 0.75f}},
        {640, 1136, std::nullopt},
        // 720 × 1280 is 9:16; the design is a hair taller, a letterbox that rounds to nothing.
        {720, 1280, eng::Rect{0, 0, 1, 1}},
        {8, 5, eng::Rect{0.32f, 0, 0.35f, 1}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.w) + "x" + std::to_string(c.h));
        const auto v = frame::design_viewport(c.w, c.h);
        ASSERT_EQ(v.has_value(), c.viewport.has_value());
        if (!v) continue;
        EXPECT_FLOAT_EQ(v->x, c.viewport->x);
        EXPECT_FLOAT_EQ(v->y, c.viewport->y);
        EXPECT_FLOAT_EQ(v->w, c.viewport->w);
        EXPECT_FLOAT_EQ(v->h, c.viewport->h);
    }
    const std::pair<double, float> rounding[] = {{0.125, 0.12f}, {0.135, 0.14f}, {0.100625, 0.10f}, {0.7987, 0.80f}};
    for (auto [in, out] : rounding) EXPECT_FLOAT_EQ(frame::round2_even(in), out) << in;
}

TEST(ScreenFit, CameraFactorsAndPixelReference) {
    struct Case {
        int w, h;
        float factor;
        eng::Vec2 reference;
    };
    const Case cases[] = {
        {1080, 2400, 1.25f, {288, 640}},
        {1536, 2048, 1.0f, {384, 512}},
        {640, 1136, 1.0f, {288, 512}},
        {720, 1280, 1.0f, {288, 512}},
        // Narrower than one ratio step: no division by zero.
        {5, 100, 11.25f, {288, 3200}},
        {100, 5, 1.0f, {3200, 512}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.w) + "x" + std::to_string(c.h));
        EXPECT_FLOAT_EQ(frame::base_factor(static_cast<float>(c.w), static_cast<float>(c.h)), c.factor);
        const eng::Vec2 r = frame::pixel_reference(c.w, c.h);
        EXPECT_EQ(r.x, c.reference.x);
        EXPECT_EQ(r.y, c.reference.y);
    }
    // A narrower screen widens the field of view; 9:16 keeps it.
    EXPECT_NEAR(frame::widened_fov(60, 1080, 2400), 2 * std::atan(1.25 * std::tan(M_PI / 6)) * 180 / M_PI, 1e-4);
    EXPECT_FLOAT_EQ(frame::widened_fov(60, 900, 1600), 60);
    // Ratios as real numbers: 1080 / 2400 is below 9 / 16 although both are 0 in integers.
    bool narrower = false;
    EXPECT_FLOAT_EQ(frame::design_ratio_ortho_size(1080, 2400, 640, 9, 16, 5, &narrower), 2400.0f / 1080 * 320);
    EXPECT_TRUE(narrower);
    EXPECT_FLOAT_EQ(frame::design_ratio_ortho_size(1536, 2048, 640, 9, 16, 5, &narrower), 5);
    EXPECT_FALSE(narrower);
}

class ScreenFitScene : public FrameTest {
protected:
    // A scene object with a camera, at the screen size.
    eng::Camera* camera_at(eng::Vec2 screen) {
        engine().input().set_screen_size(screen);
        eng::Object* o = engine().world().create("Main Camera");
        o->set_label("MainCamera");
        auto* camera = o->add<eng::Camera>();
        camera->set_orthographic_size(5);
        return camera;
    }
};

TEST_F(ScreenFitScene, ComponentsApplyOnceToTheirCamera) {
    boot();
    eng::Camera* camera = camera_at({1080, 2400});
    camera->object().add<frame::CameraAspectComponents>();
    camera->object().add<frame::CameraBase2D>();
    EXPECT_FLOAT_EQ(camera->viewport().y, 0.10f);
    EXPECT_FLOAT_EQ(camera->viewport().h, 0.80f);
    EXPECT_FLOAT_EQ(camera->orthographic_size(), 6.25f);
    eng::Camera* pixel = camera_at({1536, 2048});
    EXPECT_EQ(pixel->object().add<frame::PixelCamera_Ratio>()->_pixelPerfectCamera.get(), pixel);
    EXPECT_TRUE(pixel->pixel_perfect());
    EXPECT_EQ(pixel->reference_resolution().x, 384);
    EXPECT_EQ(pixel->reference_resolution().y, 512);
    EXPECT_EQ(pixel->pixels_per_unit(), 32);
    engine().input().set_screen_size({1080, 2400});
    h().step();
    // The viewport component removes itself; the others did their work at creation only.
    EXPECT_EQ(camera->object().get<frame::CameraAspectComponents>(), nullptr);
    engine().input().set_screen_size({720, 1280});
    h().step();
    EXPECT_FLOAT_EQ(camera->orthographic_size(), 6.25f);

    eng::Camera* second = camera_at({1080, 2400});
    second->object().add<frame::CameraAspectComponents2>();
    EXPECT_FLOAT_EQ(second->orthographic_size(), 2400.0f / 1080 * 320);
    EXPECT_FLOAT_EQ(second->background().a, 0.1f);
}

// The design (640 × 1136 canvas units) stays whole on a wide and a tall screen.
TEST_F(ScreenFitScene, FitDesignKeepsTheWholeDesignOnAnyShape) {
    const std::pair<const char*, eng::Vec2> shapes[] = {{"wide", {1280, 720}}, {"tall", {720, 1600}},
                                                        {"phone", {720, 1280}}};
    for (auto [name, screen] : shapes) {
        SCOPED_TRACE(name);
        boot();
        engine().input().set_screen_size(screen);
        eng::Object* canvas = frame::build_canvas(engine());
        eng::Camera* camera = camera_at(screen);
        frame::fit_design(*canvas, &camera->object());
        const eng::Vec2 size = canvas->get<eng::Canvas>()->size();
        EXPECT_GE(size.x + 0.5f, 640);
        EXPECT_GE(size.y + 0.5f, 1136);
        EXPECT_TRUE(size.x < 640.5f || size.y < 1136.5f);  // one side fits exactly
        // The world camera sees at least the 9:16 view of its size 5.
        const eng::Rect view = camera->world_view();
        EXPECT_GE(view.h + 1e-3f, 10);
        EXPECT_GE(view.w + 1e-3f, 10.0f * 9 / 16);
        // A picture of the design: a frame exactly the design's size, corners marked.
        frame::kit::fill(*canvas, "Design", frame::palette::Sky, {640, 1136});
        frame::kit::panel(*canvas, "Card", {560, 1056});
        for (auto [x, y] : {std::pair{-300.f, 548.f}, {300.f, 548.f}, {-300.f, -548.f}, {300.f, -548.f}})
            frame::kit::fill(*canvas, "Corner", frame::palette::Coral, {40, 40}, {x, y});
        frame::kit::label(*canvas, "Label", "640 × 1136", {500, 80});
        h().step();
        const auto out = fs::path(MUSEUM_BINARY_DIR) / "test-screens" / (std::string("fit_") + name + ".png");
        fs::create_directories(out.parent_path());
        EXPECT_TRUE(eng::screenshot(eng::build_frame(engine()), out));
        stop_engine();
        frame::reset_process_state();
    }
}

}  // namespace
}  // namespace frame_test
