// Where wrapped lines break: one sample per rule of text_layout.hpp, laid
// out with the fixed metrics (a CJK character 10 wide at size 10, anything
// below U+2E80 5 wide), written as the lines joined by '|'.
#include <gtest/gtest.h>

#include <string>

#include "engine/core/draw.hpp"
#include "engine/ui/text_layout.hpp"
#include "engine/util/codec.hpp"

namespace {

std::string broken(const std::string& text, float width, bool hang = false) {
    eng::FixedFontMetrics metrics;
    eng::TextLayoutInput in;
    in.text = text;
    in.rich = false;
    in.base.size = 10;
    in.wrap = true;
    in.rect = {0, 0, width, 1000};
    in.hang_closing = hang;
    const eng::TextLayout layout = eng::layout_text(in, metrics);
    std::string out;
    float baseline = layout.chars.empty() ? 0 : layout.chars.front().baseline;
    for (const eng::LaidChar& c : layout.chars) {
        if (c.baseline != baseline) out += "|";
        baseline = c.baseline;
        if (c.visible || (c.cp == ' ' && c.box.w > 0)) out += eng::code_point_to_utf8(c.cp);  // a dropped space has no width
    }
    return out;
}

TEST(LineBreak, EachRuleOnItsSample) {
    struct Case {
        const char* rule;
        const char* text;
        float width;
        bool hang;
        const char* lines;
    };
    const Case cases[] = {
        {"CJK breaks between any two characters", "あいうえお", 40, false, "あいうえ|お"},
        {"a closing mark takes the character before it along", "あいう。えお", 30, false, "あい|う。え|お"},
        {"a small kana is a closing mark", "あいうっえ", 30, false, "あい|うっえ"},
        {"a Chinese comma too", "你好吗，我很好", 30, false, "你好|吗，我|很好"},
        {"an ASCII mark after Chinese too", "你好啊!", 30, false, "你好|啊!"},
        {"an opening mark goes down with what it opens", "あい「うえ」", 30, false, "あい|「う|え」"},
        {"a Chinese opening quote", "他说：“你好”", 40, false, "他说：|“你好”"},
        {"an ellipsis stays whole", "あいう……", 35, false, "あいう|……"},
        {"a long dash stays whole", "あいう——", 35, false, "あいう|——"},
        {"Latin breaks after the last space", "Hello brave world", 60, false, "Hello brave|world"},
        {"a Latin word longer than the line is cut", "abcdefgh", 20, false, "abcd|efgh"},
        {"hanging: the closing mark stays past the edge", "あいう。え", 30, true, "あいう。|え"},
        {"hanging: only one mark hangs", "あいう。」え", 30, true, "あい|う。」|え"},
        {"hanging leaves other characters as they were", "あいうえ", 30, true, "あいう|え"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.rule);
        EXPECT_EQ(broken(c.text, c.width, c.hang), c.lines);
    }
}

}  // namespace
