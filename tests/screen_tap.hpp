#pragma once
// Taps an object where the player would: the middle of its box on screen, a
// press and a release through the UI system. A button the player could not
// press now (hidden, faded out, off the screen, under another object) is not
// tapped, and the test is told what stands in the way, so a panel drawn under
// another fails instead of passing on a handler called behind its back.
#include <gtest/gtest.h>

#include <string>
#include <string_view>

#include "engine/backends/headless/headless.hpp"
#include "engine/core/object.hpp"
#include "engine/ui/canvas_group.hpp"
#include "engine/ui/ui_layout.hpp"
#include "engine/ui/ui_system.hpp"

namespace screen_tap {

// Where the player would tap `o` now, into `at`; else what stands in the way
// (`o` named `what` there, by its path when empty).
[[nodiscard]] inline testing::AssertionResult where(eng::Headless& h, eng::Object* o, std::string_view what,
                                                    eng::Vec2& at) {
    const std::string name = !what.empty() ? std::string(what) : o ? o->path() : std::string("the object");
    if (!o) return testing::AssertionFailure() << name << " is not there";
    if (!o->active_in_hierarchy()) return testing::AssertionFailure() << name << " is hidden";
    if (eng::CanvasGroup::state_of(*o).alpha <= 0) return testing::AssertionFailure() << name << " is faded out";
    const auto box = eng::ui_screen_rect(*o);
    if (!box || box->w <= 0 || box->h <= 0) return testing::AssertionFailure() << name << " is not laid out on screen";
    at = box->center();
    const eng::Vec2 screen = h.engine().input().screen_size();
    if (at.x < 0 || at.y < 0 || at.x >= screen.x || at.y >= screen.y)
        return testing::AssertionFailure() << name << " is off the screen, its middle at (" << at.x << ", " << at.y
                                           << ")";
    const eng::Object* top = h.engine().service<eng::UiSystem>().ui_hit(at);
    const eng::Object* up = top;
    while (up && up != o) up = up->parent();
    if (!up)
        return testing::AssertionFailure()
               << name << " lies under " << (top ? top->path() : std::string("nothing that takes touches"));
    return testing::AssertionSuccess();
}

// Taps `o` there and runs the two frames of the tap.
[[nodiscard]] inline testing::AssertionResult tap(eng::Headless& h, eng::Object* o, std::string_view what = {}) {
    eng::Vec2 at;
    testing::AssertionResult found = where(h, o, what, at);
    if (found) h.tap(at);
    return found;
}

}  // namespace screen_tap
