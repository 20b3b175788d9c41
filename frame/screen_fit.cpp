#include "frame/screen_fit.hpp"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "engine/core/engine.hpp"
#include "engine/ui/camera.hpp"
#include "engine/ui/canvas.hpp"

namespace frame {

namespace {

eng::Vec2 screen_of(const eng::Component& c) { return c.engine().input().screen_size(); }

// Turns zero and negative sizes into 1 so that they can serve as divisors.
double safe(double v) { return v > 0 ? v : 1; }

}  // namespace

// Rounds to two decimals with ties going to the even hundredth: 0.125 scales to 12.5 and gives
// 0.12, 0.375 scales to 37.5 and gives 0.38.
float round2_even(double value) {
    // Work in hundredths; a value within a hair of a half is a half, so the
    // tie rule holds for ratios that single precision cannot store exactly.
    const double scaled = value * 100;
    const double floor = std::floor(scaled);
    const double frac = scaled - floor;
    double hundredths;
    if (std::abs(frac - 0.5) < 1e-6)
        hundredths = std::fmod(floor, 2) == 0 ? floor : floor + 1;
    else
        hundredths = std::round(scaled);
    return static_cast<float>(hundredths / 100);
}

// A 1000x1000 screen with a 500x1000 design gives a quotient of 2, so the view is 0.5 wide at x
// 0.25, centred between side bars. Below 1 the bars go above and below. Equal shapes return
// nothing, which leaves the camera's viewport alone.
std::optional<eng::Rect> design_viewport(float screen_w, float screen_h, float design_w, float design_h) {
    // Both ratios as one exact quotient of products, so equal shapes compare equal.
    const double d_over_s = (double(design_h) * safe(screen_w)) / (double(design_w) * safe(screen_h));
    if (d_over_s > 1) {
        const double s_over_d = 1 / d_over_s;
        return eng::Rect{round2_even((1 - s_over_d) * 0.5), 0, round2_even(s_over_d), 1};
    }
    if (d_over_s < 1) return eng::Rect{0, round2_even((1 - d_over_s) * 0.5), 1, round2_even(d_over_s)};
    return std::nullopt;
}

float design_ratio_ortho_size(float screen_w, float screen_h, float max_design_w, float ratio_w, float ratio_h,
                              float default_size, bool* narrower) {
    const bool is_narrower = double(screen_w) / safe(screen_h) < double(ratio_w) / safe(ratio_h);
    if (narrower) *narrower = is_narrower;
    if (!is_narrower) return default_size;
    // Half the visible height that keeps max_design_w units across: a 500x1000 screen with a width
    // of 10 gives 2 * 10 * 0.5 = 10.
    return static_cast<float>(double(screen_h) / safe(screen_w) * max_design_w * 0.5);
}

// Clamped at 1, so a screen wider than the base changes nothing; base 1080x1920 on a 1080x2400
// screen gives 1.25.
float base_factor(float screen_w, float screen_h, float base_w, float base_h) {
    return static_cast<float>(std::max(double(screen_h) / safe(base_h) * (double(base_w) / safe(screen_w)), 1.0));
}

float widened_fov(float fov_degrees, float screen_w, float screen_h, float base_w, float base_h) {
    const double k = base_factor(screen_w, screen_h, base_w, base_h);
    // The view's extent grows with the tangent of the half angle, not with the angle: 90 degrees
    // at a factor of 2 becomes about 126.9, not 180.
    const double half = fov_degrees * std::numbers::pi / 360;
    return static_cast<float>(2 * std::atan(k * std::tan(half)) * 180 / std::numbers::pi);
}

eng::Vec2 pixel_reference(int screen_w, int screen_h, int ppu, int ratio_x, int ratio_y) {
    // A screen under the ratio's step in pixels still gets a whole step.
    const int w = std::max(1, screen_w / std::max(1, ratio_x));
    // Tall screens pin the width: 1080x2400 at 9:16 and ppu 100 has w = 120 and 2400 / 120 = 20,
    // giving 900x2000. Wider ones pin the height.
    if (double(screen_h) / w >= ratio_y)
        return {static_cast<float>(ppu * ratio_x), static_cast<float>(std::trunc(double(screen_h) / w * ppu))};
    const int h = std::max(1, screen_h / std::max(1, ratio_y));
    return {static_cast<float>(std::trunc(double(screen_w) / h * ppu)), static_cast<float>(ppu * ratio_y)};
}

float design_match(float screen_w, float screen_h, float design_w, float design_h) {
    // Cross-multiplied to avoid dividing by a zero size; equal shapes give 0.
    return double(screen_w) * design_h > double(screen_h) * design_w ? 1.0f : 0.0f;
}

void CameraAspectComponents::on_create() {
    const eng::Vec2 s = screen_of(*this);
    if (auto* camera = object().get<eng::Camera>())
        if (auto viewport = design_viewport(s.x, s.y, _sizeW, _sizeH)) camera->set_viewport(*viewport);
    destroy();
}

void CameraAspectComponents2::on_create() {
    auto* camera = object().get<eng::Camera>();
    if (!camera) return;
    const eng::Vec2 s = screen_of(*this);
    bool narrower = false;
    const float size = design_ratio_ortho_size(s.x, s.y, static_cast<float>(MaxDesignWidth), DesignRatioW,
                                               DesignRatioH, DefaultOrthographicSize, &narrower);
    if (narrower) camera->set_background({0, 0, 0, 0.1f});
    camera->set_orthographic_size(size);
}

CameraBase2D::CameraBase2D(eng::Camera* camera) : _camera(camera) {}

void CameraBase2D::on_create() {
    eng::Camera* camera = _camera ? _camera : object().get<eng::Camera>();
    if (!camera) return;
    const eng::Vec2 s = screen_of(*this);
    // The factor multiplies the camera's current size, so applying this twice to one camera
    // compounds.
    const float k = base_factor(s.x, s.y, baseWidth, baseHeight);
    // A pixel-perfect camera's size follows its reference height: scale that instead.
    if (camera->pixel_perfect())
        camera->set_pixel_perfect(true, camera->reference_resolution() * k, camera->pixels_per_unit());
    else
        camera->set_orthographic_size(camera->orthographic_size() * k);
}

void CameraBase3D::on_create() {
    const eng::Vec2 s = screen_of(*this);
    fieldOfView = widened_fov(fieldOfView, s.x, s.y, _baseWidth, _baseHeight);
}

void PixelCamera_Ratio::on_create() {
    _pixelPerfectCamera = object().get<eng::Camera>();
    eng::Camera* camera = _pixelPerfectCamera.get();
    if (!camera) return;
    const eng::Vec2 s = screen_of(*this);
    const eng::Vec2 reference =
        pixel_reference(static_cast<int>(s.x), static_cast<int>(s.y), _ppu, _rationX, _rationY);
    camera->set_pixel_perfect(true, reference, static_cast<float>(_ppu));
}

void CanvasDesignFit::on_create() {
    auto* canvas = object().get<eng::Canvas>();
    if (!canvas) return;
    const eng::Vec2 s = screen_of(*this);
    const eng::Vec2 design = canvas->reference_resolution();
    canvas->set_match(design_match(s.x, s.y, design.x, design.y));
}

void fit_design(eng::Object& canvas, eng::Object* camera) {
    canvas.add<CanvasDesignFit>();
    if (camera && camera->get<eng::Camera>()) camera->add<CameraBase2D>();
}

}  // namespace frame
