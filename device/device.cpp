/*
 * Creates the plugin classes and registers them with the engine's bridge, where callers find them
 * by class name. The two accessors keep no pointer of their own: they look the class up by name at
 * each call and cast it to its type.
 */
#include "device/device.hpp"
#include "device/ad_plugin.hpp"
#include "device/link_opener.hpp"
#include "device/region_plugin.hpp"
#include "device/share_sheet.hpp"

namespace device {

void register_device(eng::Engine& engine) {
    // The activity: "joinQQGroup" answers the setting "device.qq_group" (false).
    auto activity = std::make_shared<eng::PluginObject>(plugin::player::kActivityClass);
    // The setting is read at each call, so a change shows in the next answer; the engine is
    // captured by reference and must outlive the activity.
    activity->method(plugin::player::kJoinQQGroup, [&engine](const eng::PluginArgs&) {
        return eng::PluginValue{engine.config().get_bool("device.qq_group", false)};
    });
    auto player = std::make_shared<eng::PluginClass>(kPlayerClass);
    player->static_field(plugin::player::kCurrentActivity, activity);
    engine.bridge().register_class(player);

    engine.bridge().register_class(std::make_shared<CoreUtilsPlugin>(engine));
    auto sdk = std::make_shared<AnalyticsSdk>(engine);
    // Orders record into this same sdk object, so analytics() shows them too; a class taken from
    // another AnalyticsSdk would fill a separate list.
    engine.bridge().register_class(sdk->order_class());
    engine.bridge().register_class(sdk);
    engine.bridge().register_class(std::make_shared<ShareSheet>(engine));
    engine.bridge().register_class(std::make_shared<AdPlugin>(engine));
    engine.bridge().register_class(std::make_shared<LinkOpener>(engine));
    engine.bridge().register_class(std::make_shared<RegionPlugin>(engine));
    engine.bridge().register_class(std::make_shared<PaymentPlugin>(engine));
}

CoreUtilsPlugin* core_utils(eng::Engine& engine) {
    return dynamic_cast<CoreUtilsPlugin*>(engine.bridge().find(CoreUtilsPlugin::kClassName));
}

AnalyticsSdk* analytics(eng::Engine& engine) {
    return dynamic_cast<AnalyticsSdk*>(engine.bridge().find(AnalyticsSdk::kClassName));
}

}  // namespace device
