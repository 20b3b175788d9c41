/*
 * Runs the round's clock and shows its start, clear and miss banners. Frame time and miss
 * penalties both lower the same counter and then pass through text_time, which refreshes label and
 * bar and reports a time-out to the controller once. A banner is switched on, its text tween
 * started, and a delayed call switches it off again.
 */
#include "restoration/round_parts.hpp"

#include <cmath>
#include <cstdio>

#include "engine/core/graphic.hpp"
#include "engine/core/tween.hpp"
#include "engine/util/log.hpp"
#include "frame/audio_manager.hpp"
#include "frame/font_tween_1.hpp"
#include "frame/save_data.hpp"
#include "frame/slider_bar.hpp"
#include "restoration/bijyutu_chk_manager.hpp"
#include "restoration/round_windows.hpp"

namespace restoration {

// ---- Hart_Manager ----

float Hart_Manager::round_seconds(int index) {
    // Later indexes, and negative ones, fall to the default of 120 seconds.
    switch (index) {
        case 0: return 240;
        case 1: return 180;
        case 2: return 150;
        default: return 120;
    }
}

// Fractions are cut, not rounded: 125.9 shows as 02:05, and the last part-second as 00:00. Callers
// pass no negative time, since text_time raises it to 0 first.
std::string Hart_Manager::time_label(float seconds) {
    const int minutes = static_cast<int>(seconds / 60);
    const int secs = static_cast<int>(std::fmod(seconds, 60.0f));
    char buf[16];
    std::snprintf(buf, sizeof buf, "%02d:%02d", minutes, secs);
    return buf;
}

// Fills the clock without starting it; _move is left as it was.
void Hart_Manager::Syoki_Set() {
    m_timed_out = false;
    const float seconds = round_seconds(frame::SaveData::Instance().My_Get_Bijyutu);
    _time_cnt = seconds;
    if (auto* bar = _slider_Bar.get()) bar->Syoki_Set(seconds);
    text_time();
}

void Hart_Manager::on_update(const eng::FrameTime& t) {
    if (!_move) return;
    _time_cnt -= t.delta;
    text_time();
}

void Hart_Manager::text_time() {
    // Exactly 0 is not yet a time-out. The flag is set before Time_Over is called, so a nested
    // call cannot report twice, and the label below shows whatever time the controller left.
    if (_time_cnt < 0) {
        _move = false;
        _time_cnt = 0;
        if (!m_timed_out) {
            m_timed_out = true;
            eng::log_debug("Time over");
            if (auto* chk = _bijyutu_Chk_Manager.get()) chk->Time_Over();
        }
    }
    if (auto* text = _text_time.get()) text->set_text(time_label(_time_cnt));
    if (auto* bar = _slider_Bar.get()) bar->Set_Cnt(_time_cnt);
}

float Hart_Manager::Miss_Set() {
    // Once the round has timed out the clock stays at 0.
    if (m_timed_out) return _time_cnt;
    // A penalty larger than the time left ends the round inside text_time, before this returns.
    _time_cnt -= _time_miss;
    text_time();
    return _time_cnt;
}

// Sets the clock to _time_plus rather than adding to it. Clearing the flag lets a second time-out
// be reported.
void Hart_Manager::Time_Plus_Set() {
    m_timed_out = false;
    _time_cnt = _time_plus;
    if (auto* bar = _slider_Bar.get()) bar->Set_Cnt(_time_plus);
    _move = true;
    text_time();
}

// ---- StartEnd_Manager ----

void StartEnd_Manager::on_start() {
    for (auto* banner : {_start_obj.get(), _end_obj.get(), _miss_obj.get()})
        if (banner) banner->set_active(false);
}

void StartEnd_Manager::show(eng::Object* banner) {
    if (!banner) return;
    banner->set_active(true);
    // The tween sits on the text child, not on the ribbon itself.
    if (auto* tween = banner->get_in_children<frame::Font_Tween_1>()) tween->Start_Set();
    // The letters fall away by themselves; the ribbon behind them goes with the last one.
    eng::Ref<eng::Object> ref(banner);
    // The banner may be gone by then, so the call holds a Ref and tests it.
    eng::delayed_call(engine(), frame::Font_Tween_1::kPlaySeconds, [ref] {
        if (eng::Object* b = ref.get()) b->set_active(false);
    }, this);
}

void StartEnd_Manager::Start_Set() {
    play_se(engine(), "Start");
    show(_start_obj.get());
}

void StartEnd_Manager::End_Set() {
    play_se(engine(), "Hakusyu");
    show(_end_obj.get());
}

void StartEnd_Manager::Miss_Set() { show(_miss_obj.get()); }

}  // namespace restoration
