#pragma once
// Sora_Gradation: the sky's two colours and the colour grade of the world by
// time of day (morning, noon, evening, night). Sora_now_set jumps to one;
// Sora_change_start blends to one in ten steps of 0.2 s. On its first frame
// it shows morning, then runs the day once: noon at 3 s, evening at 6 s,
// night at 9 s and morning again at 12 s (real time).
#include <array>

#include "engine/core/object.hpp"
#include "engine/core/ref.hpp"
#include "engine/core/routine.hpp"

namespace eng {
class GradientBackground;
class UiSystem;
}  // namespace eng

namespace frame {

class Sora_Gradation : public eng::Component {
public:
    using SkyColors = std::array<eng::Color, 2>;  // top, bottom

    // The sky with its two colour properties.
    eng::Ref<eng::GradientBackground> GradaionMat;
    eng::Ref<eng::Object> _postProcessVolume;
    // The colour grade: the UI layer's colour filter over the world.
    eng::UiSystem* _colorGrading = nullptr;
    const char* _shader_top = "_TopColor";
    const char* _shader_buttom = "_ButtomColor";
    int _change_max = 10;
    float _time_wait = 0.2f;
    SkyColors _asa_shader{eng::Color{0.3352f, 0.6335f, 0.8774f, 1}, eng::Color{0.9292f, 1, 0.9938f, 1}};
    SkyColors _hiru_shader{eng::Color{0.1368f, 0.5950f, 1, 1}, eng::Color{0.5654f, 0.9906f, 0.9433f, 1}};
    SkyColors _yu_shader{eng::Color{0.8784f, 0.7150f, 0.3333f, 1}, eng::Color{0.9151f, 0.5002f, 0.4791f, 1}};
    SkyColors _yoru_shader{eng::Color{0.0764f, 0.1888f, 0.4906f, 1}, eng::Color{0.2543f, 0.3522f, 0.4245f, 1}};
    eng::Color _asa_camaera{0.8915094f, 1, 0.9940864f, 1};
    eng::Color _hiru_camaera{1, 1, 1, 1};
    eng::Color _yu_camaera{1, 0.663967f, 0.4386792f, 1};
    eng::Color _yoru_camaera{0.3212887f, 0.3395658f, 0.7169812f, 1};
    // Nothing reads it.
    eng::Ref<eng::Object> postProcessProfile;

    // 0 morning, 1 noon, 2 evening, 3 night; other values do nothing.
    void Sora_now_set(int nam);
    // 0 noon, 1 evening, 2 night, 3 morning; other values do nothing.
    void Sora_change_start(int nam);

protected:
    void on_start() override;

private:
    void set_all(const SkyColors& sky, eng::Color filter);
    // `_change_max` equal steps from the colour `get` gives to `to`.
    eng::Routine blend(int which, eng::Color to);
    eng::Color read(int which) const;
    void write(int which, eng::Color c);
};

}  // namespace frame
