#pragma once
// The redecoration shop of the museum: ten categories, a grid of the items
// of the chosen one, and the purchase window. An owned item is chosen by
// pressing it, which changes the room at once; an item not owned opens the
// purchase window when the coins cover its price, else a window saying they
// do not. Restored artworks are never bought: each can be chosen for display.
#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "engine/core/object.hpp"
#include "engine/core/ref.hpp"
#include "frame/window_list.hpp"
#include "frame/page_gloop.hpp"

namespace eng {
class Image;
class TextGraphic;
}  // namespace eng

namespace frame {
class MessageWindow;
class My_Money_Manager;
class SaveData;
}  // namespace frame

namespace museum {

class Bijyutu_Gloop;
class Canvas_Buy;
class Isu;
class Kabe;
class Light;
class Poru;
class Ueki_L;
class Ueki_R;
class Yuka;

inline constexpr const char* kMessageWaku = "Message_Waku";
inline constexpr const char* kMessageReset = "Message_Reset";
inline constexpr int kCategories = 10;

// One shop category (syu 0 to 9).
struct Moyou_Category {
    const char* button;  // the category button's name
    const char* prefix;  // cell and purchase picture: prefix + item number
    const char* label;   // text key of the category's name
    std::vector<bool> frame::SaveData::*owned;  // null for artworks (owned once restored)
    std::span<const int> prices;                // empty for artworks
    std::int32_t frame::SaveData::*selection;
};
const Moyou_Category* moyou_category(int syu);
// The picture of item `nam` of category `syu` ("" outside 0 to 9).
std::string moyou_picture(int syu, int nam);
// Items listed: restored artworks (at most the twenty), else the owned list
// cut to the price table.
int moyou_item_count(int syu);
int moyou_price(int syu, int nam);
bool moyou_owned(int syu, int nam);
// The record's selection of a category (null outside 0 to 9).
std::int32_t* moyou_selection(int syu);

class Moyou_Page_Gloop : public frame::Page_Gloop {
public:
    eng::Ref<eng::Component> _moyougae_Manager;
    eng::Ref<Bijyutu_Gloop> _bijyutu_Gloop;
    eng::Ref<Light> _light;
    eng::Ref<Isu> _isu;
    eng::Ref<Kabe> _kabe;
    eng::Ref<Poru> _poru;
    eng::Ref<Ueki_L> _ueki_L;
    eng::Ref<Ueki_R> _ueki_R;
    eng::Ref<Yuka> _yuka;
    int _syu = 0;

    // Shows category `nam` (an empty list outside 0 to 9).
    void Btn_Put(int nam) override;
    // After a choice: the room follows, and every cell marks item `nam`.
    void Waku_Set(int nam, int syu);
    // After a purchase: the cells showing item `nam` refill themselves.
    void Riset_Set(int nam);
    int Get_syu() const { return _syu; }

private:
    void refresh_room();
    void send_cells(const char* message, int nam);
};

class Moyou_Page_Pre : public eng::Component {
public:
    eng::Ref<Canvas_Buy> _canvas_Buy;
    eng::Ref<Moyou_Page_Gloop> _moyou_Page_Gloop;
    eng::Ref<eng::Image> _image_nakami;
    eng::Ref<eng::Object> _money_obj;
    eng::Ref<eng::TextGraphic> _text_money;
    eng::Ref<eng::Object> _no_open;
    eng::Ref<eng::Object> _btn_obj;
    eng::Ref<eng::Object> _waku_obj;
    int _syu = 0;
    int _nam = 0;
    bool _open_chk = false;
    int _money = 0;
    frame::MessageScript _mesageScript;  // the scene's window builder
    frame::WindowList _mesageWindow;

    void Btn_Ok();
    void Massage_Btn_Down(int nam);

protected:
    void on_create() override;

private:
    void nakami_set();
};

class Canvas_Buy : public eng::Component {
public:
    eng::Ref<Moyou_Page_Gloop> _moyou_Page_Gloop;
    eng::Ref<frame::My_Money_Manager> _my_Money_Manager;
    eng::Ref<eng::Image> _image;
    eng::Ref<eng::TextGraphic> _text;
    int _syu = 0;
    int _nam = 0;
    int _money = 0;

    // Opens the window for item `nam` of category `syu` at `money`.
    void Syoki_set(int syu, int nam, int money);
    void Btn_Buy();
    void Btn_Exit();
};

class Moyougae_Manager : public eng::Component {
public:
    eng::Ref<eng::Object> _canvas_ui;    // the category buttons
    eng::Ref<eng::Object> _canvas_item;  // the item grid
    eng::Ref<Moyou_Page_Gloop> _moyou_Page_Gloop;
    eng::Ref<eng::Object> _canvas_buy;
    eng::Ref<eng::TextGraphic> _title;  // the grid's heading: the category's name

    // The category buttons, syu 0 to 9.
    void Btn_Bijyutu() { show(0); }
    void Btn_Gaku() { show(1); }
    void Btn_Light() { show(2); }
    void Btn_Porl() { show(3); }
    void Btn_Isu() { show(4); }
    void Btn_Syokubutu_L() { show(5); }
    void Btn_Syokubutu_R() { show(6); }
    void Btn_Kaari() { show(7); }
    void Btn_Kabe() { show(8); }
    void Btn_Yuka() { show(9); }
    void show(int syu);
    void Btn_Moyou_Exit();
    void Moyougae_Set();
    void Moyougae_Exit();

protected:
    void on_start() override;
};

}  // namespace museum
