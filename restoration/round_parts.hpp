#pragma once
// The round's countdown and its three banners.
#include <string>

#include "engine/core/object.hpp"
#include "engine/core/ref.hpp"

namespace eng {
class TextGraphic;
}
namespace frame {
class Slider_Bar;
class Font_Tween_1;
}  // namespace frame

namespace restoration {

class Bijyutu_Chk_Manager;

// The countdown. Time over is called once per round: after it, a penalty
// changes nothing and the countdown stays at 0 until Syoki_Set or a continue.
class Hart_Manager : public eng::Component {
public:
    eng::Ref<Bijyutu_Chk_Manager> _bijyutu_Chk_Manager;
    eng::Ref<frame::Slider_Bar> _slider_Bar;
    eng::Ref<eng::TextGraphic> _text_time;
    float _time_cnt = 0;
    float _time_miss = 30;
    float _time_plus = 60;
    bool _move = false;

    // Seconds of a round on artwork `index`: 240, 180, 150, else 120.
    static float round_seconds(int index);
    // "MM:SS" of the whole minutes and whole seconds left.
    static std::string time_label(float seconds);

    void Syoki_Set();
    // The penalty of a wrong tap; returns the seconds left.
    float Miss_Set();
    void Time_Plus_Set();
    void Set_move(bool move) { _move = move; }
    bool timed_out() const { return m_timed_out; }

protected:
    void on_update(const eng::FrameTime& t) override;

private:
    void text_time();
    bool m_timed_out = false;
};

// The start, clear and miss banners.
class StartEnd_Manager : public eng::Component {
public:
    eng::Ref<eng::Object> _start_obj, _end_obj, _miss_obj;
    void Start_Set();
    void End_Set();
    void Miss_Set();

protected:
    void on_start() override;

private:
    void show(eng::Object* banner);
};

}  // namespace restoration
