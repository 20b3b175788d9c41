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
#include "engine/ui/camera.hpp"
#include "engine/ui/image.hpp"
#include "engine/ui/sprite_renderer.hpp"
#include "engine/ui/text.hpp"
#include "engine/ui/ui_layout.hpp"

namespace probe {

// A world picture's box on screen through the main camera, empty without one.
inline eng::Rect sprite_box(const eng::Object& o) {
    const auto* s = o.get<eng::SpriteRenderer>();
    const eng::Camera* camera = eng::Camera::main(o.engine());
    if (!s || !camera) return {};
    const eng::Vec2 size = s->size();
    const eng::Vec3 scale = o.world_scale(), at = o.world_position();
    const float hw = size.x * std::abs(scale.x) / 2, hh = size.y * std::abs(scale.y) / 2;
    const eng::Vec2 a = camera->world_to_screen({at.x - hw, at.y - hh, at.z});
    const eng::Vec2 b = camera->world_to_screen({at.x + hw, at.y + hh, at.z});
    return {std::min(a.x, b.x), std::min(a.y, b.y), std::abs(b.x - a.x), std::abs(b.y - a.y)};
}

// The object's box on screen: its laid-out box on a canvas, else its world
// picture's; empty when it has neither.
inline eng::Rect box_of(const eng::Object& o) {
    if (auto r = eng::ui_screen_rect(o)) return *r;
    return sprite_box(o);
}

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

// Two pixels a player tells apart.
inline bool unlike(SDL_Color p, SDL_Color q) {
    return std::abs(p.r - q.r) + std::abs(p.g - q.g) + std::abs(p.b - q.b) > 24;
}

// How many pixels of box `ra` in `a` differ from the same place of box `rb`
// in `b` (both boxes the size of `ra`): two cells, two poses.
inline int differing(const rendertest::Image& a, eng::Rect ra, const rendertest::Image& b, eng::Rect rb) {
    int n = 0;
    for (int y = 0; y < static_cast<int>(ra.h); ++y)
        for (int x = 0; x < static_cast<int>(ra.w); ++x) {
            const int ax = static_cast<int>(ra.x) + x, ay = static_cast<int>(ra.y) + y;
            const int bx = static_cast<int>(rb.x) + x, by = static_cast<int>(rb.y) + y;
            if (ax < 0 || ay < 0 || ax >= a.width() || ay >= a.height()) continue;
            if (bx < 0 || by < 0 || bx >= b.width() || by >= b.height()) continue;
            n += unlike(a.at(ax, ay), b.at(bx, by));
        }
    return n;
}

// How many pixels of the box change between the frame as it stands and the
// frame with `flip` done (it is undone after): what one object or text adds
// there, or would add.
template <class Flip>
int changed_pixels(eng::Engine& engine, eng::Rect box, const std::filesystem::path& dir, Flip flip) {
    // Named by process: test binaries draw into one folder at once.
    const std::string tag = std::to_string(::getpid());
    const auto as_is = dir / ("probe_as_is_" + tag + ".png"), flipped = dir / ("probe_flipped_" + tag + ".png");
    if (!eng::screenshot(eng::build_frame(engine), as_is)) return -1;
    flip(true);
    const bool taken = eng::screenshot(eng::build_frame(engine), flipped);
    flip(false);
    if (!taken) return -1;
    const rendertest::Image a(as_is), b(flipped);
    const eng::Rect r = inner(a, box, 0);
    const int n = differing(a, r, b, r);
    std::filesystem::remove(as_is);
    std::filesystem::remove(flipped);
    return n;
}

// Enough changed pixels, or why not.
inline testing::AssertionResult enough(const eng::Object& o, eng::Rect box, int n, int pixels, const char* what) {
    if (n >= pixels) return testing::AssertionSuccess();
    if (n < 0) return testing::AssertionFailure() << "no picture";
    return testing::AssertionFailure() << o.name() << " at " << describe(box) << ": " << n << " pixels " << what;
}

// What the object itself draws inside its box: the frame as it stands against
// the same frame with the object hidden. At least `pixels` must differ (a
// label's glyphs, a picture), so it is drawn, in its place and not covered.
inline testing::AssertionResult draws_in_its_box(eng::Engine& engine, eng::Object& o, const std::filesystem::path& dir,
                                                 int pixels = 20) {
    const bool shown = o.active_self();
    const eng::Rect box = box_of(o);
    const int n = changed_pixels(engine, box, dir, [&](bool hide) { o.set_active(hide ? false : shown); });
    return enough(o, box, n, pixels, "of its own");
}

// A label's glyphs in its box: the frame against the same frame with only the
// text switched off (a chip or button carrying the text keeps its own look).
inline testing::AssertionResult glyphs_in_its_box(eng::Engine& engine, eng::Text& t, const std::filesystem::path& dir,
                                                  int pixels = 20) {
    const bool on = t.enabled();
    const eng::Rect box = box_of(t.object());
    const int n = changed_pixels(engine, box, dir, [&](bool off) { t.set_enabled(off ? false : on); });
    return enough(t.object(), box, n, pixels, "of glyphs");
}

// Nothing of a hidden object shows: showing it would change at least `pixels`
// of its box, so the frame as it stands lacks it. Its parents must be shown.
inline testing::AssertionResult hidden_from_its_box(eng::Engine& engine, eng::Object& o,
                                                    const std::filesystem::path& dir, int pixels = 20) {
    const bool shown = o.active_self();
    o.set_active(true);
    const eng::Rect box = box_of(o);
    o.set_active(shown);
    const int n = changed_pixels(engine, box, dir, [&](bool show) { o.set_active(show ? true : shown); });
    return enough(o, box, n, pixels, "would it add when shown");
}
// The same for a text switched off on a shown object (a field's placeholder).
inline testing::AssertionResult hidden_from_its_box(eng::Engine& engine, eng::Text& t,
                                                    const std::filesystem::path& dir, int pixels = 20) {
    const bool on = t.enabled();
    const eng::Rect box = box_of(t.object());
    const int n = changed_pixels(engine, box, dir, [&](bool show) { t.set_enabled(show ? true : on); });
    return enough(t.object(), box, n, pixels, "would its glyphs add when shown");
}

// A picture rather than a flat fill: no single colour covers most of the box.
inline testing::AssertionResult shows_a_picture(const rendertest::Image& img, eng::Rect box, float at_most = 0.8f) {
    const eng::Rect r = inner(img, box);
    const SDL_Color c = img.at(static_cast<int>(r.x + r.w / 2), static_cast<int>(r.y + r.h / 2));
    const float s = share(img, r, eng::Color{c.r / 255.0f, c.g / 255.0f, c.b / 255.0f, 1}, 12);
    if (r.w >= 1 && r.h >= 1 && s <= at_most) return testing::AssertionSuccess();
    return testing::AssertionFailure() << describe(r) << ": " << s << " of it one colour";
}
inline testing::AssertionResult shows_a_picture(const rendertest::Image& img, const eng::Object& o,
                                                float at_most = 0.8f) {
    return shows_a_picture(img, box_of(o), at_most) << " (" << o.name() << ")";
}

// At most `at_most` of the box shows the colour: what was hidden left nothing there.
inline testing::AssertionResult lacks_colour(const rendertest::Image& img, eng::Rect r, eng::Color c,
                                             float at_most = 0.02f, int tolerance = 24) {
    const float s = share(img, inner(img, r), c, tolerance);
    if (s <= at_most) return testing::AssertionSuccess();
    return testing::AssertionFailure() << describe(r) << ": " << s << " of it in the colour";
}

}  // namespace probe
