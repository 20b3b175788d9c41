/*
 * Builds a row of picture buttons and reuses them while the strip scrolls. on_start measures the
 * pattern button, makes the copies and connects the scroll event. Each event runs reuseCells,
 * which steps `_btn_Nam_Small` to the wanted leftmost item; for each step place moves one button
 * and btn_Nakami gives it the new picture and click. `_btn`, `_btn_Button`, `_btn_Image` and
 * `_btn_Obj_Text` share one index, and `_btn_Hai_Small` and `_btn_Hai_Max` track the ends of the
 * ring. A click goes through Btn_Put to the grid.
 */
#include "frame/btn_gloop.hpp"

#include <algorithm>
#include <cmath>

#include "engine/core/engine.hpp"
#include "engine/ui/button.hpp"
#include "engine/ui/image.hpp"
#include "engine/ui/rect_transform.hpp"
#include "engine/ui/scroll_rect.hpp"
#include "engine/ui/scrollbar.hpp"
#include "engine/ui/text.hpp"
#include "engine/util/log.hpp"
#include "frame/cell_ring.hpp"
#include "frame/page_gloop.hpp"

namespace frame {

void Btn_Gloop::Btn_Put(int nam) {
    if (Page_Gloop* grid = _page_Gloop.get()) grid->Btn_Put(nam);
}

void Btn_Gloop::on_start() {
    // The template alone is enough: its first copy is the pattern button.
    if (!_btn_Pre && !_btn_Pre_Template.empty() && _btn_Put)
        _btn_Pre = engine().resources().instantiate(engine(), _btn_Pre_Template, _btn_Put.get());
    eng::Object* pre = _btn_Pre.get();
    eng::RectTransform* view = _btn_ScrollView.get();
    if (!pre || !view || !_btn_Put) {
        eng::log_warning("Btn_Gloop: the strip is not wired");
        return;
    }
    const eng::Vec2 size = pre->get<eng::RectTransform>() ? pre->get<eng::RectTransform>()->size() : eng::Vec2{};
    _btn_Width = size.x;
    eng::log_debug("Btn_Gloop button " + std::to_string(size.x) + " x " + std::to_string(size.y));
    _btn_ScrollView_Width = view->size().x;
    const int sprites = static_cast<int>(_btn_Sprite.size());
    // A button 100 wide with a gap of 4 has pitch 104, so a view of 500 fits 4. With 10 sprites
    // the strip then scrolls and makes 5 buttons. A pitch of 0 or less counts as no fit, which
    // avoids the division.
    const int fit = pitch() > 0 ? static_cast<int>(_btn_ScrollView_Width / pitch()) : 0;
    int count = sprites;
    _btn_ScrollMove = fit < sprites;
    if (_btn_ScrollMove) count = fit + 1;

    _btn_Hai_Small = 0;
    _btn_Hai_Max = count - 1;
    _btn_Nam_Small = 0;
    auto& resources = engine().resources();
    for (int i = 0; i < count; ++i) {
        eng::Object* copy = resources.instantiate(engine(), _btn_Pre_Template, _btn_Put.get());
        if (!copy) break;
        copy->set_local_rotation({0, 0, 0});
        copy->set_local_scale({1, 1, 0});
        // The x is the button's middle: at width 100 and pitch 104 the first two stand at 50 and
        // 154.
        copy->set_local_position({static_cast<float>(i) * pitch() + _btn_Width / 2, -size.y / 2, 0});
        copy->set_name("BTN_" + std::to_string(i));
        copy->set_active(true);
        _btn.emplace_back(copy);
        // An entry is added even when the copy lacks the part, to keep the lists in step; users of
        // these lists check for null.
        _btn_Button.emplace_back(copy->get<eng::Button>());
        _btn_Image.emplace_back(copy->get<eng::Image>());
        eng::Object* label = copy->find_child("Text");
        _btn_Obj_Text.emplace_back(label ? label->get<eng::Text>() : nullptr);
        btn_Nakami(i, i);
    }
    // Set again from the buttons really made, as the loop stops early when a copy fails. With none
    // made it is -1.
    _btn_Hai_Max = static_cast<int>(_btn.size()) - 1;

    eng::ScrollRect* scroll = _btn_ScrollView_ScrollRect.get();
    // If every item fits there is nothing to scroll, so the bar goes away even when the flag asked
    // for it.
    if (!_btn_Scroll_Active || !_btn_ScrollMove) {
        _btn_Scroll_Active = false;
        if (scroll) scroll->set_horizontal_scrollbar(nullptr);
        if (_btn_Scrollbar) eng::ScrollRect::set_scrollbar_visible(_btn_Scrollbar.get(), false);
    }
    // The last button has no gap after it: 10 items at pitch 104 with a gap of 4 make a width of
    // 1036.
    if (eng::RectTransform* content = _btn_ScrollContent.get())
        content->set_size({static_cast<float>(sprites) * pitch() - static_cast<float>(_btn_Yohaku),
                           size.y + static_cast<float>(_btn_Yohaku)});
    pre->set_active(false);
    if (scroll) {
        prevScrollPos = scroll->normalized_position();
        m_scroll_connection =
            scroll->on_value_changed().connect([this](eng::Vec2 pos) { OnScrollPosChanged(pos); });
    }
}

// `button` is an index into the button lists and `item` one into the sprites; they differ once the
// strip has scrolled.
void Btn_Gloop::btn_Nakami(int button, int item) {
    const auto b = static_cast<std::size_t>(button);
    eng::Object* obj = b < _btn.size() ? _btn[b].get() : nullptr;
    if (!obj) return;
    if (item < 0 || item >= static_cast<int>(_btn_Sprite.size())) {
        // Past the end of the items: hidden, never showing the item it had.
        obj->set_active(false);
        return;
    }
    obj->set_active(true);
    if (eng::Image* image = _btn_Image[b].get()) image->set_picture(_btn_Sprite[static_cast<std::size_t>(item)]);
    // The click keeps its item by value and finds the strip through a Ref, so it does nothing once
    // the strip is gone.
    if (eng::Button* button_c = _btn_Button[b].get())
        button_c->set_on_click([self = eng::Ref<Btn_Gloop>(this), item] {
            if (Btn_Gloop* strip = self.get()) strip->Btn_Put(item);
        });
}

void Btn_Gloop::place(int button, int item) {
    eng::Object* obj = _btn[static_cast<std::size_t>(button)].get();
    if (!obj) return;
    eng::Vec3 p = obj->local_position();
    // Must match the x used in on_start, or reused buttons would not line up with those that have
    // not moved yet.
    p.x = static_cast<float>(item) * pitch() + _btn_Width / 2;
    obj->set_local_position(p);
    btn_Nakami(button, item);
}

void Btn_Gloop::OnScrollPosChanged(eng::Vec2 pos) {
    reuseCells();
    prevScrollPos = pos;
}

void Btn_Gloop::reuseCells() {
    eng::RectTransform* content = _btn_ScrollContent.get();
    const int count = static_cast<int>(_btn.size());
    // The pitch is a divisor below, so a strip without a usable width stops here.
    if (!content || count == 0 || pitch() <= 0) return;
    const int sprites = static_cast<int>(_btn_Sprite.size());
    // The leftmost item the scroll asks for, kept within the items so a pull
    // past either end moves no button off the list.
    const int wanted = -static_cast<int>(std::trunc(content->object().local_position().x / pitch()));
    // With the content at x = -250 and pitch 104, -2.4 is cut to -2 and item 2 is wanted. With 10
    // sprites and 5 buttons the result stays within 0 to 5.
    const int first = std::clamp(wanted, 0, std::max(0, sprites - count));
    // One button moves per step, so a jump of several items repeats the step until the first item
    // matches.
    while (_btn_Nam_Small != first) {
        if (first < _btn_Nam_Small) {
            if (_btn_Nam_Small - 1 < 0) {
                eng::log_debug(kMinusLog);
                return;
            }
            _btn_Nam_Small -= 1;
            // Going left, the number is lowered first and is then the item the moved button shows.
            place(cell_ring::backward(_btn_Hai_Small, _btn_Hai_Max, count), _btn_Nam_Small);
        } else {
            // Going right, the item comes from the old first number: with items 2 to 6 on 5
            // buttons, the moved button gets 2 + 5 = 7.
            place(cell_ring::forward(_btn_Hai_Small, _btn_Hai_Max, count), _btn_Nam_Small + count);
            _btn_Nam_Small += 1;
        }
    }
}

}  // namespace frame
