#pragma once
// The publisher's ad info: recommended items (a link and a picture each) and
// the remote switches of the ad facade. JSON member names are the field
// names. Reading is lenient, as the publisher's server is: a text field may
// come as a number, null entries and unknown keys are skipped, a missing
// field keeps its default.
#include <string>
#include <string_view>
#include <vector>

#include "engine/util/json.hpp"

namespace veltrix::webview {

struct WebAdInfo {
    struct AdItem {
        std::string Link;   // opened on a tap
        std::string Image;  // the item's picture
    };
    std::vector<AdItem> Items;
    std::string Layout = "layout_normal";  // carried; the panel follows the screen instead
    std::string cfg_show_rate = "0";
    std::string inst_interval = "0";
    bool fcm = true;

    static WebAdInfo from_json(const eng::Json& json);
};

class YarrikAdMsgParser {
public:
    // The record of a text that starts with "{" (a broken one throws
    // JsonReadError); any other text gives the default record.
    static WebAdInfo ParseJson(std::string_view msg);
    // Anchors around pictures: <a href="LINK"><img src="/PATH"></a>. The
    // picture's address is `web_base` (scheme and host) followed by its src.
    static WebAdInfo ParseHtml(std::string_view msg, std::string_view web_base);
};

}  // namespace veltrix::webview
