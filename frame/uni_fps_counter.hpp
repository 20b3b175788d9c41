#pragma once
// UniFPSCounter: the frame rate in a small box at the top left of the
// screen, measured over each half second of real time ("59.5 fps"). At
// creation it asks the window (eng::FramePacing) for no vertical sync and
// 60 frames a second, and stays across scenes. The box and the font follow the screen's longer side.
#include <string>

#include "engine/core/math.hpp"
#include "engine/core/object.hpp"
#include "engine/core/ref.hpp"

namespace eng {
class Image;
class RectTransform;
class Text;
}  // namespace eng

namespace frame {

// Rounds to one decimal, halves away from zero (58.25 → 58.3).
double round1_away(double value);

class UniFPSCounter : public eng::Component {
public:
    int screenLongSide = 0;
    eng::Rect boxRect;  // screen pixels from the top left
    // The label's text style.
    struct Style {
        int fontSize = 0;
        eng::Color textColor = eng::Color::white();
    } style;
    int frameCount = 0;
    float elapsedTime = 0;
    double frameRate = 0;

    // "<rate> fps", e.g. "59.5 fps".
    std::string label() const;

protected:
    void on_create() override;
    void on_update(const eng::FrameTime& time) override;

private:
    void size_box();

    eng::Ref<eng::RectTransform> m_box;
    eng::Ref<eng::Text> m_text;
};

}  // namespace frame
