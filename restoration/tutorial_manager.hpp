#pragma once
// Tutorial_Manager: the six first-time explanations, one manager in each
// game scene. A tutorial is a panel whose text advances with each tap on it;
// its last tap sets its flag in the record so it never comes back, and some
// end by pointing at the way to the restoration room. In the restoration
// scene the manager is the entry: its first frame sets the round up before
// anything else.
//
//   n  scene        started by                          texts
//   0  museum       entry, restoration not explained    T_0
//   1  restoration  entry, restoration not explained    T_1 .. T_4
//   2  restoration  the first time over                 T_5, T_6
//   3  museum       entry after the first restoration   T_7, T_8
//   4  museum       the first payout reaching 60 coins  T_9
//   5  museum       entry after tutorial 4              T_10 .. T_13
//
// Rules:
// - A tutorial left unfinished keeps its flag unset and runs again the next
//   time its condition holds.
// - Taps after the last step only count.
// - Its routines end with the scene.
#include <string>
#include <vector>

#include "engine/core/object.hpp"
#include "engine/core/ref.hpp"
#include "engine/core/resources.hpp"
#include "frame/coin_tutorial.hpp"

namespace eng {
class Image;
class TextGraphic;
}

namespace restoration {

class Bijyutu_Chk_Manager;

class Tutorial_Manager : public eng::Component, public frame::Coin_Tutorial {
public:
    static constexpr float kRoundDelay = 0.5f;
    eng::Ref<Bijyutu_Chk_Manager> _bijyutu_Chk_Manager;
    eng::Ref<eng::Object> _canvas;
    eng::Ref<eng::TextGraphic> _text;
    // The teacher on the card and the pictures it may wear; no step changes them.
    eng::Ref<eng::Image> _iamge;
    std::vector<eng::PictureRef> _sprite;
    eng::Ref<eng::Object> _tyutorial;
    std::vector<eng::Ref<eng::Object>> _btn_tyuto;
    int _tyuto_nam = 0;
    int _btn_cnt = 0;
    bool _move = false;

    // The text keys of tutorial n, in order.
    static std::vector<std::string> texts(int n);
    // Which museum tutorial an entry shows (-1: none), from the record's flags.
    static int museum_entry_tutorial(bool t_syuhuku, bool t_kyamo, int my_lv, bool t_coinget, bool t_moyougae);

    void Btn_Tap();
    void Btn_Tuto(int nam);
    void tutorial_set();
    // Shows tutorial n from its first text.
    void start_tutorial(int n);
    // The first coins: tutorial 4, unless one is on screen or it was seen.
    void Money_Get();
    // The first time over: tutorial 2.
    void Syuhuku_Miss() { start_tutorial(2); }
    // The museum's payout asks these (it makes the other tests itself).
    bool Tutorial_Showing() const override { return _move; }
    void Start_Coin_Tutorial() override { start_tutorial(4); }

protected:
    void on_start() override;

private:
    eng::Routine syuhuku_start();
    void show_text(const std::string& key);
    void hide_canvas();
    void hide_panel();
    void show_pointer(std::size_t i);
};

// The tutorial's look, shared by both scenes: a full-screen catcher over the
// screen with a card of text and the restorer who explains, as the last child
// of `canvas`, and the manager on its own object wired to them. Pointers are
// the scene's own (the museum adds the way to the restoration room).
Tutorial_Manager* build_tutorial_ui(eng::Engine& engine, eng::Object& canvas);

}  // namespace restoration
