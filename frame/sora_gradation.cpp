/*
 * Moves three colours, the world's filter and the top and bottom of the sky, between four fixed
 * sets. on_start() shows the first set and schedules four blends; each blend runs as three
 * separate routines, one per colour. Direct changes and blends both go through write(), which
 * picks the target by a Which value.
 */
#include "frame/sora_gradation.hpp"

#include "engine/core/engine.hpp"
#include "engine/ui/gradient_background.hpp"
#include "engine/ui/ui_system.hpp"

namespace frame {

namespace {
enum Which { kFilter, kTop, kBottom };
}

void Sora_Gradation::on_start() {
    // Must be set before Sora_now_set(), because write() drops the filter while this pointer is
    // null.
    _colorGrading = &engine().service<eng::UiSystem>();
    Sora_now_set(0);
    const float at[4] = {3, 6, 9, 12};
    // A blend lasts 10 × 0.2 = 2 s, within the 3 s between calls. If it outlasted them, two
    // routines would write the same colour in turn.
    for (int i = 0; i < 4; ++i)
        world().call_later(at[i], [this, i] { Sora_change_start(i); }, this, true);
}

void Sora_Gradation::set_all(const SkyColors& sky, eng::Color filter) {
    write(kFilter, filter);
    write(kTop, sky[0]);
    write(kBottom, sky[1]);
}

void Sora_Gradation::Sora_now_set(int nam) {
    switch (nam) {
        case 0: set_all(_asa_shader, _asa_camaera); break;
        case 1: set_all(_hiru_shader, _hiru_camaera); break;
        case 2: set_all(_yu_shader, _yu_camaera); break;
        case 3: set_all(_yoru_shader, _yoru_camaera); break;
        default: break;
    }
}

void Sora_Gradation::Sora_change_start(int nam) {
    const SkyColors* sky = nullptr;
    const eng::Color* filter = nullptr;
    switch (nam) {
        case 0: sky = &_hiru_shader, filter = &_hiru_camaera; break;
        case 1: sky = &_yu_shader, filter = &_yu_camaera; break;
        case 2: sky = &_yoru_shader, filter = &_yoru_camaera; break;
        case 3: sky = &_asa_shader, filter = &_asa_camaera; break;
        default: return;
    }
    start_routine(blend(kFilter, *filter));
    start_routine(blend(kTop, (*sky)[0]));
    start_routine(blend(kBottom, (*sky)[1]));
}

eng::Color Sora_Gradation::read(int which) const {
    if (which == kFilter) return _colorGrading ? _colorGrading->color_filter() : eng::Color::white();
    const eng::GradientBackground* sky = GradaionMat.get();
    // Without a sky, read() gives white and write() does nothing, so a blend still runs to its
    // end.
    if (!sky) return eng::Color::white();
    return which == kTop ? sky->top : sky->bottom;
}

void Sora_Gradation::write(int which, eng::Color c) {
    if (which == kFilter) {
        if (_colorGrading) _colorGrading->set_color_filter(c);
        return;
    }
    if (eng::GradientBackground* sky = GradaionMat.get()) (which == kTop ? sky->top : sky->bottom) = c;
}

// The target is taken by value because the routine lives on after Sora_change_start() returns.
eng::Routine Sora_Gradation::blend(int which, eng::Color to) {
    eng::Color c = read(which);
    const float steps = static_cast<float>(_change_max);
    // From morning to noon the top's red goes from 0.3352 to 0.1368, so each step takes off
    // 0.01984.
    const eng::Color step{(c.r - to.r) / steps, (c.g - to.g) / steps, (c.b - to.b) / steps, 0};
    for (int i = 0; i < _change_max; ++i) {
        c = {c.r - step.r, c.g - step.g, c.b - step.b, 1};
        write(which, c);
        co_await eng::wait_seconds(_time_wait);
    }
}

}  // namespace frame
