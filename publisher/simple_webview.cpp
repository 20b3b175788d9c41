#include "publisher/simple_webview.hpp"

#include <exception>
#include <utility>

#include "engine/core/tween.hpp"
#include "engine/ui/canvas.hpp"
#include "engine/ui/image.hpp"
#include "engine/ui/rect_transform.hpp"
#include "engine/ui/scroll_rect.hpp"
#include "engine/util/log.hpp"
#include "frame/localization_manager.hpp"
#include "frame/palette.hpp"
#include "frame/screen_kit.hpp"
#include "publisher/vx_core_utils.hpp"
#include "publisher/yarrik_ad_adc.hpp"

namespace veltrix::webview {

namespace {

// Links two components through the animator: OnSuccess turns this flag on and WebviewDialogIn
// waits for it.
constexpr const char* kCreateDialog = "createDialog";
constexpr float kItemGap = 28;

// The template's dialog animation: when the animator's "createDialog" turns
// on, the canvas fades in and the dialog settles from a little smaller, on
// real time so a paused game does not hold the panel back.
class WebviewDialogIn : public eng::Component {
public:
    eng::Ref<eng::Object> dialog;

protected:
    void on_update(const eng::FrameTime&) override {
        auto* animator = object().get<eng::Animator>();
        auto* fade = object().get<eng::CanvasGroup>();
        // Checked each frame until the flag is seen; m_played then keeps the tweens from being
        // started again on the following frames.
        if (m_played || !animator || !fade || !animator->get_bool(kCreateDialog)) return;
        m_played = true;
        eng::do_value<float>(*this, [fade] { return fade->alpha(); }, [fade](const float& a) { fade->set_alpha(a); },
                             1.0f, 0.2f)
            ->set_unscaled();
        if (eng::Object* d = dialog.get()) {
            // The scale jumps to 0.9 first, so the tween has a distance to cover; OutBack goes
            // slightly past 1 before it settles there.
            d->set_local_scale({0.9f, 0.9f, 1});
            eng::do_scale(*d, 1.0f, 0.25f)->set_ease(eng::Ease::OutBack).set_unscaled();
        }
    }

private:
    bool m_played = false;
};

// Builds the whole panel in code, then hands the parts to SimpleWebview at the end. Both
// orientations share this code and differ only in sizes and canvas match.
void build_panel(eng::Engine& engine, eng::Object& root, bool landscape) {
    namespace kit = frame::kit;
    namespace palette = frame::palette;
    const eng::Vec2 screen = landscape ? eng::Vec2{1920, 1080} : eng::Vec2{1080, 1920};
    const eng::Vec2 dialog_size = landscape ? eng::Vec2{1360, 980} : eng::Vec2{960, 1560};

    root.add<eng::RectTransform>()->stretch();
    auto* canvas = root.add<eng::Canvas>();
    canvas->set_sort_order(30000);  // above every screen of the game, below the system's own sheets
    canvas->set_reference_resolution(screen);
    canvas->set_match(landscape ? 1.0f : 0.0f);
    root.add<eng::CanvasGroup>();
    root.add<eng::Animator>();

    eng::Object* backdrop = kit::node(root, "Backdrop", {0, 0});
    backdrop->get<eng::RectTransform>()->stretch();
    backdrop->add<eng::Image>()->set_color(palette::Backdrop);  // swallows touches meant for the game

    eng::Image* dialog = kit::panel(root, "Dialog", dialog_size);
    eng::Object& box = dialog->object();
    // Offsets count from the dialog's centre, so half the height is its upper edge: 780 in
    // portrait, which puts the title band at 694.
    const float top = dialog_size.y / 2;
    kit::fill(box, "TitleBand", palette::DeepTeal, {dialog_size.x - 48, 104}, {0, top - 86});
    kit::LabelStyle title{48, palette::Cream, eng::TextAnchor::MiddleCenter, true, false, true, 28};
    kit::label(box, "Title", frame::GetLocalizedValue("Webview_Title"), {dialog_size.x - 220, 96}, {0, top - 86},
               title);

    // In portrait the list is 880 by 1320. Centred 60 below the middle, its upper edge lies at 660
    // - 60 = 600, clear of the title band, which ends at 694 - 52 = 642.
    const eng::Vec2 list_size{dialog_size.x - 80, dialog_size.y - 240};
    kit::ScrollList list = kit::scroll_list(box, "ItemView", list_size, {0, -60});

    // The item template lies outside the list, whose children go with every showing.
    eng::Object* sample = kit::node(box, "ItemSample", {static_cast<float>(GViewButton::BaseWidth), 400});
    auto* sample_rect = sample->get<eng::RectTransform>();
    // Anchor and pivot sit at the top centre, so a row's position is the distance of its upper
    // edge below the top of the content. LayoutItems relies on this when it stacks rows with
    // negative y.
    sample_rect->set_anchors({0.5f, 1}, {0.5f, 1});
    sample_rect->set_pivot({0.5f, 1});
    auto* raw = sample->add<eng::RawImage>();
    auto* button = sample->add<GViewButton>();
    button->webTexture = raw;
    // Stays hidden, as it serves only as the model whose anchors, pivot and size BuildItems copies
    // to each row.
    sample->set_active(false);

    eng::Image* close_face = kit::image(box, "CloseButton", "UI/Close", {104, 104},
                                        {dialog_size.x / 2 - 30, top - 30});
    close_face->set_raycast_target(true);
    auto* close = close_face->object().add<eng::Button>();
    close->set_target_graphic(close_face);

    auto* anim = root.add<WebviewDialogIn>();
    anim->dialog = &box;

    // The methods of SimpleWebview reach the panel's parts only through these references and test
    // them for null before use.
    auto* view = root.add<SimpleWebview>();
    view->CloseButton = close;
    view->WebviewCanvas = &root;
    view->ItemSample = button;
    view->ItemContents = &list.content->object();
    (void)engine;
}

}  // namespace

// The two suffixes must match those that ShowWebviewInformation appends to kTemplate, or
// instantiation finds no panel.
void register_webview_templates(eng::Engine& engine) {
    engine.resources().register_template(std::string(SimpleWebview::kTemplate) + "_portrait",
                                         [](eng::Engine& e, eng::Object& root) { build_panel(e, root, false); });
    engine.resources().register_template(std::string(SimpleWebview::kTemplate) + "_landscape",
                                         [](eng::Engine& e, eng::Object& root) { build_panel(e, root, true); });
}

SimpleWebview* SimpleWebview::ShowWebviewInformation(eng::Engine& engine, const std::string& packageName,
                                                     const std::string& channelName, eng::Platform platform,
                                                     std::function<void()> onClose) {
    return ShowWebviewInformation(engine, YarrikAdAdc::PanelUrl(engine, packageName, channelName, platform),
                                  std::move(onClose));
}

// onClose also runs when the panel is switched off or cannot be made, so a caller may wait for it
// in those cases too; the result is then null.
SimpleWebview* SimpleWebview::ShowWebviewInformation(eng::Engine& engine, const std::string& url,
                                                     std::function<void()> onClose) {
    if (!VXCoreUtils::GetGameConf(engine).ShowYarrikAd) {
        if (onClose) onClose();
        return nullptr;
    }
    eng::Object* holder = engine.world().create(kHolderName);
    holder->set_persistent();
    holder->set_local_position({0, 0, 0});
    const eng::Vec2 screen = engine.input().screen_size();
    // A square screen is not wider than it is high, so it gets the portrait template.
    const bool landscape = screen.y < screen.x;
    eng::Object* made = engine.resources().instantiate(
        engine, std::string(kTemplate) + (landscape ? "_landscape" : "_portrait"), holder);
    SimpleWebview* panel = made ? made->get<SimpleWebview>() : nullptr;
    if (!panel) {
        // Without its template the panel cannot show; the caller still hears the close.
        if (onClose) onClose();
        return nullptr;
    }
    // Must be set before ShowWebview, which closes the panel at once when the network is
    // unreachable and would otherwise have no callback to run.
    panel->onCloseEvent = std::move(onClose);
    panel->ShowWebview(url, landscape);
    return panel;
}

// The editor opens the address directly, while other runs go through the platform bridge. An
// exception from the bridge is logged and goes no further, so a failed link does not disturb the
// panel.
void SimpleWebview::openHPLink(eng::Engine& engine, const std::string& url) {
    if (engine.device().is_editor()) {
        engine.device().open_url(url);
        return;
    }
    try {
        engine.bridge().call_static(kLinkOpener, plugin::link_opener::kOpenHpLink, {url});
    } catch (const std::exception& e) {
        eng::log_info("[SimpleWebview] openHPLink: call method error.");
        eng::log_error(e.what());
    }
}

void SimpleWebview::on_create() {
    if (eng::Button* close = CloseButton.get()) close->set_on_click([this] { OnCloseButton_Clicked(); });
    // Keeps the panel invisible while the request is under way; WebviewDialogIn raises the alpha
    // again after a good answer.
    SetFade(0);
}

void SimpleWebview::SetFade(float alpha) {
    if (eng::Object* canvas = WebviewCanvas.get())
        if (auto* fade = canvas->get<eng::CanvasGroup>()) fade->set_alpha(alpha);
}

void SimpleWebview::ShowWebview(const std::string& url, bool) {
    viewButtons.clear();
    if (eng::Object* contents = ItemContents.get())
        for (std::size_t i = 0; i < contents->child_count(); ++i) contents->child(i)->destroy();
    // No count of rows can equal -1, so the next on_update lays the list out afresh even if
    // nothing is shown yet.
    m_laidOut = -1;
    if (engine().http().reachability() == eng::Reachability::NotReachable) {
        eng::log_error("Application NetworkReachability.NotReachable " + url + " skip loading");
        // OnCloseButton_Clicked ignores calls while this is false, so it has to be set before the
        // panel can close itself.
        isClickable = true;
        OnCloseButton_Clicked();
        return;
    }
    // The panel may be closed and gone before the answer comes.
    eng::Ref<SimpleWebview> self(this);
    YarrikAdAdc::HTTPReqJson(
        engine(), url,
        [self, url](const std::string& text) {
            if (SimpleWebview* panel = self.get()) {
                panel->Url = url;
                panel->BuildItems(text);
            }
        },
        [self, url](const std::string&) {
            if (SimpleWebview* panel = self.get()) {
                panel->Url = url;
                panel->OnFailure();
            }
        });
}

// An exception from parsing or from building a row ends in OnFailure, just like an empty list. The
// panel therefore either goes on to OnSuccess or closes.
void SimpleWebview::BuildItems(const std::string& text) {
    try {
        const WebAdInfo info = YarrikAdMsgParser::ParseJson(text);
        GViewButton* sample = ItemSample.get();
        eng::Object* contents = ItemContents.get();
        if (info.Items.empty() || !sample || !contents) {
            OnFailure();
            return;
        }
        for (const WebAdInfo::AdItem& item : info.Items) {
            eng::Object* copy = world().create("[WebBtn]" + item.Link, contents);
            // An inactive row takes no space in LayoutItems; on_update notices it once it becomes
            // active.
            copy->set_active(false);
            auto* rect = copy->add<eng::RectTransform>();
            const auto* model = sample->object().get<eng::RectTransform>();
            rect->set_anchors(model->anchor_min(), model->anchor_max());
            rect->set_pivot(model->pivot());
            rect->set_size_delta(model->size_delta());
            auto* button = copy->add<GViewButton>();
            // Assigned before HttpFetch, so the image is in place however soon the fetch answers.
            button->webTexture = copy->add<eng::RawImage>();
            button->HttpFetch(item);
            viewButtons.push_back(button);
        }
        OnSuccess();
    } catch (const std::exception& e) {
        eng::log_error(e.what());
        OnFailure();
    }
}

void SimpleWebview::OnSuccess() {
    isClickable = false;
    SetFade(0);
    if (eng::Object* canvas = WebviewCanvas.get())
        if (auto* animator = canvas->get<eng::Animator>()) animator->set_bool(kCreateDialog, true);
    // For kUnlockSeconds neither the close button nor the links react, so a tap meant for the game
    // does not hit a panel that has just appeared. Both are unlocked together.
    world().call_later(
        kUnlockSeconds,
        [this] {
            isClickable = true;
            for (const auto& ref : viewButtons)
                if (GViewButton* b = ref.get()) b->IsClickable = true;
        },
        this, true);
}

void SimpleWebview::OnFailure() {
    eng::log_error("Url is not reachable " + Url + " skip loading");
    isClickable = true;
    OnCloseButton_Clicked();
}

// isClicked is set before the action runs, so a second tap, or a close from within the action,
// returns without running it again.
void SimpleWebview::OnCloseButton_Clicked() {
    if (!isClickable || isClicked) return;
    isClicked = true;
    // Taken first: the action may open the next panel.
    if (auto action = std::exchange(onCloseEvent, nullptr)) action();
    isClickable = false;
    object().destroy();
}

bool SimpleWebview::IsLandscape() const {
    const eng::Vec2 screen = engine().input().screen_size();
    return screen.y < screen.x;
}

std::string SimpleWebview::GetRuntimePlatform() const {
    // Everything but Android is reported as "ios", desktop included.
    return engine().device().platform() == eng::Platform::Android ? "android" : "ios";
}

void SimpleWebview::TestWebviewInformation() {
    ShowWebviewInformation(engine(), YarrikAdAdc::WebBase(engine()) + "/ads/?p=ios&b=com.android.test&f=json&v=2&c=yarrik8",
                           [] {});
}

eng::Routine SimpleWebview::selfClose() {
    for (int i = 0; i < 6; ++i) co_await eng::wait_real_seconds(1);
}

// Compares the number of active rows with the number last laid out, so positions are recomputed
// only when that number changes.
void SimpleWebview::on_update(const eng::FrameTime&) {
    int shown = 0;
    for (const auto& ref : viewButtons)
        if (GViewButton* b = ref.get(); b && b->object().active_self()) ++shown;
    if (shown != m_laidOut) LayoutItems();
}

// Stacks the active rows with a gap before, between and after them. For heights 400 and 300 the
// first row goes to -28, the second to -(28 + 400 + 28) = -456, and the content becomes 456 + 300
// + 28 = 784 high.
void SimpleWebview::LayoutItems() {
    eng::Object* contents = ItemContents.get();
    // Returns without touching m_laidOut, so the next frame tries again.
    if (!contents) return;
    float y = kItemGap;
    int shown = 0;
    for (const auto& ref : viewButtons) {
        GViewButton* b = ref.get();
        if (!b || !b->object().active_self()) continue;
        auto* rect = b->object().get<eng::RectTransform>();
        rect->set_anchored_position({0, -y});
        y += rect->size_delta().y + kItemGap;
        ++shown;
    }
    auto* content_rect = contents->get<eng::RectTransform>();
    content_rect->set_size_delta({content_rect->size_delta().x, y});
    m_laidOut = shown;
}

}  // namespace veltrix::webview
