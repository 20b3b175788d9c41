/*
 * Translates between fault words and Fault values, and applies to a body the faults that alter its
 * text. Both directions read kNames, which keeps each word paired with its fault.
 */
#include "server/fault.hpp"

#include <algorithm>
#include <array>
#include <utility>

namespace server {

namespace {

// A Fault without a row here cannot be parsed and is named "?"; a new row also needs the count
// raised.
constexpr std::array<std::pair<Fault, const char*>, 11> kNames{{
    {Fault::NotFound, "404"},
    {Fault::ServerError, "500"},
    {Fault::Stall, "stall"},
    {Fault::Drop, "drop"},
    {Fault::Empty, "empty"},
    {Fault::Bom, "bom"},
    {Fault::Crlf, "crlf"},
    {Fault::Cr, "cr"},
    {Fault::ManyLines, "many-lines"},
    {Fault::Garbage, "garbage"},
    {Fault::NoContent, "204"},
}};

std::string replace_line_feeds(const std::string& text, std::string_view with) {
    std::string out;
    out.reserve(text.size() * 2);
    for (char c : text) {
        if (c == '\n')
            out += with;
        else
            out += c;
    }
    return out;
}

}  // namespace

std::optional<Fault> parse_fault(std::string_view word) {
    for (const auto& [fault, name] : kNames)
        if (word == name) return fault;
    return std::nullopt;
}

const char* fault_name(Fault fault) {
    for (const auto& [f, name] : kNames)
        if (f == fault) return name;
    return "?";
}

std::optional<std::set<Fault>> parse_faults(std::string_view words) {
    std::set<Fault> out;
    if (words.empty() || words == "none") return out;
    std::size_t start = 0;
    // The <= gives a trailing '+' one more pass: "bom+" yields an empty word, which is unknown, so
    // the whole string is refused.
    while (start <= words.size()) {
        const std::size_t plus = std::min(words.find('+', start), words.size());
        auto fault = parse_fault(words.substr(start, plus - start));
        if (!fault) return std::nullopt;
        out.insert(*fault);
        start = plus + 1;
    }
    return out;
}

std::string apply_text_faults(const std::set<Fault>& faults, std::string body) {
    // Padding comes first because it ends its lines with '\n', which the CR faults below must
    // still convert. A body of 3 lines gets rows 3 to 149, making 150.
    if (faults.count(Fault::ManyLines)) {
        if (!body.empty() && body.back() != '\n') body += '\n';
        const auto lines = static_cast<int>(std::count(body.begin(), body.end(), '\n'));
        for (int i = lines; i < kManyLines; ++i) body += "padding," + std::to_string(i) + "\n";
    }
    // Crlf wins when both are asked for.
    if (faults.count(Fault::Crlf))
        body = replace_line_feeds(body, "\r\n");
    else if (faults.count(Fault::Cr))
        body = replace_line_feeds(body, "\r");
    if (faults.count(Fault::Bom)) body = "\xEF\xBB\xBF" + body;
    return body;
}

}  // namespace server
