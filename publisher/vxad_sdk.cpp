/*
 * Carries ad requests to the device plugin and turns the plugin's messages back into callbacks. A
 * show stores its success and fail actions, then calls the plugin; a later close message runs the
 * success action, a failure message the fail action, and banner messages go to bannerListener. The
 * component in use is registered in s_instance, and Instance creates one on demand.
 */
#include "publisher/vxad_sdk.hpp"

#include <utility>

#include "engine/util/log.hpp"
#include "publisher/framework_utils.hpp"

namespace veltrix {

namespace {
bool registered_here(const eng::Ref<VXADSDK>& ref, eng::Engine& engine) {
    // A registration counts only while the component is alive, belongs to this engine, and neither
    // it nor its object is being destroyed; otherwise Instance makes a new one.
    VXADSDK* live = ref.get();
    return live && &live->engine() == &engine && !live->is_destroying() && !live->object().is_destroying();
}
}  // namespace

VXADSDK& VXADSDK::Instance(eng::Engine& engine) {
    if (!registered_here(s_instance, engine)) {
        eng::Object* holder = engine.world().create(kObjectName);
        VXADSDK* made = holder->add<VXADSDK>();
        // A holder made while another one was registered has destroyed itself.
        if (!registered_here(s_instance, engine)) s_instance = eng::Ref<VXADSDK>(made);
    }
    return *s_instance.get();
}

void VXADSDK::on_create() {
    // A second component for the same engine destroys its own object and leaves before it
    // registers a message handler.
    if (registered_here(s_instance, engine()) && s_instance.get() != this) {
        object().destroy();
        return;
    }
    s_instance = eng::Ref<VXADSDK>(this);
    object().set_persistent();
    m_bInitialized = true;

    on_message("onShowSuccessCallback", [this](const std::string& s) { onShowSuccessCallback(s); });
    on_message("onShowFailedCallback", [this](const std::string& s) { onShowFailedCallback(s); });
    on_message("onADCompleteCallback", [this](const std::string& s) { onADCompleteCallback(s); });
    on_message("onADClickCallback", [this](const std::string& s) { onADClickCallback(s); });
    on_message("onADCloseCallback", [this](const std::string& s) { onADCloseCallback(s); });
    on_message("onBannerLoadedCallback", [](const std::string&) {});
    on_message("onBannerShowCallback", [this](const std::string& s) {
        if (bannerListener) bannerListener->onBannerShow(s);
    });
    on_message("onBannerCloseCallback", [this](const std::string& s) {
        if (bannerListener) bannerListener->onBannerClose(s);
    });
    on_message("onBannerErrorCallback", [this](const std::string& s) {
        if (bannerListener) bannerListener->onBannerError(s);
    });
}

void VXADSDK::on_enable() {
    if (!registered_here(s_instance, engine()) && !object().is_destroying()) s_instance = eng::Ref<VXADSDK>(this);
}

void VXADSDK::on_destroy() {
    // Only the registered component clears the reference, so a duplicate going away does not drop
    // the live one.
    if (s_instance.raw() == this) s_instance.reset();
}

void VXADSDK::call(const char* method, const eng::PluginArgs& args) {
    eng::Bridge& bridge = engine().bridge();
    // The created object is not used; creating it tests whether the plugin class is there before
    // its static method is called.
    if (!bridge.create(MGR_CLASS_NAME)) return;  // no plugin: logged by the bridge
    const eng::PluginValue instance = bridge.call_static(MGR_CLASS_NAME, plugin::kGetInstance);
    const auto* plugin = std::get_if<std::shared_ptr<eng::PluginObject>>(&instance);
    if (!plugin || !*plugin) {
        eng::log_warning(std::string("[VXADSDK] no plugin instance for ") + method);
        return;
    }
    (*plugin)->call(method, args);
}

// One pair serves all the full-screen shows, so starting another before the first has ended drops
// the first one's actions without running them.
void VXADSDK::keep(Action success, Action fail) {
    successAction = std::move(success);
    failAction = std::move(fail);
}

void VXADSDK::Initialize() { call("initialize"); }

void VXADSDK::SetBannerLayoutGravity(VXADBannerGravity gravity) {
    call("setBannerLayoutGravity", {static_cast<int>(gravity)});
}

void VXADSDK::ReportCustomEvent(const std::string& eventId, const AdEventMap& map) {
    // Stays empty when no map is given, while an empty map is still serialised as a JSON object.
    std::string parameters;
    if (map) {
        eng::Json json = eng::Json::object();
        for (const auto& [k, v] : *map) json[k] = v;
        parameters = FrameworkUtils::JsonSerialize(json, false);
    }
    call("reportCustomEvent", {eventId, parameters});
}

void VXADSDK::ShowBannerAd() { call("showBannerAd"); }
void VXADSDK::HideBannerAd() { call("hideBannerAd"); }

void VXADSDK::ShowInterstitialAd(Action success, Action fail) {
    // Stored before the call, so that a message arriving while the plugin call is still running
    // finds them.
    keep(std::move(success), std::move(fail));
    call("showInterstitialAd");
}

void VXADSDK::ShowVideoAd(Action success, Action fail) {
    keep(std::move(success), std::move(fail));
    call("showVideoAd");
}

void VXADSDK::ShowInterstitialAdWithTimeInterval(Action success, Action fail) {
    keep(std::move(success), std::move(fail));
    call("showInterstitialAdWithTimeInterval");
}

void VXADSDK::EnableDebugOutput() { call("enableDebugOutput"); }
void VXADSDK::ShowTestPanel() { call("showTestPanel"); }

void VXADSDK::onShowSuccessCallback(const std::string&) {}

void VXADSDK::onShowFailedCallback(const std::string&) {
    eng::log_info("onShowFailedCallback");
    // Taken before the call: the action may start the next show.
    Action fail = std::exchange(failAction, nullptr);
    // Dropped before fail runs, since clearing it afterwards would wipe the action of a show
    // started from inside fail.
    successAction = nullptr;
    if (fail)
        fail();
    else
        eng::log_info("onShowFailedCallback - failAction is null");
}

void VXADSDK::onADCompleteCallback(const std::string&) { eng::log_info("onADCompleteCallback"); }
void VXADSDK::onADClickCallback(const std::string&) { eng::log_info("onADClickCallback"); }

void VXADSDK::onADCloseCallback(const std::string&) {
    eng::log_info("onADCloseCallback");
    // The success action runs on close; the complete message is just logged. Emptying the pair
    // first means that a second close runs nothing and that a show started by the action keeps its
    // own pair.
    Action success = std::exchange(successAction, nullptr);
    failAction = nullptr;
    if (success) success();
}

}  // namespace veltrix
