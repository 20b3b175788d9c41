#pragma once
// The publisher's services framework: singleton bases, the preference store,
// device utilities and publisher switches, the event bus with the app state
// and game pause, the analytics trackers, and ads (the facade GameAdManager
// over the ad manager and its templates), and the publisher's web services
// (ad info, recommendation panel).
//
// The framework's process-wide state (preference store, event bus, game
// pause, ad configuration) lives in the engine's state home
// (engine/core/state_home.hpp): every new engine starts it clean. The
// managers themselves (PersistentSingleton) live on persistent objects of
// that engine's world.
#include "engine/core/engine.hpp"
#include "publisher/addon_broadcast.hpp"
#include "publisher/framework_utils.hpp"
#include "publisher/game_ad_manager.hpp"
#include "publisher/game_event_mgr.hpp"
#include "publisher/game_iap_manager.hpp"
#include "publisher/local_position_printer.hpp"
#include "publisher/game_events.hpp"
#include "publisher/persistent_singleton.hpp"
#include "publisher/serializable_dictionary.hpp"
#include "publisher/scene_ads.hpp"
#include "publisher/simple_webview.hpp"
#include "publisher/singleton.hpp"
#include "publisher/sound_pause_components.hpp"
#include "publisher/veltrix_ad_mgr.hpp"
#include "publisher/veltrix_payment_android_mgr.hpp"
#include "publisher/veltrix_payment_mgr.hpp"
#include "publisher/veltrix_payment_pc_stub_mgr.hpp"
#include "publisher/veltrix_system.hpp"
#include "publisher/veltrix_tracker_mgr.hpp"
#include "publisher/veltrix_tracker_td.hpp"
#include "publisher/veltrix_tracker_template.hpp"
#include "publisher/veltrix_tracker_tenjin.hpp"
#include "publisher/vx_app_state.hpp"
#include "publisher/vx_core_utils.hpp"
#include "publisher/x_player_prefs.hpp"
#include "publisher/web_ad_info.hpp"
#include "publisher/x_player_prefs_app_listener.hpp"
#include "publisher/yarrik_ad_adc.hpp"
#include "publisher/yarrik_rec.hpp"

namespace veltrix {

// Registers the framework's templates (the recommendation panel's).
void register_publisher(eng::Engine& engine);

}  // namespace veltrix
