#include "antiaddiction/anti_addiction_kit.hpp"

#include "antiaddiction/aak_lifecycle.hpp"
#include "antiaddiction/anti_addiction_core.hpp"
#include "antiaddiction/base_dialog.hpp"
#include "antiaddiction/count_time_service.hpp"
#include "antiaddiction/kit_context.hpp"
#include "antiaddiction/user_service.hpp"
#include "engine/core/engine.hpp"
#include "engine/util/log.hpp"

namespace vxaddiction {

bool AntiAddictionKit::isinitialized(eng::Engine& engine) { return KitContext::of(engine).isinitialized; }

void AntiAddictionKit::init(eng::Engine& engine, const std::string& bundleId,
                            std::shared_ptr<IAntiAddictionCallback> protectCallBack) {
    KitContext& kit = KitContext::of(engine);
    kit.config.bundleId = bundleId;
    if (!protectCallBack) eng::log_warning("[AntiAddictionKit]AntiAddictionKit init fail, protectCallBack null");
    // A repeated call ends here and its callback is dropped, so no second lifecycle object is
    // made; the bundle id above has already been replaced.
    if (kit.isinitialized) return;
    eng::Object* o = engine.world().create(AAKLifecycle::kObjectName);
    o->add<AAKLifecycle>();
    kit.core.init(std::move(protectCallBack));
    kit.isinitialized = true;
}

void AntiAddictionKit::login(eng::Engine& engine, std::shared_ptr<ISrvLoginListener> loginListener) {
    AntiAddictionCore::getInstance(engine).login(std::move(loginListener));
}

void AntiAddictionKit::DeleteData(eng::Engine& engine) {
    UserService::clearLocalUsers(engine);
    ++KitContext::of(engine).deletions;
    AntiAddictionCore& core = AntiAddictionCore::getInstance(engine);
    // The deleted user must not be written back by the next logout. A
    // running play window still ends, now as for an unregistered player.
    const bool counting = CountTimeService::state(engine).timerStatus != e_TimerStatus::Stop;
    core.forgetUser();
    if (counting) core.currentUser = UserData("");
}

void AntiAddictionKit::checkPayLimit(eng::Engine& engine, int num, std::shared_ptr<ISrvCheckPayListener> listener) {
    AntiAddictionCore::getInstance(engine).checkPayLimit(num, std::move(listener));
}

UserData* AntiAddictionKit::getCurrentUser(eng::Engine& engine) {
    return AntiAddictionCore::getInstance(engine).getCurrentUser();
}

void AntiAddictionKit::setForeign(eng::Engine& engine, bool isForeign) {
    AntiAddictionCore::getInstance(engine).setForeign(isForeign);
}

void AntiAddictionKit::onResume(eng::Engine& engine) {
    if (isinitialized(engine)) CountTimeService::onResume(engine);
}

void AntiAddictionKit::onPause(eng::Engine& engine) {
    if (isinitialized(engine)) CountTimeService::onPause(engine);
}

std::string RegionDection::GetCurrentLocale(eng::Engine& engine) {
    eng::Bridge& bridge = engine.bridge();
    if (!bridge.has(kPluginClass) || !bridge.has(kPlayerClass)) return {};
    const eng::PluginValue activity = bridge.get_static(kPlayerClass, plugin::player::kCurrentActivity);
    return eng::plugin_string(bridge.call_static(kPluginClass, plugin::region::kAAKDeviceCurrentLocale, {activity}));
}

// init makes this object only once, so it has to outlive scene changes to keep receiving pause and
// focus events.
void AAKLifecycle::on_create() { object().set_persistent(); }

void AAKLifecycle::on_pause(bool paused) {
    isPause = paused;
    eng::log_info(std::string("[OnApplicationPause]isPause ") + flag_text(isPause) + " isFocus " + flag_text(isFocus));
}

void AAKLifecycle::on_focus(bool focused) {
    isFocus = focused;
    eng::log_info(std::string("[OnApplicationFocus]isPause ") + flag_text(isPause) + " isFocus " + flag_text(isFocus));
    if (!isPause || !AntiAddictionKit::isinitialized(engine())) return;
    if (focused)
        CountTimeService::onResume(engine());
    else
        CountTimeService::onPause(engine());
}

}  // namespace vxaddiction
