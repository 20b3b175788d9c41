#pragma once
// Stand-ins of the phone's plugins, reached only through the engine's plugin
// bridge: the publisher's utility plugin, the engine player class that holds
// the current activity, the analytics vendor's SDK, the ad plugin, the
// link opener, the payment plugin and the anti-addiction kit's region
// plugin. Each answers from the
// settings file ("device.*") and records what the game asked of it.
#include "device/ad_plugin.hpp"
#include "device/analytics_sdk.hpp"
#include "device/core_utils_plugin.hpp"
#include "device/payment_plugin.hpp"
#include "plugin/names.hpp"
#include "device/region_plugin.hpp"
#include "engine/core/engine.hpp"

namespace device {

// The engine player class and its static "currentActivity".
inline constexpr const char* kPlayerClass = plugin::player::kClass;

void register_device(eng::Engine& engine);

// The registered stand-ins (null before register_device).
CoreUtilsPlugin* core_utils(eng::Engine& engine);
AnalyticsSdk* analytics(eng::Engine& engine);

}  // namespace device
