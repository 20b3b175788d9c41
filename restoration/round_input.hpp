#pragma once
// Touch in a restoration round: one finger pans both copies together and a
// short tap judges a spot of the damaged copy; two fingers (or the mouse
// wheel) zoom both copies together.
//
// Rules:
// - Input is open only while the round controller's _move_chk is false. A
//   press made while it is blocked records nothing, and its release judges
//   nothing.
// - A tap is a release within 0.2 s of drag time and at most 15 screen pixels
//   (x plus y distance) from its press; the probe then looks for a hit area
//   under the release point and reports the first one, or a miss 0.05 s later.
// - The copies' pictures keep equal x and y scales between 1 and 2.
#include <string>
#include <vector>

#include "engine/core/math.hpp"
#include "engine/core/object.hpp"
#include "engine/core/ref.hpp"
#include "engine/ui/touch_receiver.hpp"
#include "restoration/artwork_data.hpp"

namespace eng {
class Collider2D;
class SpriteRenderer;
}  // namespace eng

namespace restoration {

class Bijyutu_Chk_Manager;

// A damaged spot of an artwork: its number and its collider.
class Hit_Eria : public eng::Component {
public:
    int _nam = 0;
    // Removes this area's collider for good: a found spot cannot be hit again.
    void Hit_OK();
    int Get_nam() const { return _nam; }
    bool has_collider() const;
};

// The probe dropped at a tap's release point.
class Tap_Hit : public eng::Component {
public:
    static constexpr float kWaitSeconds = 0.05f;
    eng::Ref<Bijyutu_Chk_Manager> _bijyutu_Chk_Manager;
    bool _hit_chk = false;
    int _hit_nam = -1;
    int _hai = 0;

    void Syoki_Set(int hai);
    void Hit_Start();

protected:
    void on_start() override;
    // Looks under the probe once the frame's moves are done.
    void on_late_update(const eng::FrameTime&) override;

private:
    eng::Routine wait_verdict();
};

// Pan and tap on the root of an artwork copy; only the damaged copy's stays on.
class Bijyutu_Drag_Move : public eng::TouchReceiver {
public:
    static constexpr float kDragMax = 15;    // screen pixels
    static constexpr float kTimeMax = 0.2f;  // seconds of drag
    eng::Ref<eng::Object> _hit_aria_gloop;
    eng::Ref<Tap_Hit> _tap_hit;
    eng::Ref<Bijyutu_Chk_Manager> _bijyutu_Chk_Manager;
    eng::Ref<eng::Object> _obj_other;
    eng::Ref<eng::Object> _obj_my;
    // Screen position of this object at the press; its depth (the picture's
    // z at the press) is used for all conversions of the gesture.
    eng::Vec3 _screenPoint{0, 0, 0};
    eng::Vec3 _offset{0, 0, 0};
    float _sprite_x = 0, _sprite_y = 0;
    float _yohakuX = 0, _yohakuY = 0;
    bool _move_chk = false;
    float _drag_max = kDragMax;
    float _old_x = 0, _old_y = 0;
    float _time_max = kTimeMax;
    float _time_cnt = 0;
    eng::Vec2 _eria{kViewingArea};
    float _eriaX = kViewingArea.x / 2, _eriaY = kViewingArea.y / 2;
    bool _start_chk = false;

    Bijyutu_Drag_Move();
    void Syoki_Set(eng::Object* my, eng::Object* other, int hai);
    void Syoki_Destroy();
    void drag_out() { _move_chk = false; }
    // The picture position a drag to `candidate` ends at, for the picture's scale.
    eng::Vec2 clamp_position(eng::Vec2 candidate, float scale) const;
    // Whether a release after this drag time and pointer travel is a tap.
    static bool is_tap(float drag_seconds, eng::Vec2 pressed, eng::Vec2 released);

protected:
    // Set-up may run before this first frame (the copies are made inside one).
    void on_start() override {}
    void on_touch_down(const eng::TouchEvent& e) override;
    void on_touch_drag(const eng::TouchEvent& e) override;
    void on_touch_exit(const eng::TouchEvent& e) override;
    void on_touch_up(const eng::TouchEvent& e) override;
    void on_disable() override;

private:
    int m_touch = 0;  // the finger of the last recorded press: the pan follows it alone
    bool input_blocked() const;
    // The world point of a screen point, in this copy's own space.
    eng::Vec3 local_point(eng::Vec2 screen) const;
    eng::Vec2 screen_of(const eng::Object& o) const;
    bool m_pressed = false;  // the last press was recorded while input was open
};

// Zooms both pictures with two touches (or the mouse wheel), whatever the round does.
class Pinchi_InOut_Manager : public eng::Component {
public:
    // Scale per screen pixel of finger spread (one wheel notch counts as UiSystem::kWheelPixels).
    eng::Ref<eng::Object> _top_obj, _down_obj;
    float _mouseZoomSpeed = 0.005f;
    float _scale_max = 2;
    float _scale_min = 1;

    void Syoki_Set(eng::Object* top, eng::Object* down);
    // New scale = current - deltaMagnitudeDiff × speed, kept within the bounds.
    void Zoom(float deltaMagnitudeDiff, float speed);

protected:
    void on_update(const eng::FrameTime&) override;
};

}  // namespace restoration
