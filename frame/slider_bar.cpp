#include "frame/slider_bar.hpp"

#include <algorithm>

#include "engine/ui/slider.hpp"

namespace frame {

void Slider_Bar::on_start() { _slider = object().get<eng::Slider>(); }

void Slider_Bar::Syoki_Set(float max) {
    _slider = object().get<eng::Slider>();
    // 1 / 0 would make every later value infinite or undefined.
    _memori = max > 0 ? 1.0f / max : 0.0f;
}

void Slider_Bar::Set_Cnt(float cnt) {
    _bar_cnt = std::min(cnt * _memori, 1.0f);
    if (eng::Slider* slider = _slider.get()) slider->set_value(_bar_cnt);
}

}  // namespace frame
