#include "engine/core/graphic.hpp"

#include "engine/util/codec.hpp"

namespace eng {

void TextGraphic::set_text(std::string text) {
    if (text == m_text) return;
    m_text = std::move(text);
    m_effects.clear();
}

std::size_t TextGraphic::char_count() const {
    return utf8_code_points(m_rich ? strip_rich_text(m_text) : m_text).size();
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
    // Once no '>' is left, no '<' can open a tag: stop looking (a text full of
    // '<' would otherwise take quadratic time).
    bool closes_left = true;
    while (i < text.size()) {
        if (text[i] == '<' && closes_left) {
            const auto close = text.find('>', i);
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
