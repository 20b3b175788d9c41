#pragma once
// Btn_Gloop: a horizontal strip of picture buttons, one per sprite, that
// picks what a Page_Gloop grid shows. Like the grid it only makes the buttons
// that fit, plus one, and moves the one leaving one end to the other end.
//
// Wiring (scene data): the sprites, the template button `_btn_Pre` (with a
// child "Text") and the resource template `_btn_Pre_Template` that builds a
// copy of it, the buttons' parent, content and viewport rects, the scroll
// view, its horizontal scrollbar and the grid.
//
// Rules:
// - Built on its first frame.
// - The leftmost item follows the scroll, kept within the items, and a
//   button whose item lies past the end of the sprites is hidden.
// - A click reports the item the button shows now (the handler is replaced
//   at every refill, never added to).
#include <string>
#include <vector>

#include "engine/core/object.hpp"
#include "engine/core/ref.hpp"
#include "engine/core/resources.hpp"
#include "engine/core/world.hpp"

namespace eng {
class Button;
class Image;
class RectTransform;
class ScrollRect;
class Scrollbar;
class Text;
}  // namespace eng

namespace frame {

class Page_Gloop;

class Btn_Gloop : public eng::Component {
public:
    static constexpr const char* kMinusLog = "エラー回避：最小値マイナスのためキャンセル";

    std::string _setumei_start;
    std::vector<eng::PictureRef> _btn_Sprite;
    int _btn_Yohaku = 4;
    bool _btn_Scroll_Active = true;
    std::string _setumei_end;

    eng::Ref<eng::Object> _btn_Pre;
    // Scene objects cannot be copied, so copies are built from this template.
    std::string _btn_Pre_Template;
    eng::Ref<eng::Object> _btn_Put;
    eng::Ref<eng::RectTransform> _btn_ScrollContent;
    eng::Ref<eng::RectTransform> _btn_ScrollView;
    eng::Ref<eng::ScrollRect> _btn_ScrollView_ScrollRect;
    eng::Ref<eng::Scrollbar> _btn_Scrollbar;
    eng::Ref<Page_Gloop> _page_Gloop;
    // Demonstration data of the frame; nothing reads it.
    eng::Ref<eng::Object> _test_uGUI_Scroll_Date;
    float _btn_Width = 0;
    std::vector<eng::Ref<eng::Object>> _btn;
    float _btn_ScrollView_Width = 0;
    int _btn_Nam_Small = 0;
    std::vector<eng::Ref<eng::Image>> _btn_Image;
    std::vector<eng::Ref<eng::Text>> _btn_Obj_Text;
    std::vector<eng::Ref<eng::Button>> _btn_Button;
    int _btn_Hai_Small = 0;
    int _btn_Hai_Max = 0;
    bool _btn_ScrollMove = false;
    eng::Vec2 prevScrollPos;

    // Forwards to the grid.
    void Btn_Put(int nam);

protected:
    void on_start() override;
    void btn_Nakami(int button, int item);
    void OnScrollPosChanged(eng::Vec2 pos);
    void reuseCells();

private:
    float pitch() const { return _btn_Width + static_cast<float>(_btn_Yohaku); }
    void place(int button, int item);
    eng::Connection m_scroll_connection;
};

}  // namespace frame
