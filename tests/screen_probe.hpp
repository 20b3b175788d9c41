#pragma once
// Pixel probes of a game screenshot at the places its UI laid things out, so
// a picture test fails when the screen it shows is wrong: a panel's colour
// inside its box, a label's glyphs inside its box, nothing where a hidden
// object was. Boxes are screen pixels with the origin at the lower left, as
// the picture is read.
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <string>

#include "engine/core/engine.hpp"
#include "engine/core/object.hpp"
#include "engine/render/screenshot.hpp"
#include "engine/ui/frame_builder.hpp"
#include "engine/render/render_fixture.hpp"
#include "engine/ui/image.hpp"
#include "engine/ui/text.hpp"
#include "engine/ui/ui_layout.hpp"

namespace probe {

// The object's box on screen, empty when it is on no canvas.
inline eng::Rect box_of(const eng::Object& o) { return eng::ui_screen_rect(o).value_or(eng::Rect{}); }

// The box shrunk by `inset` of its size on each side and kept inside the picture.
inline eng::Rect inner(const rendertest::Image& img, eng::Rect r, float inset = 0.1f) {
    const float x0 = std::max(0.0f, r.x + r.w * inset), y0 = std::max(0.0f, r.y + r.h * inset);
    const float x1 = std::min(static_cast<float>(img.width()), r.x + r.w * (1 - inset));
    const float y1 = std::min(static_cast<float>(img.height()), r.y + r.h * (1 - inset));
    return {x0, y0, std::max(0.0f, x1 - x0), std::max(0.0f, y1 - y0)};
}

// The share of the box's pixels within `tolerance` of the colour.
inline float share(const rendertest::Image& img, eng::Rect r, eng::Color c, int tolerance = 24) {
    const eng::Rect in = inner(img, r, 0);
    // The same pixels Image::count visits.
    const float all = static_cast<float>((static_cast<int>(in.x + in.w) - static_cast<int>(in.x)) *
                                         (static_cast<int>(in.y + in.h) - static_cast<int>(in.y)));
    return all > 0 ? static_cast<float>(img.count(in, c, tolerance)) / all : 0.0f;
}

inline std::string describe(eng::Rect r) {
    return "(" + std::to_string(static_cast<int>(r.x)) + ", " + std::to_string(static_cast<int>(r.y)) + ") " +
           std::to_string(static_cast<int>(r.w)) + " x " + std::to_string(static_cast<int>(r.h));
}

// At least `at_least` of the middle of the object's box shows the colour (a panel, a fill).
inline testing::AssertionResult shows_colour(const rendertest::Image& img, const eng::Object& o, eng::Color c,
                                             float at_least = 0.5f, int tolerance = 24) {
    const eng::Rect r = inner(img, box_of(o));
    const float s = share(img, r, c, tolerance);
    if (r.w >= 1 && r.h >= 1 && s >= at_least) return testing::AssertionSuccess();
    return testing::AssertionFailure() << o.name() << " at " << describe(r) << ": " << s << " of it in its colour";
}

// What the object itself draws inside its box: the frame as it stands against
// the same frame with the object hidden. At least `pixels` must differ (a
// label's glyphs, a picture), so it is drawn, in its place and not covered.
inline testing::AssertionResult draws_in_its_box(eng::Engine& engine, eng::Object& o, const std::filesystem::path& dir,
                                                 int pixels = 20) {
    // Named by process: test binaries draw into one folder at once.
    const std::string tag = std::to_string(::getpid());
    const auto with = dir / ("probe_with_" + tag + ".png"), without = dir / ("probe_without_" + tag + ".png");
    if (!eng::screenshot(eng::build_frame(engine), with)) return testing::AssertionFailure() << "no picture";
    const bool shown = o.active_self();
    o.set_active(false);
    const bool taken = eng::screenshot(eng::build_frame(engine), without);
    o.set_active(shown);
    if (!taken) return testing::AssertionFailure() << "no picture";
    const rendertest::Image a(with), b(without);
    const eng::Rect r = inner(a, box_of(o), 0);
    int n = 0;
    for (int y = static_cast<int>(r.y); y < static_cast<int>(r.y + r.h); ++y)
        for (int x = static_cast<int>(r.x); x < static_cast<int>(r.x + r.w); ++x) {
            const SDL_Color p = a.at(x, y), q = b.at(x, y);
            n += std::abs(p.r - q.r) + std::abs(p.g - q.g) + std::abs(p.b - q.b) > 24;
        }
    std::filesystem::remove(with);
    std::filesystem::remove(without);
    if (n >= pixels) return testing::AssertionSuccess();
    return testing::AssertionFailure() << o.name() << " at " << describe(r) << ": " << n << " pixels of its own";
}

// A picture rather than a flat fill: no single colour covers most of the box.
inline testing::AssertionResult shows_a_picture(const rendertest::Image& img, const eng::Object& o,
                                                float at_most = 0.8f) {
    const eng::Rect r = inner(img, box_of(o));
    const SDL_Color c = img.at(static_cast<int>(r.x + r.w / 2), static_cast<int>(r.y + r.h / 2));
    const float s = share(img, r, eng::Color{c.r / 255.0f, c.g / 255.0f, c.b / 255.0f, 1}, 12);
    if (r.w >= 1 && r.h >= 1 && s <= at_most) return testing::AssertionSuccess();
    return testing::AssertionFailure() << o.name() << " at " << describe(r) << ": " << s << " of it one colour";
}

// At most `at_most` of the box shows the colour: what was hidden left nothing there.
inline testing::AssertionResult lacks_colour(const rendertest::Image& img, eng::Rect r, eng::Color c,
                                             float at_most = 0.02f, int tolerance = 24) {
    const float s = share(img, inner(img, r), c, tolerance);
    if (s <= at_most) return testing::AssertionSuccess();
    return testing::AssertionFailure() << describe(r) << ": " << s << " of it in the colour";
}

}  // namespace probe
