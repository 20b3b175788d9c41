#include "publisher/web_ad_info.hpp"

#include <cctype>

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
    // Text from a server that does not read is an empty record, never a throw.
    try {
        const std::optional<eng::Json> json = FrameworkUtils::JsonDeserialize(msg);
        return json ? WebAdInfo::from_json(*json) : WebAdInfo{};
    } catch (const JsonReadError&) {
        return WebAdInfo{};
    }
}

// The anchors of a page, read by hand rather than with a backtracking regular
// expression, whose recursion a long anchor turned into a stack overflow. Each
// rule below matches what the three patterns of the panel's page format say:
//   anchor  <a (link)>(imgur)</a>   both parts as short as they can be
//   link    href="(value)"          the first quoted href value
//   imgur   src="(value)"\s*/?>     the value runs to the first quote that
//                                  closes the tag (a quote, blanks, a slash, >)
namespace {

std::string_view href_value(std::string_view part) {
    const std::string_view mark = "href=\"";
    const auto at = part.find(mark);
    if (at == std::string_view::npos) return {};
    const auto from = at + mark.size();
    const auto close = part.find('"', from);
    return close == std::string_view::npos ? std::string_view{} : part.substr(from, close - from);
}

bool closes_tag(std::string_view rest) {
    std::size_t i = 0;
    while (i < rest.size() && std::isspace(static_cast<unsigned char>(rest[i]))) ++i;
    if (i < rest.size() && rest[i] == '/') ++i;
    return i < rest.size() && rest[i] == '>';
}

// Only the first src=" can match: a closing quote after a later one would
// follow the first too. One pass, so a long anchor costs its length.
std::string_view src_value(std::string_view part) {
    const std::string_view mark = "src=\"";
    const auto at = part.find(mark);
    if (at == std::string_view::npos) return {};
    const auto from = at + mark.size();
    for (auto q = part.find('"', from); q != std::string_view::npos; q = part.find('"', q + 1))
        if (closes_tag(part.substr(q + 1))) return part.substr(from, q - from);
    return {};
}

}  // namespace

WebAdInfo YarrikAdMsgParser::ParseHtml(std::string_view msg, std::string_view web_base) {
    std::string text;
    text.reserve(msg.size());
    for (char c : msg)
        if (c != '\r' && c != '\n') text += c;
    const std::string_view page = text;
    WebAdInfo info;
    std::size_t from = 0;
    while (true) {
        const auto open = page.find("<a ", from);
        if (open == std::string_view::npos) break;
        // The shortest link part is the one ending at the first '>' that still
        // leaves a closing "</a>" after it; the content ends at that "</a>".
        const auto gt = page.find('>', open + 3);
        const auto end = gt == std::string_view::npos ? gt : page.find("</a>", gt + 1);
        if (end == std::string_view::npos) break;
        const std::string_view href = href_value(page.substr(open + 3, gt - open - 3));
        const std::string_view src = src_value(page.substr(gt + 1, end - gt - 1));
        if (!href.empty() && !src.empty())
            info.Items.push_back({std::string(href), std::string(web_base) + std::string(src)});
        from = end + 4;
    }
    return info;
}

}  // namespace veltrix::webview
