#include "engine/core/draw.hpp"
#include "engine/ui/frame_builder.hpp"
#include "engine/ui/rect_transform.hpp"
#include "title_fixture.hpp"

namespace shell_test {

::testing::AssertionResult drawn_within_panel(eng::Engine& engine, eng::Object& label, const std::string& glyph) {
    const eng::Rect box = label.get<eng::RectTransform>()->screen_rect();
    const eng::Rect panel = label.parent()->get<eng::RectTransform>()->screen_rect();
    int seen = 0;
    for (const eng::DrawItem& item : eng::build_frame(engine).items) {
        if (item.kind != eng::DrawItem::Kind::Glyph || item.glyph != glyph) continue;
        ++seen;
        if (item.font_size > box.h + 0.5f)
            return ::testing::AssertionFailure() << glyph << " drawn at " << item.font_size << " in a box " << box.h << " high";
        if (!item.clipped || item.clip.x < panel.x - 0.5f || item.clip.y < panel.y - 0.5f ||
            item.clip.x + item.clip.w > panel.x + panel.w + 0.5f || item.clip.y + item.clip.h > panel.y + panel.h + 0.5f)
            return ::testing::AssertionFailure() << glyph << " not cut to its panel";
    }
    if (seen == 0) return ::testing::AssertionFailure() << "no " << glyph << " drawn";
    return ::testing::AssertionSuccess();
}

}  // namespace shell_test
