#include "frame/uni_fps_counter.hpp"

#include <algorithm>
#include <cmath>

#include "engine/core/display.hpp"
#include "engine/core/engine.hpp"
#include "engine/ui/canvas.hpp"
#include "engine/ui/image.hpp"
#include "engine/ui/rect_transform.hpp"
#include "engine/ui/text.hpp"
#include "engine/util/codec.hpp"
#include "frame/palette.hpp"

namespace frame {

namespace {
constexpr int kOverlaySortOrder = 1000;
constexpr float kMeasureSeconds = 0.5f;
}  // namespace

// 59.46 becomes 594.6, rounds to 595 and gives 59.5.
double round1_away(double value) { return std::round(value * 10) / 10; }

std::string UniFPSCounter::label() const {
    std::string rate = eng::format_double(frameRate);
    // Keeps one decimal on whole rates, so 60 reads "60.0 fps".
    if (rate.find('.') == std::string::npos) rate += ".0";
    return rate + " fps";
}

void UniFPSCounter::on_create() {
    auto& pacing = engine().service<eng::FramePacing>();
    pacing.vsync_count = 0;
    pacing.target_frame_rate = 60;
    object().set_persistent();
    // An overlay in screen pixels, above every scene's canvas.
    auto* canvas = object().add<eng::Canvas>();
    canvas->set_sort_order(kOverlaySortOrder);
    canvas->set_scale_with_screen(false);
    canvas->set_constant_scale(1);
    eng::Object* box = object().create_child("FPS_Box");
    auto* rect = box->add<eng::RectTransform>();
    rect->set_anchors({0, 1}, {0, 1});
    rect->set_pivot({0, 1});
    auto* back = box->add<eng::Image>();
    back->set_color(palette::Ink.with_alpha(0.6f));
    back->set_raycast_target(false);
    eng::Object* label_obj = box->create_child("Text");
    label_obj->add<eng::RectTransform>()->stretch();
    auto* text = label_obj->add<eng::Text>();
    text->set_alignment(eng::TextAnchor::MiddleCenter);
    text->set_wrap(false);
    text->set_raycast_target(false);
    m_box = rect;
    m_text = text;
    size_box();
}

void UniFPSCounter::size_box() {
    const eng::Vec2 screen = engine().input().screen_size();
    const int longer = static_cast<int>(std::max(screen.x, screen.y));
    screenLongSide = longer;
    boxRect = {1, 1, static_cast<float>(longer / 10), static_cast<float>(longer / 30)};
    style.fontSize = static_cast<int>(std::trunc(longer / 36.8));
    if (eng::RectTransform* rect = m_box.get()) {
        rect->set_size({boxRect.w, boxRect.h});
        rect->set_anchored_position({boxRect.x, -boxRect.y});
    }
    if (eng::Text* text = m_text.get()) {
        text->set_font_size(static_cast<float>(style.fontSize));
        text->set_color(style.textColor);
    }
}

void UniFPSCounter::on_update(const eng::FrameTime& time) {
    ++frameCount;
    elapsedTime += time.unscaled_delta;
    if (elapsedTime <= kMeasureSeconds) return;
    // The interval ends on the first frame past the half second, so the real elapsed time is the
    // divisor: 31 frames in 0.52 s give 59.6.
    frameRate = round1_away(frameCount / static_cast<double>(elapsedTime));
    frameCount = 0;
    elapsedTime = 0;
    if (eng::Text* text = m_text.get()) text->set_text(label());
    const eng::Vec2 screen = engine().input().screen_size();
    // Turning the screen swaps its sides but keeps the longer one, so the box needs no new size.
    if (static_cast<int>(std::max(screen.x, screen.y)) != screenLongSide) size_box();
}

}  // namespace frame
