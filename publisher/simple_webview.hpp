#pragma once
// The publisher's recommendation panel: a full-screen dialog of item
// pictures fetched from the panel JSON, each opening its link outside the
// game. A panel goes: created (invisible) -> fetching -> shown (taps wait
// 0.2 s of real time) -> closed (destroyed); or straight to closed when the
// device is offline, the fetch fails or there are no items. The close action
// runs exactly once per panel, also when the publisher switch ShowYarrikAd is
// off (then without a panel). Each opening makes its own holder object
// "VXWebviewInformation", which outlives the panel.
//
// The panel templates are "VXWebview/WebviewPanel_portrait" and
// "VXWebview/WebviewPanel_landscape" (register_webview_templates).
#include <functional>
#include <string>
#include <vector>

#include "plugin/names.hpp"
#include "engine/core/engine.hpp"
#include "engine/core/ref.hpp"
#include "engine/core/routine.hpp"
#include "engine/ui/animator.hpp"
#include "engine/ui/button.hpp"
#include "engine/ui/canvas_group.hpp"
#include "publisher/g_view_button.hpp"
#include "publisher/web_ad_info.hpp"

namespace veltrix::webview {

class SimpleWebview : public eng::Component {
public:
    using WebAdInfo = webview::WebAdInfo;
    static constexpr const char* kHolderName = "VXWebviewInformation";
    static constexpr const char* kTemplate = "VXWebview/WebviewPanel";
    static constexpr const char* kLinkOpener = plugin::link_opener::kClass;
    static constexpr float kUnlockSeconds = 0.2f;

    // The panel for this application and channel (platform: Android or iPhone).
    static SimpleWebview* ShowWebviewInformation(eng::Engine& engine, const std::string& packageName,
                                                 const std::string& channelName, eng::Platform platform,
                                                 std::function<void()> onClose);
    // Null when no panel was made (switch off: onClose has run).
    static SimpleWebview* ShowWebviewInformation(eng::Engine& engine, const std::string& url,
                                                 std::function<void()> onClose);
    static void openHPLink(eng::Engine& engine, const std::string& url);

    void ShowWebview(const std::string& url, bool landscape);
    void OnCloseButton_Clicked();
    void SetOnCloseListener(std::function<void()> action) { onCloseEvent = std::move(action); }
    bool IsLandscape() const;
    std::string GetRuntimePlatform() const;
    void OnLocalize() {}
    void TestWebviewInformation();
    // Six seconds of real time, one at a time, and nothing else: it closes nothing.
    eng::Routine selfClose();

    std::string Url;
    eng::Ref<eng::Button> CloseButton;
    eng::Ref<eng::Object> WebviewCanvas;  // carries the fade group and the animator
    eng::Ref<eng::Object> WebviewCamera;
    eng::Ref<GViewButton> ItemSample;
    eng::Ref<eng::Object> ItemContents;
    bool isClickable = false;
    std::function<void()> onCloseEvent;
    std::vector<eng::Ref<GViewButton>> viewButtons;
    int CurrentVersionCode = 0;
    bool isClicked = false;

protected:
    void on_create() override;
    void on_update(const eng::FrameTime&) override;

private:
    void BuildItems(const std::string& text);
    void OnSuccess();
    void OnFailure();
    void SetFade(float alpha);
    // Stacks the items that have their picture, top down.
    void LayoutItems();

    int m_laidOut = -1;
};

// Registers both panel templates with the engine's resources.
void register_webview_templates(eng::Engine& engine);

}  // namespace veltrix::webview
