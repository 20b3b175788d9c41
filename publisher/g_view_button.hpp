#pragma once
// One item picture of the recommendation panel. It stays hidden until its
// picture arrives, is drawn 800 wide, and opens its link outside the game on
// a tap: at most one accepted tap per 0.5 s of game time, only while the
// panel lets it, and only for links of the known schemes (http, https, the
// two stores' and the chat app's).
#include <string>
#include <string_view>

#include "engine/core/ref.hpp"
#include "engine/ui/raw_image.hpp"
#include "engine/ui/touch_receiver.hpp"
#include "publisher/web_ad_info.hpp"
#include "publisher/yarrik_ad_adc.hpp"

namespace veltrix::webview {

class GViewButton : public eng::TouchReceiver {
public:
    static constexpr int BaseWidth = 800;
    inline static float invertTime = 0.5f;

    GViewButton() { set_touch_events(eng::kTouchClick); }

    // Sizes the picture 800 wide (height in proportion, rounded down) and keeps the link.
    void SetWebData(WebTexture texture, const std::string& clickUrl);
    // Starts the picture's download; the button shows itself when it arrives.
    void HttpFetch(const WebAdInfo::AdItem& item);
    // The tap (also what a touch does).
    void OnPointerClick();

    // Whether a link may leave the game (the scheme, in any case).
    static bool IsOpenableLink(std::string_view link);

    eng::Ref<eng::RawImage> webTexture;
    std::string pUrl;
    std::string textureUrl;
    bool IsClickable = false;
    float lastTime = 0;

protected:
    void on_touch_click(const eng::TouchEvent&) override { OnPointerClick(); }
};

}  // namespace veltrix::webview
