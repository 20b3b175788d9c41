/*
 * Keeps the shown coin count and animates its label. on_start reads the saved coins once; after
 * that Money_Set is told each change, and _money_cnt jumps to the new total while the label
 * catches up.
 */
#include "frame/my_money_manager.hpp"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/core/tween.hpp"
#include "frame/animation_tween.hpp"
#include "frame/save_data.hpp"

namespace frame {

// The sign is taken off first so it does not count as a digit. In "1234567" commas go in where 6
// and 3 digits remain, giving "1,234,567".
std::string format_money(long long value) {
    const bool negative = value < 0;
    std::string digits = std::to_string(negative ? -value : value);
    std::string out;
    for (std::size_t i = 0; i < digits.size(); ++i) {
        if (i > 0 && (digits.size() - i) % 3 == 0) out += ',';
        out += digits[i];
    }
    return negative ? "-" + out : out;
}

void My_Money_Manager::on_start() {
    _money_cnt = SaveData::Instance().My_Coin;
    if (eng::TextGraphic* text = _text_money.get()) text->set_text(format_money(_money_cnt));
}

namespace {

long long saturated(long long v) {
    return std::clamp<long long>(v, std::numeric_limits<int>::min(), std::numeric_limits<int>::max());
}

}  // namespace

void My_Money_Manager::Money_Set(int money) {
    Animation_Tween::Poyon_Start(object(), 1.2f, 1, 0.1f);
    if (eng::TextGraphic* text = _text_money.get()) {
        // Counted as a share of the way, so large purses keep every digit.
        const long long from = _money_cnt, to = saturated(static_cast<long long>(_money_cnt) + money);
        // Held as a reference and checked at each step, since the label may go before the count
        // ends.
        eng::Ref<eng::TextGraphic> label = text;
        // From 100 to 150, a share of 0.5 shows 125.
        eng::do_value<float>(
            *text, [] { return 0.0f; },
            [label, from, to](const float& p) {
                if (eng::TextGraphic* t = label.get())
                    t->set_text(format_money(std::llround(static_cast<double>(from) +
                                                          static_cast<double>(to - from) * p)));
            },
            1.0f, kCountSeconds);
    }
    // The shown purse stops at the largest count, as the record's does.
    _money_cnt = static_cast<int>(saturated(static_cast<long long>(_money_cnt) + money));
}

}  // namespace frame
