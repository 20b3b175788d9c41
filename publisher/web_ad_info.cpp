/*
 * Turns the publisher's ad text into a WebAdInfo, from JSON or from HTML. Both ways start from the
 * default record and overwrite only what they can read. The JSON way parses the text to a tree and
 * copies known members whose values have an accepted type, while the HTML way fills Items alone.
 */
#include "publisher/web_ad_info.hpp"

#include <regex>

#include "engine/util/codec.hpp"
#include "publisher/framework_utils.hpp"

namespace veltrix::webview {

namespace {

// A text field as the server may send it: a text, or a number written out.
void read_text(const eng::Json& json, const char* key, std::string& out) {
    auto it = json.find(key);
    if (it == json.end()) return;
    // Integers are tested before other numbers so that 30 becomes "30" through to_string and only
    // a value like 0.5 goes through format_double. A null, boolean, array or object leaves `out`
    // as it was.
    if (it->is_string())
        out = it->get<std::string>();
    else if (it->is_number_integer())
        out = std::to_string(it->get<long long>());
    else if (it->is_number())
        out = eng::format_double(it->get<double>());
}

// 0 reads as false and other numbers as true. A text such as "false" is not interpreted, so the
// flag keeps its default.
void read_flag(const eng::Json& json, const char* key, bool& out) {
    auto it = json.find(key);
    if (it == json.end()) return;
    if (it->is_boolean())
        out = it->get<bool>();
    else if (it->is_number())
        out = it->get<double>() != 0;
}

}  // namespace

WebAdInfo WebAdInfo::from_json(const eng::Json& json) {
    WebAdInfo info;
    if (!json.is_object()) return info;
    if (auto items = json.find("Items"); items != json.end() && items->is_array()) {
        for (const eng::Json& item : *items) {
            if (!item.is_object()) continue;
            AdItem each;
            // An item without a link or picture is still added, with that text empty; ParseHtml
            // drops such items instead.
            read_text(item, "Link", each.Link);
            read_text(item, "Image", each.Image);
            info.Items.push_back(std::move(each));
        }
    }
    read_text(json, "Layout", info.Layout);
    read_text(json, "cfg_show_rate", info.cfg_show_rate);
    read_text(json, "inst_interval", info.inst_interval);
    read_flag(json, "fcm", info.fcm);
    return info;
}

WebAdInfo YarrikAdMsgParser::ParseJson(std::string_view msg) {
    if (!eng::starts_with(msg, "{")) return WebAdInfo{};
    const std::optional<eng::Json> json = FrameworkUtils::JsonDeserialize(msg);
    return json ? WebAdInfo::from_json(*json) : WebAdInfo{};
}

WebAdInfo YarrikAdMsgParser::ParseHtml(std::string_view msg, std::string_view web_base) {
    static const std::regex partten("<a (.*?)>(.*?)</a>");
    static const std::regex parttenLink("href=\"(.*?)\"");
    static const std::regex parttenImgur("src=\"(.*?)\"\\s*/?>");
    std::string text;
    // Line breaks go first because "." in these patterns does not match them, so an anchor spread
    // over two lines would be missed.
    for (char c : msg)
        if (c != '\r' && c != '\n') text += c;
    WebAdInfo info;
    for (auto it = std::sregex_iterator(text.begin(), text.end(), partten); it != std::sregex_iterator(); ++it) {
        // The matches below hold iterators into these strings, so both need to be named objects
        // that outlive them.
        const std::string link_part = (*it)[1];
        const std::string image_part = (*it)[2];
        std::smatch link, image;
        std::regex_search(link_part, link, parttenLink);
        std::regex_search(image_part, image, parttenImgur);
        // A failed search leaves its match with size 0, hence the size test before group 1 is
        // read.
        const std::string href = link.size() > 1 ? link[1].str() : "";
        const std::string src = image.size() > 1 ? image[1].str() : "";
        // With web_base "B", <a href="L"><img src="/p.png"></a> gives Link "L" and Image
        // "B/p.png".
        if (!href.empty() && !src.empty()) info.Items.push_back({href, std::string(web_base) + src});
    }
    return info;
}

}  // namespace veltrix::webview
