#include "publisher/g_view_button.hpp"

#include <exception>

#include "engine/core/engine.hpp"
#include "engine/ui/rect_transform.hpp"
#include "engine/util/codec.hpp"
#include "engine/util/log.hpp"
#include "publisher/simple_webview.hpp"

namespace veltrix::webview {

bool GViewButton::IsOpenableLink(std::string_view link) {
    // Schemes have no case ("HTTPS://" is https), and a scheme alone leads nowhere.
    const std::string lower = eng::to_lower_ascii(link);
    for (std::string_view scheme : {"http://", "https://", "market://", "itms-apps://", "itms://", "weixin://"})
        if (lower.size() > scheme.size() && eng::starts_with(lower, scheme)) return true;
    return false;
}

void GViewButton::SetWebData(WebTexture texture, const std::string& clickUrl) {
    eng::RawImage* raw = webTexture.get();
    // The width check also guards the division below.
    if (!raw || texture.width <= 0) return;
    // Multiplies before dividing to keep precision: 640 x 359 gives 359 * 800 / 640 = 448.
    const int height = texture.height * BaseWidth / texture.width;
    if (auto* rect = object().get<eng::RectTransform>())
        rect->set_size_delta({static_cast<float>(BaseWidth), static_cast<float>(height)});
    raw->set_texture(std::move(texture.bytes), texture.width, texture.height);
    pUrl = clickUrl;
}

void GViewButton::HttpFetch(const WebAdInfo::AdItem& item) {
    textureUrl = item.Image;
    YarrikAdAdc::HTTPFetchTexture(
        engine(), &object(), item.Image,
        [link = item.Link](const eng::Ref<eng::Object>& parent, WebTexture texture) {
            // The panel may have closed while the picture was on its way.
            eng::Object* holder = parent.get();
            if (!holder || holder->is_destroying()) return;
            try {
                holder->set_active(true);
                if (auto* button = holder->get<GViewButton>()) button->SetWebData(std::move(texture), link);
            } catch (const std::exception&) {
            }
        },
        [](const std::string&) {});
}

void GViewButton::OnPointerClick() {
    const float now = static_cast<float>(engine().time().time);
    // A tap exactly 0.5 s after the last counts. The time is taken before the link is checked, so
    // a tap refused below also starts the wait.
    if (now - lastTime < invertTime) return;
    lastTime = now;
    if (pUrl.empty() || !IsClickable) {
        eng::log_info("Open http Url OnPointerClick, args:pUrl->" + pUrl +
                      ", IsClickable->" + (IsClickable ? "True" : "False"));
        return;
    }
    if (IsOpenableLink(pUrl)) SimpleWebview::openHPLink(engine(), pUrl);
}

}  // namespace veltrix::webview
