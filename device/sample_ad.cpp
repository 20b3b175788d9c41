/*
 * Builds the ad as one object tree under a named root and runs its countdown from a repeating
 * timer tied to the root's canvas. No ad state is kept in the class: opening, closing and the
 * showing test all find the root by its name. open() removes an earlier ad, builds the backdrop,
 * top bar and card, then starts the timer that rewrites the label and at last reveals the close
 * button. The callbacks are handed to the buttons as they are, so taking the ad down after a press
 * is up to the caller.
 */
#include "device/sample_ad.hpp"

#include <cmath>
#include <memory>
#include <string>

#include "engine/ui/button.hpp"
#include "engine/ui/canvas.hpp"
#include "engine/ui/image.hpp"
#include "engine/ui/rect_transform.hpp"
#include "engine/ui/text.hpp"
#include "frame/localization_manager.hpp"
#include "frame/palette.hpp"
#include "frame/screen_kit.hpp"

namespace device {

namespace {

namespace kit = frame::kit;
namespace palette = frame::palette;

// A quarter second is exact in binary floating point, so repeated subtraction brings a whole
// number of seconds to exactly 0.
constexpr float kTick = 0.25f;

// "Reward in {0} s" with the seconds left.
std::string countdown_text(bool video, float left) {
    std::string text = frame::GetLocalizedValue(video ? "SampleAd_Reward" : "SampleAd_Skip");
    // Rounded up so the label never reads 0 while time is left: 4.75 shows 5 and 0.25 shows 1.
    const std::string seconds = std::to_string(static_cast<int>(std::ceil(left)));
    if (auto at = text.find("{0}"); at != std::string::npos) text.replace(at, 3, seconds);
    return text;
}

}  // namespace

void SampleAd::open(eng::Engine& engine, bool video, float seconds, std::function<void()> on_close,
                    std::function<void()> on_click) {
    close(engine);
    eng::World& world = engine.world();
    eng::Object* root = world.create(kObjectName);
    root->set_persistent();
    root->add<eng::RectTransform>()->stretch();
    auto* canvas = root->add<eng::Canvas>();
    canvas->set_sort_order(32500);  // the ad covers the game, its fades and its dialogs

    eng::Object* back = kit::node(*root, "Backdrop", {0, 0});
    back->get<eng::RectTransform>()->stretch();
    back->add<eng::Image>()->set_color(palette::Ink);  // swallows every touch meant for the game

    // The top bar: what this is, and the way out once the countdown ends.
    kit::fill(*root, "AdChip", palette::Sunny, {84, 40}, {-258, 514});
    kit::label(*root, "AdLabel", frame::GetLocalizedValue("SampleAd_Ad"), {84, 40}, {-258, 514},
               {22, palette::Ink, eng::TextAnchor::MiddleCenter, true, false, true, 14});
    kit::LabelStyle count_style{24, palette::Cream, eng::TextAnchor::MiddleLeft, false, false, true, 14};
    eng::Text* count = kit::label(*root, "Countdown", countdown_text(video, seconds), {360, 40}, {-20, 514},
                                  count_style);
    eng::Image* close_face = kit::image(*root, "Close", "UI/Close", {72, 72}, {266, 514});
    close_face->set_raycast_target(true);
    auto* close_button = close_face->object().add<eng::Button>();
    close_button->set_target_graphic(close_face);
    close_button->set_on_click(std::move(on_close));
    close_face->object().set_active(false);

    // The advert itself.
    eng::Image* card = kit::panel(*root, "Card", {560, 760}, {0, -20});
    eng::Object& box = card->object();
    kit::image(box, "Hero", "Device/SampleAd_Hero", {480, 280}, {0, 200});
    kit::label(box, "Title", frame::GetLocalizedValue("SampleAd_Title"), {480, 70}, {0, 10},
               {46, palette::DeepTeal, eng::TextAnchor::MiddleCenter, true, false, true, 24});
    kit::label(box, "Pitch", frame::GetLocalizedValue("SampleAd_Pitch"), {470, 120}, {0, -90},
               {28, palette::Ink, eng::TextAnchor::MiddleCenter, false, true, true, 18});
    kit::button(box, "Play", frame::GetLocalizedValue("SampleAd_Play"), {360, 100}, {0, -260}, std::move(on_click));

    // On the heap because the timer's lambda is not mutable: it can lower the value through the
    // pointer, and copies of the lambda share one count.
    auto left = std::make_shared<float>(seconds);
    // Owned by the canvas: the countdown ends with the ad. Real time, as the
    // game's clock stands still under the ad.
    world.add_timer(kTick, true, [left, video, text = eng::Ref<eng::Text>(count), btn = close_face->object().ref()] {
        // The timer repeats after the countdown has ended, and this turns those later ticks into
        // no-ops.
        if (*left <= 0) return;
        *left -= kTick;
        eng::Text* t = text.get();
        if (*left > 0) {
            if (t) t->set_text(countdown_text(video, *left));
            return;
        }
        if (t) t->set_text("");
        if (eng::Object* b = btn.get()) b->set_active(true);
    }, canvas);
    // Without a countdown the timer's first check returns at once and would never reveal the
    // button, so it is done here.
    if (seconds <= 0) {
        count->set_text("");
        close_face->object().set_active(true);
    }
}

void SampleAd::close(eng::Engine& engine) {
    if (eng::Object* old = engine.world().find(kObjectName)) old->destroy();
}

bool SampleAd::showing(eng::Engine& engine) { return engine.world().find(kObjectName) != nullptr; }

}  // namespace device
