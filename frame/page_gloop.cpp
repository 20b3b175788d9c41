/*
 * Keeps a small grid of reused cells in step with the scroll position. syoki_Set builds the cells
 * and sets _start_chk, without which reset_Set takes no list; scroll events then pass through
 * OnScrollPosChanged to reuseCells, which refills rows with put_row, and page_Nakami fills or
 * hides the single cell. Physical rows in _page and data rows are numbered separately:
 * _mae_smallCnt is the data row on top, and _page_Hai_Small and _page_Hai_Max track the ring of
 * physical rows.
 */
#include "frame/page_gloop.hpp"

#include <algorithm>
#include <cmath>

#include "engine/core/engine.hpp"
#include "engine/ui/rect_transform.hpp"
#include "engine/ui/scroll_rect.hpp"
#include "engine/ui/scrollbar.hpp"
#include "engine/util/log.hpp"
#include "frame/cell_ring.hpp"

namespace frame {

// Only a completed build sets the flag, so after a failed one the next call tries again.
void Page_Gloop::Btn_Put(int) {
    if (_start_chk) return;
    syoki_Set();
    syoki_Set_Scroll();
}

void Page_Gloop::Start_Set() {
    syoki_Set();
    syoki_Set_Scroll();
}

void Page_Gloop::syoki_Set() {
    // The template alone is enough: its first copy is the pattern cell.
    if (!_page_Pre && !_page_Pre_Template.empty() && _page_Put)
        _page_Pre = engine().resources().instantiate(engine(), _page_Pre_Template, _page_Put.get());
    eng::Object* pre = _page_Pre.get();
    eng::RectTransform* view = _page_ScrollView.get();
    eng::RectTransform* content = _page_ScrollContent.get();
    if (!pre || !view || !content || !_page_Put) {
        eng::log_warning("Page_Gloop: the grid is not wired");
        return;
    }
    // A repeated Start_Set would otherwise leave the old grid under the new one.
    for (auto& cell : _page)
        if (cell) cell->destroy();
    _page.clear();

    const eng::Vec2 cell = pre->get<eng::RectTransform>() ? pre->get<eng::RectTransform>()->size() : eng::Vec2{};
    _page_Width = cell.x;
    _page_Height = cell.y;
    const eng::Vec2 vs = view->size();
    eng::log_debug("Page_Gloop cell " + std::to_string(_page_Width) + " x " + std::to_string(_page_Height) +
                   ", view " + std::to_string(vs.x) + " x " + std::to_string(vs.y));
    if (_page_Width <= 0 || _page_Height <= 0) {
        eng::log_warning("Page_Gloop: the template cell has no size");
        return;
    }

    // A viewport narrower than one cell still shows one column.
    _width_cnt = std::max(1, static_cast<int>(vs.x / _page_Width));
    // Uses the bare cell height, without the gap, so the rows cannot fall short. A view 400 high
    // with cells of 95 gives 4 + 1, and one more for the remainder: 6.
    _height_cnt = static_cast<int>(vs.y / _page_Height) + 1;
    if (std::fmod(vs.y, _page_Height) != 0) ++_height_cnt;
    // The zero point of all later scrolling, so the content must be at rest when the grid is
    // built.
    _start_ContentY = content->object().local_position().y;

    // Spare width is split evenly: three cells of 150 in a view of 500 leave 50 / 4 = 12.5, so
    // columns start at 12.5, 175 and 337.5. In a view narrower than one cell it is negative, and
    // the cell overhangs both sides equally.
    const float margin = (vs.x - _page_Width * static_cast<float>(_width_cnt)) / static_cast<float>(_width_cnt + 1);
    auto& resources = engine().resources();
    for (int k = 0; k < _width_cnt * _height_cnt; ++k) {
        eng::Object* copy = resources.instantiate(engine(), _page_Pre_Template, _page_Put.get());
        // With too few cells reset_Set still fills those that exist, but reuseCells no longer
        // moves any.
        if (!copy) break;
        copy->set_local_rotation({0, 0, 0});
        copy->set_local_scale({1, 1, 0});
        copy->set_name("Page_" + std::to_string(k));
        const int m = k / _width_cnt, c = k % _width_cnt;
        copy->set_local_position({margin * static_cast<float>(c + 1) + _page_Width * static_cast<float>(c),
                                  -static_cast<float>(m) * row_pitch(), 0});
        copy->set_active(true);
        _page.emplace_back(copy);
    }
    pre->set_active(false);
    _start_chk = true;
}

void Page_Gloop::syoki_Set_Scroll() {
    eng::ScrollRect* scroll = _page_ScrollView_ScrollRect.get();
    if (!scroll) return;
    prevScrollPos = scroll->normalized_position();
    m_scroll_connection = scroll->on_value_changed().connect([this](eng::Vec2 pos) { OnScrollPosChanged(pos); });
}

int Page_Gloop::data_rows() const {
    if (_width_cnt <= 0) return 0;
    // Rounded up: 10 items in 3 columns take 4 rows.
    return (_page_myList_Max + _width_cnt - 1) / _width_cnt;
}

// Before the grid is built the list is dropped, not kept for later. The content and the ring go
// back to their first state, so that physical row and data row agree again when the rows are
// filled.
void Page_Gloop::reset_Set(const std::vector<int>& myList) {
    if (!_start_chk || _page.empty()) return;
    _mae_smallCnt = 0;
    _page_myList = myList;
    _page_myList_Max = static_cast<int>(myList.size());

    eng::RectTransform* content = _page_ScrollContent.get();
    if (content) content->set_size({content->size().x, row_pitch() * static_cast<float>(data_rows())});

    _page_Nam_Small = 0;
    _page_Hai_Small = 0;
    _page_Hai_Max = _height_cnt - 1;
    if (content) {
        eng::Vec3 p = content->object().local_position();
        p.y = _start_ContentY;
        content->object().set_local_position(p);
    }
    for (int row = 0; row < _height_cnt; ++row) put_row(row, row);

    eng::ScrollRect* scroll = _page_ScrollView_ScrollRect.get();
    eng::Scrollbar* bar = _page_Scrollbar.get();
    // With 3 columns and 6 grid rows, 13 items show the bar and 12 do not.
    const bool show = _page_Scroll_Active && _width_cnt * (_height_cnt - 2) < _page_myList_Max;
    if (scroll) scroll->set_vertical_scrollbar(show ? bar : nullptr);
    if (bar) eng::ScrollRect::set_scrollbar_visible(bar, show);
}

void Page_Gloop::page_Nakami(eng::Object& cell, int index) {
    if (index < 0) {
        // Never reached while the top row is kept within the data; kept as a guard.
        eng::log_error("Page_Gloop: data index " + std::to_string(index) + " below the list");
        cell.set_active(false);
        return;
    }
    // Happens in a last row that is only partly filled, and in whole rows when the list is short.
    if (index >= _page_myList_Max) {
        cell.set_active(false);
        return;
    }
    cell.set_active(true);
    cell.send(kMessageSyokiSet, _page_myList[static_cast<std::size_t>(index)]);
}

// Only y changes, as x was fixed by column at build time. At a pitch of 100, data row 7 goes to y
// = -700.
void Page_Gloop::put_row(int row, int data_row) {
    for (int i = 0; i < _width_cnt; ++i) {
        // A grid whose template stopped building copies has fewer cells than rows × columns.
        const auto k = static_cast<std::size_t>(row * _width_cnt + i);
        eng::Object* cell = k < _page.size() ? _page[k].get() : nullptr;
        if (!cell) continue;
        eng::Vec3 p = cell->local_position();
        p.y = -static_cast<float>(data_row) * row_pitch();
        cell->set_local_position(p);
        page_Nakami(*cell, data_row * _width_cnt + i);
    }
}

// The rows are chosen from the content's own position, not from `pos`.
void Page_Gloop::OnScrollPosChanged(eng::Vec2 pos) {
    reuseCells();
    prevScrollPos = pos;
}

void Page_Gloop::reuseCells() {
    eng::RectTransform* content = _page_ScrollContent.get();
    if (!content || _page.empty() || static_cast<int>(_page.size()) < _width_cnt * _height_cnt) return;
    // The top data row the scroll asks for, signed (a pull past the top is
    // negative), kept to the rows the list has so every row shown is real.
    const float scrolled = content->object().local_position().y - _start_ContentY;
    const int wanted = static_cast<int>(std::trunc(scrolled / row_pitch()));
    // With 20 data rows and 6 grid rows the top row stays within 0 to 14; a list shorter than the
    // grid pins it to 0.
    const int rows = std::clamp(wanted, 0, std::max(0, data_rows() - _height_cnt));
    if (rows == _mae_smallCnt) return;
    const int n = std::abs(rows - _mae_smallCnt);
    const int top_row = _page_Nam_Small / _width_cnt;

    if (n >= _height_cnt) {
        // A fling past a whole screen: every row is refilled anyway.
        _page_Hai_Small = 0;
        // The loop below puts the rows back in physical order, so the ring ends must match.
        _page_Hai_Max = _height_cnt - 1;
        for (int row = 0; row < _height_cnt; ++row) put_row(row, rows + row);
    } else if (rows > _mae_smallCnt) {
        // Going from top row 2 to 4 with 6 grid rows fills data rows 8 and 9.
        for (int step = 0; step < n; ++step)
            put_row(cell_ring::forward(_page_Hai_Small, _page_Hai_Max, _height_cnt), top_row + step + _height_cnt);
    } else {
        // Going back from 4 to 2 fills data rows 3 and then 2.
        for (int step = 0; step < n; ++step)
            put_row(cell_ring::backward(_page_Hai_Small, _page_Hai_Max, _height_cnt), top_row - step - 1);
    }
    // Both must change together: the next call takes its row numbers from the first and its
    // distance from the second.
    _page_Nam_Small = rows * _width_cnt;
    _mae_smallCnt = rows;
}

}  // namespace frame
