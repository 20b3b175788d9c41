#pragma once
// Slider_Bar: a gauge on the slider of its own object. Syoki_Set(max) says
// what a full gauge means; Set_Cnt(cnt) shows cnt / max, never above full.
// A maximum of 0 or less leaves the gauge empty (there is nothing to fill).
#include "engine/core/object.hpp"
#include "engine/core/ref.hpp"

namespace eng {
class Slider;
}

namespace frame {

class Slider_Bar : public eng::Component {
public:
    eng::Ref<eng::Slider> _slider;
    float _bar_cnt = 0;
    float _memori = 0;

    void Syoki_Set(float max);
    void Set_Cnt(float cnt);

protected:
    void on_start() override;
};

}  // namespace frame
