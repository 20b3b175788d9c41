/*
 * Supplies text metrics from one shared font set, or fixed metrics when that set is not usable.
 */
#include "engine/render/ttf_font_metrics.hpp"

#include "engine/util/log.hpp"

namespace eng {

std::shared_ptr<FontSet> shared_font_set() {
    // A weak pointer keeps nothing alive: once the last holder lets go, the next call builds a new
    // set.
    static std::weak_ptr<FontSet> cached;
    if (auto fonts = cached.lock()) return fonts;
    auto fonts = std::make_shared<FontSet>();
    cached = fonts;
    return fonts;
}

std::unique_ptr<FontMetrics> make_real_font_metrics() {
    auto fonts = shared_font_set();
    if (!fonts->ok()) {
        log_error("The game's font is missing: texts are laid out with fixed metrics");
        return std::make_unique<FixedFontMetrics>();
    }
    return std::make_unique<TtfFontMetrics>(std::move(fonts));
}

}  // namespace eng
