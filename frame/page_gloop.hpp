#pragma once
// Page_Gloop: the recycling grid list. Only the cells that cover the viewport,
// plus one spare row, ever exist; scrolling moves whole rows from one end to
// the other and refills them. A cell fills itself from the data id it is sent
// with "Message_Syoki_Set"; a cell without a receiver is no error.
//
// Wiring (scene data): the registered resource template `_page_Pre_Template`
// that builds a cell (its RectTransform gives the cell size; pivot and anchors
// top-left), and optionally a pattern cell `_page_Pre` built from it (made
// from the template when not given), the cells' parent
// `_page_Put` (usually the content), the content and viewport rects, the
// scroll view and its vertical scrollbar.
//
// Rules:
// - The grid is built on the first Btn_Put (or Start_Set); reset_Set shows a
//   list from its start. Subclasses override Btn_Put to pick a list.
// - The top data row follows the content's scroll, kept within the rows of
//   the data: a pull past either end never fills a cell from outside the
//   list, and the spring-back brings the right rows back.
// - At least one column, however narrow the viewport.
#include <string>
#include <vector>

#include "engine/core/object.hpp"
#include "engine/core/ref.hpp"
#include "engine/core/world.hpp"

namespace eng {
class RectTransform;
class ScrollRect;
class Scrollbar;
}  // namespace eng

namespace frame {

class Page_Gloop : public eng::Component {
public:
    static constexpr const char* kMessageSyokiSet = "Message_Syoki_Set";

    std::string _setumei_start;
    int _page_Height_Yohaku = 5;
    bool _page_Scroll_Active = true;
    std::string _setumei_end;

    eng::Ref<eng::Object> _page_Pre;
    // Scene objects cannot be copied, so copies are built from this template.
    std::string _page_Pre_Template;
    eng::Ref<eng::Object> _page_Put;
    eng::Ref<eng::RectTransform> _page_ScrollContent;
    eng::Ref<eng::RectTransform> _page_ScrollView;
    eng::Ref<eng::ScrollRect> _page_ScrollView_ScrollRect;
    eng::Ref<eng::Scrollbar> _page_Scrollbar;
    float _page_Width = 0;
    float _page_Height = 0;
    // Row-major: cell k is physical row k / columns, column k % columns.
    std::vector<eng::Ref<eng::Object>> _page;
    int _page_Nam_Small = 0;
    int _page_Hai_Small = 0;
    int _page_Hai_Max = 0;
    int _mae_smallCnt = 0;
    int _page_myList_Max = 0;
    std::vector<int> _page_myList;
    int _width_cnt = 0;
    int _height_cnt = 0;
    float _start_ContentY = 0;
    eng::Vec2 prevScrollPos;
    bool _start_chk = false;

    // First call builds the grid and hooks the scroll view; later calls do
    // nothing here. `nam` is for subclasses, which then call reset_Set.
    virtual void Btn_Put(int nam);
    // Builds and hooks unconditionally.
    void Start_Set();
    // Shows `myList` from its start.
    void reset_Set(const std::vector<int>& myList);

protected:
    void syoki_Set();
    void syoki_Set_Scroll();
    // Hides the cell past the end of the list, else shows it and sends it the id.
    void page_Nakami(eng::Object& cell, int index);
    void OnScrollPosChanged(eng::Vec2 pos);
    void reuseCells();

private:
    // Shows data row `data_row` in physical row `row`: places and fills its cells.
    void put_row(int row, int data_row);
    float row_pitch() const { return _page_Height + static_cast<float>(_page_Height_Yohaku); }
    int data_rows() const;

    eng::Connection m_scroll_connection;
};

}  // namespace frame
