#pragma once
// MessageWindow: every modal dialog of the game, built at run time: a dimmed
// full-screen backdrop, a framed text sized from the text, and a row of
// buttons. The opener names one of its own message handlers; a press on
// button i sends that handler the index i (0 = the first) on the opener's
// object. The opener, not the window, destroys the window (usually in the
// handler).
//
// Rules:
// - Each window keeps its own handler and opener, so an answer reaches the
//   opener of that window even while windows of other openers stand stacked
//   on it. A window answers once; later presses on it do nothing.
// - An opener without the handler is no error (the window then stays).
// - Windows stack: the newest is on top, and its backdrop (1400 × 900, or
//   the whole canvas when that is larger) swallows every touch outside its
//   buttons.
//
// Layout, in canvas units, with w × h the measured size of one "あ" at the
// message size and M = (width_max − 2 × margin x) div ⌈w⌉ characters a line:
// a text of L 16-bit units takes one line's width per unit up to M, and
// (h + 7) per line, lines being L div M plus its line-feed pieces once it is
// M or longer, and its line-feed pieces when shorter.
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/math.hpp"
#include "engine/core/object.hpp"
#include "engine/core/ref.hpp"
#include "engine/core/resources.hpp"

namespace frame {

class MessageWindow {
public:
    MessageWindow() = default;
    MessageWindow(const MessageWindow&) = delete;
    MessageWindow& operator=(const MessageWindow&) = delete;
    ~MessageWindow() { m_life->alive = false; }
    // Openers hold the builder by Ref, which reads null once it is gone.
    const std::shared_ptr<eng::LifeToken>& life_token() const { return m_life; }

    static constexpr const char* kRootName = "MassageWindow";
    static constexpr const char* kBackdropName = "Toumei_Haikei";
    static constexpr const char* kGroupName = "Massage";
    static constexpr const char* kFrameName = "MasageHaikei";
    static constexpr const char* kTextName = "Text";
    static constexpr const char* kButtonPrefix = "Btn_";

    // Text alignment by `basyo`: 1 middle centre, 2 middle right, else upper left.
    static constexpr int kAlignMiddleCenter = 1;
    static constexpr int kAlignMiddleRight = 2;

    // Stores the parent canvas, the frames and colours, and measures one character.
    void MassageWindow_Syoki(eng::Object* my_canvas, eng::PictureRef haikei, eng::Color font_color,
                             std::string my_font, eng::PictureRef btn_haikei, eng::Color btn_font_color);

    // Opens a window and returns its root "MassageWindow" (the opener keeps it
    // in its own list and destroys it). message_funtion: the opener's handler
    // ("" when no answer is expected); call_obj: the opener's object;
    // btn_moji: the labels left to right (none: no buttons).
    eng::Object* MassageWindow_Put(std::string_view message_funtion, std::string_view masage_text, int basyo,
                                   eng::Object* call_obj, float obj_Y, const std::vector<std::string>& btn_moji = {});

    // Answers the window that owns the button named "Btn_<i>" with i.
    void btn_Down(eng::Object& button);

    // Settings with no callers in this game.
    void Set_toumei_haikei(eng::Color color);
    void Set_toumei_haikei_Destroy();
    void Set_width_max(int width) { _width_max = width; }
    void Set_yohaku(int x, int y) { _yohakuX = x, _yohakuY = y; }
    void Set_font_color(eng::Color color) { _font_color = color; }
    void Set_font_size(int size) { _font_size = size; }
    void Set_btn_font_size(int size) { _btn_font_size = size; }
    void Set_btn_yohaku(int yohaku) { _btn_yohaku = yohaku; }
    void Set_btn_bestFit() { _btn_bestFit = true; }

    // Windows still standing (not destroyed by their openers).
    std::size_t open_count();
    int moji_cnt_max() const { return _moji_cnt_max; }
    eng::Vec2 font_wh() const { return _font_wh; }
    eng::Vec2 text_size() const { return _size; }

    // Defaults of a new builder.
    int _font_size = 12;
    int _width_max = 260;
    int _yohakuX = 10, _yohakuY = 10;
    int _btn_font_size = 10;
    int _btn_yohaku = 0;  // read by nothing
    float _btn_height = 40;
    bool _btn_bestFit = false;
    // Nine-slice borders of the frames, in picture pixels (left, bottom, right, top).
    float _frame_borders[4] = {12, 14, 12, 12};

private:
    struct Window {
        eng::Ref<eng::Object> root;
        eng::Ref<eng::Object> backdrop;
        std::string handler;
        eng::Ref<eng::Object> caller;
        bool answered = false;
    };

    eng::Vec2 text_area(std::string_view text) const;
    static void answer(const std::shared_ptr<Window>& window, int index);
    void prune();

    eng::Ref<eng::Object> _canvas;
    eng::PictureRef _sprite_haikei;
    eng::PictureRef _btn_sprite_haikei;
    std::string _font_name;
    eng::Color _font_color{0, 0, 0, 1};
    eng::Color _btn_font_color{1, 1, 1, 1};
    int _moji_cnt_max = 1;
    eng::Vec2 _font_wh;  // (w, h + 7)
    float _char_w = 0;
    eng::Vec2 _size;
    std::vector<std::shared_ptr<Window>> m_windows;
    std::shared_ptr<eng::LifeToken> m_life = std::make_shared<eng::LifeToken>();
};

}  // namespace frame
