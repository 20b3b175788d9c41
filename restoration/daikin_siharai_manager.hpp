#pragma once
// DaikinSiharai_Manager: the payment panel, shown instead of a round when
// the owned artwork is already restored. Paying the next artwork's price
// in coins makes it the owned one and hands over to its story episode.
//
// Rules:
// - One payment per showing of the panel; the price is read again at the
//   press, and nothing is taken once the next artwork would be past the table.
// - Too few coins: the "Money_nashi" notice; nothing changes and the panel
//   stays for another try.
#include <vector>

#include "engine/core/engine.hpp"
#include "engine/core/object.hpp"
#include "engine/core/ref.hpp"
#include "frame/window_list.hpp"

namespace eng {
class TextGraphic;
}
namespace frame {
class MessageWindow;
class My_Money_Manager;
}  // namespace frame

namespace restoration {

class DaikinSiharai_Manager : public eng::Component {
public:
    static constexpr const char* kNext = "Massage_Btn_Next";
    static constexpr const char* kDown = "Massage_Btn_Down";
    eng::Ref<frame::My_Money_Manager> _my_Money_Manager;
    eng::Ref<eng::TextGraphic> _text_coin;
    int _money = 0;
    frame::MessageScript _mesageScript;  // the scene's window builder
    frame::WindowList _mesageWindow;

    DaikinSiharai_Manager();
    // The price of the next artwork, or -1 when there is none.
    static int next_price(int my_get_bijyutu);
    void Hyouji_Set();
    void Hihyouji_Set();
    void Btn_Coin();
    void Massage_Btn_Next(int nam);
    void Massage_Btn_Down(int nam);
    void Btn_Exit();

private:
    bool m_paid = false;
    bool m_leaving = false;
};

// The payment panel with its price, Pay and Close, and the coin counter at the
// top left, where the museum keeps it too. Both start shown; the round hides them.
struct PaymentPanel {
    DaikinSiharai_Manager* pay = nullptr;
    eng::Object* counter = nullptr;
};
PaymentPanel build_payment(eng::Engine& engine, eng::Object& canvas);

}  // namespace restoration
