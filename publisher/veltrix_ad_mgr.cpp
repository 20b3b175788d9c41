/*
 * Decides which ad template serves banners, interstitials and rewarded videos, and starts the
 * three choices. The public getters all go through Choose, which tries an override first, then the
 * editor's stub, then the loaded configuration. That configuration sits in one static state shared
 * by all managers until reset() clears it.
 */
#include "publisher/veltrix_ad_mgr.hpp"

#include "engine/core/state_home.hpp"

#include "engine/util/log.hpp"
#include "publisher/veltrix_ad_pc_stub.hpp"
#include "publisher/veltrix_vxad_sdk_android.hpp"

namespace veltrix {

VeltrixAdMgr::ConfigState& VeltrixAdMgr::mScriptableVXADConfig() {
    static ConfigState state;
    return state;
}

void VeltrixAdMgr::reset() { mScriptableVXADConfig() = ConfigState{}; }
const eng::StateHome::Entry kForgetAdConfig{&VeltrixAdMgr::reset};

// The pointer leads into the static state, so it must not be kept across reset().
const ScriptableVXADConfig* VeltrixAdMgr::GetConfig(eng::Engine& engine) {
    ConfigState& s = mScriptableVXADConfig();
    if (!s.loaded) {
        // Set before loading, so a missing configuration is looked for once and not again on every
        // call.
        s.loaded = true;
        s.config = ScriptableVXADConfig::Load(engine);
        if (s.config) s.config->LoadConfigureJson(engine);
    }
    return s.config ? &*s.config : nullptr;
}

void VeltrixAdMgr::Init() {
    if (isInit) return;
    isInit = true;
    object().set_name(kObjectName);
    // Kinds that share a template call its Init once each: with the stub chosen for all three, it
    // runs three times on one object.
    for (auto get : {&VeltrixAdMgr::GetBannerPlugin, &VeltrixAdMgr::GetInstPlugin, &VeltrixAdMgr::GetRewardPlugin})
        (this->*get)().Init();
    eng::log_info("[VeltrixAdMgr] ad test mode: off");
    eng::log_info("[VeltrixAdMgr] ad log output: off");
}

// Looking before adding keeps one component per class on this object, so state held in a template
// is common to the kinds using it.
template <class T>
T& VeltrixAdMgr::GetAdComponent() {
    if (T* found = object().get<T>()) return *found;
    return *object().add<T>();
}

void VeltrixAdMgr::OverrideTemplate(Kind kind, VeltrixAdTemplate* chosen) {
    m_overrides[static_cast<int>(kind)] = chosen;
}

VeltrixAdTemplate& VeltrixAdMgr::Choose(Kind kind, E_AndroidAdPlatform ScriptableVXADConfig::*platform,
                                        eng::Ref<VeltrixAdTemplate>& slot) {
    // The choice is made afresh on each call, so an override takes effect at the next getter call
    // and ends once its template is gone.
    VeltrixAdTemplate* chosen = nullptr;
    if (VeltrixAdTemplate* own = m_overrides[static_cast<int>(kind)].get()) {
        chosen = own;
    } else if (engine().device().is_editor()) {
        chosen = &GetAdComponent<VeltrixAdPCStub>();
    } else if (const ScriptableVXADConfig* config = GetConfig(engine()); !config) {
        eng::log_warning("Ad config ScriptableVXADConfig not found");
        chosen = &GetAdComponent<VeltrixAdPCStub>();
    } else if (config->*platform == E_AndroidAdPlatform::VXADSDK) {
        chosen = &GetAdComponent<VeltrixVXADSDKAndroid>();
    } else {
        chosen = &GetAdComponent<VeltrixAdPCStub>();
    }
    slot = eng::Ref<VeltrixAdTemplate>(chosen);
    return *chosen;
}

VeltrixAdTemplate& VeltrixAdMgr::GetBannerPlugin() {
    return Choose(Kind::Banner, &ScriptableVXADConfig::AndroidBannerPlatform, bannerAdTemplateTemplate);
}
VeltrixAdTemplate& VeltrixAdMgr::GetInstPlugin() {
    return Choose(Kind::Inst, &ScriptableVXADConfig::AndroidInstPlatform, instAdTemplateTemplate);
}
VeltrixAdTemplate& VeltrixAdMgr::GetRewardPlugin() {
    return Choose(Kind::Reward, &ScriptableVXADConfig::AndroidVideoPlatform, rewardAdTemplate);
}

}  // namespace veltrix
