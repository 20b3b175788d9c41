#pragma once
// My_Money_Manager: the coin counter of the game scenes. It shows coins only;
// whoever changes SaveData.My_Coin tells it the change with Money_Set.
// Callers may also read and write _text_money and _money_cnt directly.
#include <string>

#include "engine/core/object.hpp"
#include "engine/core/ref.hpp"

namespace eng {
class TextGraphic;
}

namespace frame {

// A count with its thousands grouped by commas ("1,234,567", "-500").
std::string format_money(long long value);

class My_Money_Manager : public eng::Component {
public:
    static constexpr float kCountSeconds = 0.3f;

    eng::Ref<eng::TextGraphic> _text_money;
    int _money_cnt = 0;

    // Bounces the counter and counts its label by `money` over 0.3 s; the
    // shown value moves at once. A negative `money` counts down.
    void Money_Set(int money);

protected:
    void on_start() override;
};

}  // namespace frame
