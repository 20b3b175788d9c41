#pragma once
// Drag_Move: lets the player drag a world object with a finger while enabled
// by Move_Chk(true), and tells a receiver when the drag starts, ends and
// when the object is back home. The messages carry nothing; a missing
// receiver is no error.
#include <string>

#include "engine/core/ref.hpp"
#include "engine/ui/touch_receiver.hpp"

namespace frame {

class Drag_Move : public eng::TouchReceiver {
public:
    static constexpr float kReturnSecondsPerUnit = 0.05f;

    eng::Ref<eng::Object> _send_obj;
    std::string _message_on;
    std::string _message_up;
    std::string _message_return;
    eng::Vec3 _screenPoint{0, 0, 0};
    eng::Vec3 _offset{0, 0, 0};
    bool _move_chk = false;
    eng::Vec3 _target{0, 0, 0};

    void Syoki_Set(eng::Object* obj, std::string on, std::string up, std::string re);
    void Move_Chk(bool chk) { _move_chk = chk; }
    // Glides home, linear, 0.05 s per world unit; then sends _message_return.
    void Return_Move();
    // Jumps home.
    void Return_Target();

protected:
    void on_start() override;
    void on_touch_down(const eng::TouchEvent& e) override;
    void on_touch_drag(const eng::TouchEvent& e) override;
    void on_touch_up(const eng::TouchEvent& e) override;

private:
    eng::Vec3 pointer_world(eng::Vec2 screen) const;
    void tell(const std::string& message);
};

}  // namespace frame
