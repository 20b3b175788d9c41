#pragma once
// The kit canvas and its dialog templates: layout, pictures, colours and
// the texts that belong to the templates themselves. Parts are found by the
// names given here ("Panel/bt_tip_confirm"...).
namespace eng {
class Resources;
}

namespace vxaddiction {

inline constexpr const char* kLimitTipDialogTemplate = "AAKCanvas/LimitTipDialog";
inline constexpr const char* kRealNameDialogTemplate = "AAKCanvas/RealNameDialog";
inline constexpr const char* kAlertDialogTemplate = "AAKCanvas/AlertDialog";
inline constexpr const char* kToastViewTemplate = "AAKCanvas/ToastView";

// Registers "AAKCanvas" and the four dialog templates (once).
void register_aak_templates(eng::Resources& resources);

}  // namespace vxaddiction
