#pragma once
// Picks the ad template of each kind and starts them. In the editor, or
// without the packed configuration, every kind gets the PC stub; otherwise a
// kind whose Android platform is the publisher's SDK gets the device
// template. Templates are components of the manager's object, one per class,
// so kinds that choose the same class share it.
#include <optional>

#include "engine/core/ref.hpp"
#include "publisher/persistent_singleton.hpp"
#include "publisher/scriptable_vxad_config.hpp"
#include "publisher/veltrix_ad_template.hpp"

namespace veltrix {

class VeltrixAdMgr : public PersistentSingleton<VeltrixAdMgr> {
public:
    static constexpr const char* kObjectName = "VeltrixAdMgr";

    // Once; later calls return at once.
    void Init();
    VeltrixAdTemplate& GetBannerPlugin();
    VeltrixAdTemplate& GetInstPlugin();
    VeltrixAdTemplate& GetRewardPlugin();

    // Loaded on first use and kept (null when not packed).
    static const ScriptableVXADConfig* GetConfig(eng::Engine& engine);
    static bool IsModernModels() { return false; }
    // Forgets the loaded configuration (a new engine loads afresh).
    static void reset();

    // A template of the caller's own for one kind, in place of the chosen
    // one while it lives (tests: a network that has no video).
    enum class Kind { Banner, Inst, Reward };
    void OverrideTemplate(Kind kind, VeltrixAdTemplate* chosen);

    bool isInit = false;

private:
    VeltrixAdTemplate& Choose(Kind kind, E_AndroidAdPlatform ScriptableVXADConfig::*platform,
                              eng::Ref<VeltrixAdTemplate>& slot);
    template <class T>
    T& GetAdComponent();

    eng::Ref<VeltrixAdTemplate> bannerAdTemplateTemplate;
    eng::Ref<VeltrixAdTemplate> instAdTemplateTemplate;
    eng::Ref<VeltrixAdTemplate> rewardAdTemplate;
    eng::Ref<VeltrixAdTemplate> m_overrides[3];

    struct ConfigState {
        bool loaded = false;
        std::optional<ScriptableVXADConfig> config;
    };
    static ConfigState& mScriptableVXADConfig();
};

}  // namespace veltrix
