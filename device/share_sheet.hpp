#pragma once
// Stand-in of the phone's share sheet (plugin class "device.ShareSheet",
// static "share"(text, image_path)). Every share is recorded. When the
// picture file exists, the desktop keeps the share in the data folder's
// "shares/" as share_<n>.png with share_<n>.txt beside it (n counts up from
// 1, never overwriting) and says so on screen for a few seconds; without a
// picture (headless runs) the share is only recorded.
#include <filesystem>
#include <string>
#include <vector>

#include "plugin/names.hpp"
#include "engine/core/bridge.hpp"
#include "engine/core/engine.hpp"

namespace device {

class ShareSheet : public eng::PluginClass {
public:
    static constexpr const char* kClassName = plugin::share_sheet::kClass;
    static constexpr const char* kFolder = "shares";
    static constexpr const char* kNoticeName = "ShareSheet_Notice";
    static constexpr float kNoticeSeconds = 3;

    struct Share {
        std::string text, image_path;
        std::filesystem::path saved_image, saved_text;  // empty when only recorded
    };

    explicit ShareSheet(eng::Engine& engine);
    // The registered stand-in, or null.
    static ShareSheet* of(eng::Engine& engine);

    const std::vector<Share>& shares() const { return m_shares; }
    std::filesystem::path folder() const;
    // What the sheet does with a share (the utility plugin's share dialog comes here too).
    void share(std::string text, std::string image_path);

private:
    void show_notice(const std::string& text);

    eng::Engine& m_engine;
    std::vector<Share> m_shares;
};

}  // namespace device
