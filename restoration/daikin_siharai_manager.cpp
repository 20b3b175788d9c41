#include "restoration/daikin_siharai_manager.hpp"

#include <algorithm>

#include "engine/core/engine.hpp"
#include "engine/core/graphic.hpp"
#include "engine/ui/image.hpp"
#include "engine/ui/text.hpp"
#include "engine/util/log.hpp"
#include "frame/audio_manager.hpp"
#include "frame/data_manager.hpp"
#include "frame/game_data.hpp"
#include "frame/localization_manager.hpp"
#include "frame/message_manager.hpp"
#include "frame/message_window.hpp"
#include "frame/my_money_manager.hpp"
#include "frame/save_data.hpp"
#include "frame/screen_kit.hpp"
#include "frame/scene_table.hpp"
#include "frame/window_list.hpp"
#include "restoration/round_windows.hpp"

namespace restoration {

using My_Data_Constants::Game_Data;

DaikinSiharai_Manager::DaikinSiharai_Manager() {
    on_message(kNext, [this](int n) { Massage_Btn_Next(n); });
    on_message(kDown, [this](int n) { Massage_Btn_Down(n); });
}

// Owning artwork 3 gives the price in entry 4. Owning the last one makes next equal
// Bijyutuhin_Max, which gives -1.
int DaikinSiharai_Manager::next_price(int my_get_bijyutu) {
    const int next = my_get_bijyutu + 1;
    // A damaged record never reads past the table.
    if (next < 1 || next >= Game_Data::Bijyutuhin_Max) return -1;
    return Game_Data::Bijyutuhin_Money[next];
}

void DaikinSiharai_Manager::Hyouji_Set() {
    m_paid = false;
    _money = std::max(0, next_price(frame::SaveData::Instance().My_Get_Bijyutu));
    object().set_active(true);
    if (auto* text = _text_coin.get()) text->set_text(frame::format_money(_money));
}

void DaikinSiharai_Manager::Hihyouji_Set() { object().set_active(false); }

void DaikinSiharai_Manager::Btn_Coin() {
    play_se(engine(), "Btn");
    if (m_paid || m_leaving) return;
    frame::SaveData& sd = frame::SaveData::Instance();
    const int price = next_price(sd.My_Get_Bijyutu);
    if (price < 0) {
        eng::log_warning("Payment: no artwork after " + std::to_string(sd.My_Get_Bijyutu));
        return;
    }
    _money = price;
    if (sd.My_Coin >= _money) {
        m_paid = true;
        sd.My_Coin -= _money;
        if (auto* counter = _my_Money_Manager.get()) counter->Money_Set(-_money);
        play_se(engine(), "Okane_Regi");
        sd.My_Get_Bijyutu += 1;
        frame::open_window(_mesageScript, _mesageWindow, object(), kNext, frame::GetLocalizedValue("Bijyutu_Get"),
                           {"Btn_Exit"});
        return;
    }
    frame::open_window(_mesageScript, _mesageWindow, object(), kDown, frame::GetLocalizedValue("Money_nashi"), {"Btn_Exit"});
}

void DaikinSiharai_Manager::Massage_Btn_Next(int) {
    play_se(engine(), "Btn");
    frame::close_newest(_mesageWindow);
    if (m_leaving) return;
    m_leaving = true;
    Hihyouji_Set();
    Game_Data& gd = Game_Data::Instance();
    gd.Tark_Ad = true;
    gd.Tark_Serect = frame::SaveData::Instance().My_Get_Bijyutu + 1;
    gd.Screen_Nex = 1;
    // The scene change writes the record before it fades.
    frame::Data_Manager::ScreenChange(engine(), frame::kSceneStory);
}

void DaikinSiharai_Manager::Massage_Btn_Down(int) {
    play_se(engine(), "Btn");
    frame::close_newest(_mesageWindow);
}

void DaikinSiharai_Manager::Btn_Exit() {
    play_se(engine(), "Btn");
    if (m_leaving) return;
    m_leaving = true;
    frame::Data_Manager::ScreenChange(engine(), frame::kSceneMuseum);
}

PaymentPanel build_payment(eng::Engine&, eng::Object& canvas) {
    namespace kit = frame::kit;
    namespace pal = frame::palette;
    using frame::GetLocalizedValue;
    eng::Image* money_box = kit::image(canvas, "My_Money", "UI/Money_Box", {260, 72}, {-160, 512});
    kit::LabelStyle money_style{34, pal::Ink, eng::TextAnchor::MiddleRight, true, false, true, 18};
    auto* money = money_box->object().add<frame::My_Money_Manager>();
    money->_text_money = kit::label(money_box->object(), "Text_Money", "0", {170, 56}, {18, 3}, money_style);

    eng::Image* card = kit::panel(canvas, "DaikinSiharai", {560, 620}, {0, -30});
    auto* pay = card->object().add<DaikinSiharai_Manager>();
    eng::Object& panel = card->object();
    kit::LabelStyle title_style{36, pal::DeepTeal, eng::TextAnchor::MiddleCenter, true, true, true, 22};
    kit::label(panel, "Title", GetLocalizedValue("Daikin_Title"), {480, 110}, {0, 210}, title_style);
    kit::image(panel, "Crate", "Syuhuku/Crate", {200, 150}, {0, 60});
    kit::image(panel, "Price_Box", "UI/Money_Box", {260, 72}, {0, -60});
    pay->_text_coin = kit::label(panel, "Text_Coin", "0", {170, 56}, {18, -57}, money_style);
    pay->_my_Money_Manager = money;
    kit::button(panel, "Btn_Coin", GetLocalizedValue("Daikin_Pay"), {300, 84}, {0, -146},
                kit::guarded(pay, [](DaikinSiharai_Manager& p) { p.Btn_Coin(); }), kit::style::primary());
    // Close keeps the card's margin below it.
    kit::ButtonStyle back_style;
    back_style.picture = "Syuhuku/Btn_Teal";
    back_style.tint = pal::White;
    back_style.label.size = 28;
    kit::button(panel, "Btn_Back", GetLocalizedValue("Btn_Exit"), {200, 68}, {0, -230},
                kit::guarded(pay, [](DaikinSiharai_Manager& p) { p.Btn_Exit(); }), back_style);
    return {pay, &money_box->object()};
}

}  // namespace restoration
