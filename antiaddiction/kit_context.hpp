#pragma once
// Everything the kit keeps while the game runs, in one object per engine
// (an engine service), so each run, and each test, starts with a fresh kit.
// The kit's static API reaches it through KitContext::of(engine).
#include "antiaddiction/anti_addiction_core.hpp"
#include "antiaddiction/common_config.hpp"
#include "antiaddiction/count_time_service.hpp"
#include "antiaddiction/shared_preferences.hpp"
#include "engine/core/ref.hpp"

namespace eng {
class Engine;
}

namespace vxaddiction {

class AAKRoot;
class LimitTipDialog;
class RealNameDialog;
class SharedPreferencesQuitListener;

class KitContext {
public:
    explicit KitContext(eng::Engine& engine) : core(engine), m_engine(engine) {}
    KitContext(const KitContext&) = delete;
    KitContext& operator=(const KitContext&) = delete;

    static KitContext& of(eng::Engine& engine);
    eng::Engine& engine() const { return m_engine; }

    CommonConfig config;
    SharedPreferencesState store;
    AntiAddictionCore core;
    // The live kit canvas, the notice and the real-name form last opened.
    eng::Ref<AAKRoot> root;
    eng::Ref<LimitTipDialog> limitTipDialogWeakReference;
    eng::Ref<RealNameDialog> realNameAndPhoneDialogWeakReference;
    eng::Ref<SharedPreferencesQuitListener> quitListener;
    CountTimeState countTime;
    bool inGameplay = false;
    bool isinitialized = false;
    // Counts DeleteData calls: an answer to a request sent before the last
    // one belongs to deleted data and is dropped.
    int deletions = 0;
    // Makes the names of the kit's dialog objects unique.
    int next_instance_id = 1;

private:
    eng::Engine& m_engine;
};

}  // namespace vxaddiction
