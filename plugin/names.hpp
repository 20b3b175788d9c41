#pragma once
// The plugin classes and methods the game calls through the bridge, named
// once for both sides: the callers in the game's folders and our stand-ins
// in device/. Names only: callers still reach a stand-in through the bridge alone.

namespace plugin {

// The engine's player class and its activity.
namespace player {
inline constexpr const char* kClass = "eng.Player";
inline constexpr const char* kCurrentActivity = "currentActivity";  // static field
inline constexpr const char* kActivityClass = "eng.PlayerActivity";
inline constexpr const char* kJoinQQGroup = "joinQQGroup";  // activity method
}  // namespace player

// The publisher's utility plugin: static methods, synchronous answers.
namespace core_utils {
inline constexpr const char* kClass = "com.corvex.vxjniutils.vxcoreutils.VXCoreUtils";
inline constexpr const char* kShowAlertDialog = "showAlertDialog";
inline constexpr const char* kOpenShareDialog = "openShareDialog";
inline constexpr const char* kReadTextFileFromAssets = "readTextFileFromAssets";
inline constexpr const char* kEncodeBase64 = "encodeBase64";
inline constexpr const char* kDecodeBase64 = "decodeBase64";
inline constexpr const char* kGetDeviceCRC = "getDeviceCRC";
inline constexpr const char* kGetAppName = "getAppName";
inline constexpr const char* kGetAppVersion = "getAppVersion";
inline constexpr const char* kIsDebugVersion = "isDebugVersion";
inline constexpr const char* kBroadcastCommand = "broadcastCommand";
inline constexpr const char* kExecApplicationQuit = "execApplicationQuit";
inline constexpr const char* kIsAppOnDevice = "isAppOnDevice";
}  // namespace core_utils

// The publisher's link opener.
namespace link_opener {
inline constexpr const char* kClass = "com.corvex.veltrix_payment_java.Elysium";
inline constexpr const char* kOpenHpLink = "OpenHpLink";
}  // namespace link_opener

// The phone's share sheet.
namespace share_sheet {
inline constexpr const char* kClass = "device.ShareSheet";
inline constexpr const char* kShare = "share";  // (text, image_path)
}  // namespace share_sheet

// The anti-addiction kit's region plugin.
namespace region {
inline constexpr const char* kClass = "com.aak.regionplugin.AAKRegionDetection";
inline constexpr const char* kAAKDeviceCurrentLocale = "AAKDeviceCurrentLocale";  // (activity)
}  // namespace region

// The publisher's store, ad and analytics plugins (their methods are
// called by name from the caller's own tables).
namespace payment {
inline constexpr const char* kClass = "com.corvex.veltrix_payment_java.VeltrixPaymentBridge";
}
namespace ad {
inline constexpr const char* kClass = "com.corvex.vxadsdk.VXADSdkManager";
}
namespace analytics {
inline constexpr const char* kClass = "com.analytics.vendor.AnalyticsSDK";
inline constexpr const char* kOrderClass = "com.analytics.vendor.Order";
}  // namespace analytics

// Asks a plugin class or object for its one instance.
inline constexpr const char* kGetInstance = "GetInstance";

}  // namespace plugin
