#pragma once
// Screen fitting: the game is laid out for a 9:16 portrait design of 640 ×
// 1136. The fitting is a set of pure functions of the screen size (W × H
// pixels), and five small components that apply one of them to the camera on
// their object once, when they are created. A scene that wants its design
// whole on any screen shape calls fit_design() on its canvas and camera.
//
// Ratios are computed in real numbers; a screen smaller than the design's
// ratio steps (under 9 or 16 pixels) never divides by zero.
#include <optional>

#include "engine/core/math.hpp"
#include "engine/core/object.hpp"
#include "engine/core/ref.hpp"

namespace eng {
class Camera;
}

namespace frame {

// Rounds to two decimals, ties to even (0.125 → 0.12, 0.135 → 0.14).
float round2_even(double value);

// Letterbox or pillarbox viewport for the design size; nothing when the
// screen has the design's shape.
std::optional<eng::Rect> design_viewport(float screen_w, float screen_h, float design_w = 640,
                                         float design_h = 1136);

// Orthographic size from the design ratio: `default_size`, or on a screen
// narrower than ratio_w:ratio_h, H / W × max_design_w × 0.5. `narrower`
// tells which.
float design_ratio_ortho_size(float screen_w, float screen_h, float max_design_w = 640, float ratio_w = 9,
                              float ratio_h = 16, float default_size = 5, bool* narrower = nullptr);

// max((H / base_h) × (base_w / W), 1): how much more height a narrower screen sees.
float base_factor(float screen_w, float screen_h, float base_w = 9, float base_h = 16);

// The vertical field of view, in degrees, widened by base_factor.
float widened_fov(float fov_degrees, float screen_w, float screen_h, float base_w = 9, float base_h = 16);

// Reference resolution of a pixel-perfect camera for the screen.
eng::Vec2 pixel_reference(int screen_w, int screen_h, int ppu = 32, int ratio_x = 9, int ratio_y = 16);

// The canvas match that keeps the whole design on screen: 1 (fit the height)
// on a screen wider than the design, 0 (fit the width) otherwise.
float design_match(float screen_w, float screen_h, float design_w = 640, float design_h = 1136);

// ---- components: each applies its fitting once, at creation ----

// The camera on the same object gets the design viewport, then the component
// removes itself.
class CameraAspectComponents : public eng::Component {
public:
    float _sizeH = 1136;
    float _sizeW = 640;

protected:
    void on_create() override;
};

class CameraAspectComponents2 : public eng::Component {
public:
    int MaxDesignHeight = 1136;
    int MaxDesignWidth = 640;
    float DesignRatioW = 9;
    float DesignRatioH = 16;
    float DefaultOrthographicSize = 5;

protected:
    void on_create() override;
};

// Multiplies the camera's orthographic size by base_factor (a pixel-perfect
// camera: its reference resolution, which sets its size).
class CameraBase2D : public eng::Component {
public:
    // Null: the camera on the same object.
    explicit CameraBase2D(eng::Camera* camera = nullptr);
    eng::Camera* _camera = nullptr;
    float baseWidth = 9;
    float baseHeight = 16;

protected:
    void on_create() override;
};

// Our engine's cameras are orthographic; this one keeps the widened field of
// view for whoever draws in perspective.
class CameraBase3D : public eng::Component {
public:
    float _baseWidth = 9;
    float _baseHeight = 16;
    float fieldOfView = 60;

protected:
    void on_create() override;
};

class PixelCamera_Ratio : public eng::Component {
public:
    // The pixel-perfect camera it sets: the one on the same object, found at creation.
    eng::Ref<eng::Camera> _pixelPerfectCamera;
    int _ppu = 32;
    int _rationX = 9;
    int _rationY = 16;

protected:
    void on_create() override;
};

// Sets the canvas match for the screen once, at creation.
class CanvasDesignFit : public eng::Component {
protected:
    void on_create() override;
};

// The one call a scene builder makes to keep its 9:16 design whole: the
// canvas fits the design's short side to the screen, and the world camera
// (if any) sees more height on narrower screens.
void fit_design(eng::Object& canvas, eng::Object* camera = nullptr);

}  // namespace frame
