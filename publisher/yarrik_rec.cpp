#include "publisher/yarrik_rec.hpp"

#include "engine/core/engine.hpp"
#include "engine/util/log.hpp"
#include "publisher/game_ad_manager.hpp"
#include "publisher/veltrix_system.hpp"
#include "publisher/vx_app_state.hpp"
#include "publisher/x_player_prefs.hpp"

namespace veltrix {

YarrikRec* YarrikRec::Instance(eng::Engine& engine) {
    YarrikRec* live = _rec.get();
    if (live && &live->engine() == &engine && !live->object().is_destroying()) return live;
    _rec = engine.world().find_component<YarrikRec>();
    if (!_rec) eng::log_error("YarrikRecis nothing");
    return _rec.get();
}

void YarrikRec::on_create() {
    if (Instance(engine()) != this) {
        object().destroy();
        return;
    }
    object().set_persistent();
    eng::Engine& e = engine();
    VeltrixSystem::InitAllSystem(e);
    XPlayerPrefs::Init(e);
    auto& appState = PersistentSingleton<VXAppState>::Instance(e);
    appState.Initialize();
    appState.BindEvent_OnGameIsFocused([self = eng::Ref<YarrikRec>(this)] {
        if (YarrikRec* rec = self.get()) rec->OnGameRefocused();
    }, kRefocusEvent);
    PersistentSingleton<GameAdManager>::Instance(e).Init();
}

void YarrikRec::OnGameRefocused() {
    ++count;
    if (count >= 2 && !isShownAd && !engine().device().is_editor()) {
        eng::log_info("OnGameRefocused");
        isShownAd = true;
    }
}

}  // namespace veltrix
