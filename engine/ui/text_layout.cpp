#include "engine/ui/text_layout.hpp"

#include <algorithm>
#include <cmath>
#include <string_view>

#include "engine/core/graphic.hpp"
#include "engine/util/codec.hpp"

namespace eng {

// The result is written after the last digit is checked, so a failed parse leaves out as it was;
// apply_tag counts on that. "#FF8000" gives 255, 128, 0 and the preset alpha of 255.
bool parse_hex_color(std::string_view text, Color& out) {
    if (!text.empty() && text.front() == '#') text.remove_prefix(1);
    if (text.size() != 6 && text.size() != 8) return false;
    unsigned v[4] = {0, 0, 0, 255};
    for (std::size_t i = 0; i < text.size(); i += 2) {
        unsigned byte = 0;
        for (std::size_t k = i; k < i + 2; ++k) {
            const char c = text[k];
            byte <<= 4;
            if (c >= '0' && c <= '9') byte |= static_cast<unsigned>(c - '0');
            else if (c >= 'a' && c <= 'f') byte |= static_cast<unsigned>(c - 'a' + 10);
            else if (c >= 'A' && c <= 'F') byte |= static_cast<unsigned>(c - 'A' + 10);
            else return false;
        }
        v[i / 2] = byte;
    }
    out = Color::bytes(static_cast<int>(v[0]), static_cast<int>(v[1]), static_cast<int>(v[2]), static_cast<int>(v[3]));
    return true;
}

bool parse_named_color(std::string_view name, Color& out) {
    static constexpr std::pair<std::string_view, std::uint32_t> kNames[] = {
        {"red", 0xFF0000},   {"green", 0x008000}, {"blue", 0x0000FF},  {"yellow", 0xFFFF00},
        {"white", 0xFFFFFF}, {"black", 0x000000}, {"orange", 0xFFA500}, {"grey", 0x808080},
    };
    for (auto [n, rgb] : kNames) {
        if (n != name) continue;
        out = Color::bytes(static_cast<int>(rgb >> 16), static_cast<int>((rgb >> 8) & 0xFF), static_cast<int>(rgb & 0xFF));
        return true;
    }
    return false;
}

namespace {

bool is_cjk(char32_t c) {
    return (c >= 0x1100 && c <= 0x11FF) || (c >= 0x2E80 && c <= 0xA4CF) || (c >= 0xAC00 && c <= 0xD7A3) ||
           (c >= 0xF900 && c <= 0xFAFF) || (c >= 0xFE30 && c <= 0xFE4F) || (c >= 0xFF00 && c <= 0xFFEF) ||
           (c >= 0x20000 && c <= 0x3FFFF);
}

bool one_of(char32_t c, std::u32string_view set) { return set.find(c) != std::u32string_view::npos; }

// Marks that read as one sign when doubled (an ellipsis, a long dash).
bool doubled_sign(char32_t a, char32_t b) { return a == b && (a == U'…' || a == U'—' || a == U'―'); }

}  // namespace

bool is_closing_mark(char32_t cp) {
    return one_of(cp, U"、。，．・：；？！）」』】》〉〕］｝”’ー"
                      U"ぁぃぅぇぉっゃゅょゎゕゖァィゥェォッャュョヮヵヶ"
                      U",.:;?!)");
}

bool is_opening_mark(char32_t cp) { return one_of(cp, U"（「『【《〈〔［｛“‘("); }

bool can_break_between(char32_t a, char32_t b) {
    if (a == ' ') return true;
    if (b == ' ' || a == '\n' || b == '\n') return false;
    if (!is_cjk(a) && !is_cjk(b)) return false;
    return !is_closing_mark(b) && !is_opening_mark(a) && !doubled_sign(a, b);
}

namespace {

struct StyledChar {
    char32_t cp;
    TextStyle style;
};

// Applies one tag to the style stacks; tags the layout does not style (<i>) change nothing.
void apply_tag(std::string_view tag, std::vector<Color>& colors, std::vector<float>& sizes, int& bold,
               float max_size) {
    std::string_view body = tag.substr(1, tag.size() - 2);
    const bool closing = !body.empty() && body.front() == '/';
    if (closing) body.remove_prefix(1);
    const auto eq = body.find('=');
    const std::string_view name = body.substr(0, eq);
    const std::string_view value = eq == std::string_view::npos ? std::string_view{} : body.substr(eq + 1);
    if (name == "color") {
        if (closing) {
            if (colors.size() > 1) colors.pop_back();
        } else {
            Color c = colors.back();
            std::string_view v = value;
            if (v.size() >= 2 && (v.front() == '"' || v.front() == '\'')) v = v.substr(1, v.size() - 2);
            if (parse_hex_color(v, c) || parse_named_color(v, c)) c.a *= colors.front().a;  // fading the text fades its coloured runs too
            colors.push_back(c);
        }
    } else if (name == "size") {
        if (closing) {
            if (sizes.size() > 1) sizes.pop_back();
        } else {
            auto n = parse_float(value);
            // A size past any screen would make every box of the line unbounded.
            sizes.push_back(n && std::isfinite(*n) && *n > 0 ? std::min({*n, max_size, kMaxRichTextSize}) : sizes.back());
        }
    } else if (name == "b") {
        bold += closing ? (bold > 0 ? -1 : 0) : 1;
    }
}

std::vector<StyledChar> styled_chars(const TextLayoutInput& in) {
    std::vector<StyledChar> out;
    std::vector<Color> colors{in.base.color};
    std::vector<float> sizes{in.base.size};
    int bold = in.base.bold ? 1 : 0;
    auto add_text = [&](std::string_view text) {
        for (char32_t cp : utf8_code_points(text)) out.push_back({cp, {sizes.back(), colors.back(), bold > 0}});
    };
    if (!in.rich) {
        add_text(in.text);
        return out;
    }
    for (const RichRun& run : split_rich_text(in.text)) {
        if (run.is_tag) apply_tag(run.text, colors, sizes, bold, in.max_rich_size);
        else add_text(run.text);
    }
    return out;
}

struct Line {
    std::size_t begin = 0, end = 0;  // [begin, end) into the chars
    float width = 0;
};

}  // namespace

TextLayout layout_text(const TextLayoutInput& in, const FontMetrics& metrics) {
    const std::vector<StyledChar> src = styled_chars(in);
    TextLayout out;
    if (src.empty()) return out;
    out.chars.resize(src.size());
    std::vector<float> advance(src.size());
    for (std::size_t i = 0; i < src.size(); ++i) {
        advance[i] = src[i].cp == '\n' ? 0 : metrics.advance(src[i].cp, src[i].style.size, src[i].style.bold);
        out.chars[i].cp = src[i].cp;
        out.chars[i].index = i;
        out.chars[i].style = src[i].style;
        out.chars[i].visible = src[i].cp != ' ' && src[i].cp != '\n' && src[i].cp != '\t';
    }

    // Break into lines; x offsets within a line go into box.x for now.
    const bool wrap = in.wrap && in.rect.w > 0;
    std::vector<Line> lines;
    std::vector<bool> dropped(src.size(), false);
    Line line;
    float x = 0;
    auto close_line = [&](std::size_t end) {
        line.end = end;
        line.width = 0;
        for (std::size_t k = line.begin; k < line.end; ++k)
            if (!dropped[k]) line.width = std::max(line.width, out.chars[k].box.x + advance[k]);
        lines.push_back(line);
        line = Line{};
        x = 0;
    };
    for (std::size_t i = 0; i < src.size(); ++i) {
        if (src[i].cp == '\n') {
            out.chars[i].box.x = x;
            close_line(i + 1);
            line.begin = i + 1;
            continue;
        }
        const float limit = in.rect.w + 0.001f;
        if (wrap && i > line.begin && x + advance[i] > limit && src[i].cp != ' ') {
            if (in.hang_closing && x <= limit && is_closing_mark(src[i].cp)) {
                out.chars[i].box.x = x;  // hangs past the edge
                x += advance[i];
                continue;
            }
            // The last break opportunity of the line, else before this character.
            std::size_t next = i;
            for (std::size_t k = i; k > line.begin; --k)
                if (can_break_between(src[k - 1].cp, src[k].cp)) {
                    next = k;
                    break;
                }
            if (src[next - 1].cp == ' ') dropped[next - 1] = true;
            close_line(next);
            line.begin = next;
            for (std::size_t k = next; k < i; ++k) {
                out.chars[k].box.x = x;
                x += advance[k];
            }
        }
        out.chars[i].box.x = x;
        x += advance[i];
    }
    close_line(src.size());

    // Heights, then place each line by the alignment.
    std::vector<float> line_size(lines.size(), in.base.size), line_h(lines.size());
    float total = 0, widest = 0;
    for (std::size_t l = 0; l < lines.size(); ++l) {
        float biggest = 0;
        for (std::size_t k = lines[l].begin; k < lines[l].end; ++k)
            if (src[k].cp != '\n') biggest = std::max(biggest, src[k].style.size);
        if (biggest > 0) line_size[l] = biggest;
        line_h[l] = metrics.line_height(line_size[l]) * in.line_spacing;
        total += line_h[l];
        widest = std::max(widest, lines[l].width);
    }
    const int col = static_cast<int>(in.alignment) % 3, row = static_cast<int>(in.alignment) / 3;
    const Rect& r = in.rect;
    float top = row == 0 ? r.y + r.h : (row == 1 ? r.y + (r.h + total) / 2 : r.y + total);
    for (std::size_t l = 0; l < lines.size(); ++l) {
        const float x0 = col == 0 ? r.x : (col == 1 ? r.x + (r.w - lines[l].width) / 2 : r.x + r.w - lines[l].width);
        const float baseline = top - metrics.ascent(line_size[l]);
        for (std::size_t k = lines[l].begin; k < lines[l].end; ++k) {
            LaidChar& c = out.chars[k];
            const float size = c.style.size;
            const float h = metrics.line_height(size);
            c.box = {x0 + c.box.x, baseline + metrics.ascent(size) - h, dropped[k] ? 0 : advance[k], h};
            c.baseline = baseline;
            if (dropped[k]) c.visible = false;
        }
        top -= line_h[l];
    }
    out.size = {widest, total};
    out.lines = lines.size();
    return out;
}

}  // namespace eng
