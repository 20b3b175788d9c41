/*
 * Boots the publisher services once per world, then runs a chain of delayed steps. on_create
 * schedules fcm, fcm starts the kit and calls Login, and only a successful login starts
 * TryRateStars, which counts the launch and picks a prompt. Callbacks that may outlive the
 * component hold it through a Ref and do nothing once it is gone. The current instance and the
 * launch count are static, so they are not tied to one component's life.
 */
#include "publisher/yarrik_rec.hpp"

#include "engine/core/engine.hpp"
#include "engine/core/state_home.hpp"
#include "engine/util/log.hpp"
#include "frame/save_data.hpp"
#include "publisher/game_ad_manager.hpp"
#include "publisher/simple_webview.hpp"
#include "publisher/veltrix_app_rate.hpp"
#include "publisher/veltrix_system.hpp"
#include "publisher/veltrix_tracker_mgr.hpp"
#include "publisher/vx_app_state.hpp"
#include "publisher/vx_core_utils.hpp"
#include "publisher/x_player_prefs.hpp"

namespace veltrix {

namespace {
// Hands reset to the engine's state home, since the static launch count does not go away with the
// component.
const eng::StateHome::Entry kForgetLaunches{&YarrikRec::reset};

// The kit holds its host by a shared handle; the component stays the world's.
class KitHost : public vxaddiction::AntiAddictionKit::IAntiAddictionCallback {
public:
    // fcm gives the kit a shared handle to this small forwarder, so the kit never owns or deletes
    // the component itself.
    explicit KitHost(YarrikRec* rec) : m_rec(rec) {}
    void onAntiAddictionResult(int resultCode, const std::string& msg) override {
        if (YarrikRec* r = m_rec.get()) r->onAntiAddictionResult(resultCode, msg);
    }
    void onQuitGameProcess() override {
        if (YarrikRec* r = m_rec.get()) r->onQuitGameProcess();
    }

private:
    eng::Ref<YarrikRec> m_rec;
};
}  // namespace

YarrikRec* YarrikRec::Instance(eng::Engine& engine) {
    YarrikRec* live = _rec.get();
    // The static reference may belong to another engine or to an object already being destroyed;
    // in either case the world is searched again.
    if (live && &live->engine() == &engine && !live->object().is_destroying()) return live;
    _rec = engine.world().find_component<YarrikRec>();
    if (!_rec) eng::log_error("YarrikRecis nothing");
    return _rec.get();
}

void YarrikRec::on_create() {
    // A duplicate must leave before any service is started, or the boot below would run twice.
    if (Instance(engine()) != this) {
        object().destroy();
        return;
    }
    object().set_persistent();
    eng::Engine& e = engine();
    VeltrixSystem::InitAllSystem(e);
    XPlayerPrefs::Init(e);
    VeltrixAppRate::Init(e);
    auto& appState = PersistentSingleton<VXAppState>::Instance(e);
    appState.Initialize();
    appState.BindEvent_OnGameIsFocused([self = eng::Ref<YarrikRec>(this)] {
        if (YarrikRec* rec = self.get()) rec->OnGameRefocused();
    }, kRefocusEvent);
    PersistentSingleton<GameAdManager>::Instance(e).Init();
    // invoke finds its target by message name, so the handler is registered before the call is
    // scheduled.
    on_message("fcm", [this] { fcm(); });
    invoke("fcm", kKitDelay);
}

void YarrikRec::fcm() {
    // With the switch off there is no login either, and so no launch is counted and no prompt
    // appears.
    if (!VXCoreUtils::GetGameConf(engine()).ShowFcm) return;
    m_kit->init(engine(), GameConsts::BUNDLE_ID(engine()), std::make_shared<KitHost>(this));
    Login();
}

void YarrikRec::Login() {
    m_kit->login(
        engine(),
        [self = eng::Ref<YarrikRec>(this)] {
            if (YarrikRec* rec = self.get()) rec->start_routine(rec->TryRateStars());
        },
        [](const std::string&) { eng::log_warning("登陆失败"); });
}

eng::Routine YarrikRec::TryRateStars() {
    eng::Engine& e = engine();
    // Checked before the count is touched, so an offline launch does not use up one of the
    // numbered prompts.
    if (e.http().reachability() == eng::Reachability::NotReachable) co_return;
    co_await eng::wait_seconds(2);
    // A stored 2 gives 3 and opens the panel; a stored 5 or 6 gives 6 or 7 and asks for a rating.
    int n = XPlayerPrefs::GetInt(e, kLaunchKey, 0) + 1;
    app_start_times = n;
    if (n >= 3) {
        if (n == 6 || n == 7)
            VeltrixAppRate::ShowRateApp(e);
        else
            ShowYarrikAd(e);
    }
    // The cap comes after the choice and applies to the stored value: from a stored 100, n is 101,
    // the panel still opens, and 100 is written back.
    if (n > kMaxLaunches) n = kMaxLaunches;
    XPlayerPrefs::SetInt(e, kLaunchKey, n);
    XPlayerPrefs::Save(e);
    eng::log_info("app start times" + std::to_string(n));
}

void YarrikRec::ShowYarrikAd(eng::Engine& engine) {
    if (!VXCoreUtils::GetGameConf(engine).ShowYarrikAd) return;
    webview::SimpleWebview::ShowWebviewInformation(
        engine, GameConsts::BUNDLE_ID(engine), PersistentSingleton<VeltrixTrackerMgr>::Instance(engine).GetChannelID(),
        engine.device().platform(), [] {});
}

// The first return is only counted. The second, outside the editor, sets isShownAd, which keeps
// later returns from entering the branch again.
void YarrikRec::OnGameRefocused() {
    ++count;
    if (count >= 2 && !isShownAd && !engine().device().is_editor()) {
        eng::log_info("OnGameRefocused");
        isShownAd = true;
    }
}

void YarrikRec::DeleteAllRealName() { m_kit->DeleteData(engine()); }

void YarrikRec::ShowBanner() { PersistentSingleton<GameAdManager>::Instance(engine()).ShowBanner(); }

void YarrikRec::QuitGame() { VXCoreUtils::ExecApplicationQuit(engine()); }

// Result codes are not used here; the start-up follows the login through the callbacks given in
// Login.
void YarrikRec::onAntiAddictionResult(int, const std::string&) {}

void YarrikRec::onQuitGameProcess() {
    // The phone ends the process at once: what the player earned since the
    // last scene change must be on disk first.
    if (!frame::SaveData::GetSaveFilePath().empty()) frame::SaveData::Instance().Save();
    // Set calls alone change only the store in memory, so it is saved before the quit, like the
    // game record above.
    XPlayerPrefs::Save(engine());
    VXCoreUtils::ExecApplicationQuit(engine());
}

}  // namespace veltrix
