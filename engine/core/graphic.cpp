#include "engine/core/graphic.hpp"

#include "engine/util/codec.hpp"

namespace eng {

void TextGraphic::set_text(std::string text) {
    if (text == m_text) return;
    m_text = std::move(text);
    m_effects.clear();
}

// Counted run by run, as the layout decodes them: a tag inside a broken
// multibyte sequence must not join its halves into one character here only.
std::size_t TextGraphic::char_count() const {
    if (!m_rich) return utf8_code_points(m_text).size();
    std::size_t n = 0;
    for (const RichRun& r : split_rich_text(m_text))
        if (!r.is_tag) n += utf8_code_points(r.text).size();
    return n;
}

CharEffect& TextGraphic::char_effect(std::size_t i) {
    if (m_effects.size() <= i) m_effects.resize(i + 1);
    return m_effects[i];
}

namespace {
// The markup the game's texts use; anything else in angle brackets is text.
bool is_known_tag(std::string_view tag) {
    std::string_view body = tag.substr(1, tag.size() - 2);
    if (!body.empty() && body.front() == '/') body.remove_prefix(1);
    for (std::string_view name : {"color", "size", "b", "i", "material", "quad"}) {
        if (body.substr(0, name.size()) == name &&
            (body.size() == name.size() || body[name.size()] == '=' || body[name.size()] == ' '))
            return true;
    }
    return false;
}
}  // namespace

std::vector<RichRun> split_rich_text(std::string_view text) {
    std::vector<RichRun> runs;
    std::size_t i = 0;
    std::string plain;
    // The next '>' at or after i, found once and reused by every '<' before
    // it, so a text full of '<' stays linear.
    std::size_t next_close = 0;
    bool closes_left = true;
    while (i < text.size()) {
        if (text[i] == '<' && closes_left) {
            if (next_close < i) next_close = i;
            if (next_close == i || text[next_close] != '>') next_close = text.find('>', next_close);
            const auto close = next_close;
            if (close == std::string_view::npos) closes_left = false;
            if (close != std::string_view::npos) {
                std::string_view tag = text.substr(i, close - i + 1);
                if (is_known_tag(tag)) {
                    if (!plain.empty()) runs.push_back({std::move(plain), false}), plain.clear();
                    runs.push_back({std::string(tag), true});
                    i = close + 1;
                    continue;
                }
            }
        }
        plain += text[i++];
    }
    if (!plain.empty()) runs.push_back({std::move(plain), false});
    return runs;
}

std::string strip_rich_text(std::string_view text) {
    std::string out;
    for (auto& r : split_rich_text(text))
        if (!r.is_tag) out += r.text;
    return out;
}

}  // namespace eng
