// The recycling grid and strip: only the cells that cover the view exist,
// and every shown cell holds the id of the data at its place, whatever the
// scroll does (steps, jumps, flings, pulls past either end).
#include <algorithm>
#include <cmath>
#include <filesystem>
#include <map>
#include <set>

#include "engine/ui/ui.hpp"
#include "frame/btn_gloop.hpp"
#include "frame/page_gloop.hpp"
#include "frame_fixture.hpp"
#ifdef MUSEUM_WITH_SDL
#include "engine/render/screenshot.hpp"
#endif

namespace frame_test {
namespace {

using eng::Vec2;

constexpr const char* kCellTemplate = "Test/Cell";
constexpr const char* kButtonTemplate = "Test/Strip_Button";

// A cell that keeps the last id it was sent and shows it.
struct Cell : eng::Component {
    // Starts at -1, which the ids() lists never contain, so a cell that was shown but never sent
    // its id fails the comparison with the data.
    int id = -1;
    // Counts messages rather than changes of id, so a test can tell how much refilling one scroll
    // caused.
    int fills = 0;
    Cell() {
        // The label is looked up when a message arrives, not here, so the handler does not depend
        // on the order in which the template adds its parts.
        on_message(frame::Page_Gloop::kMessageSyokiSet, [this](int v) {
            id = v;
            ++fills;
            if (auto* t = object().get_in_children<eng::Text>()) t->set_text("No. " + std::to_string(v));
        });
    }
};

// The shop's way of using the grid: Btn_Put picks a list.
struct ListGrid : frame::Page_Gloop {
    std::vector<int> picked;
    std::map<int, std::vector<int>> lists;
    void Btn_Put(int nam) override {
        // The pick is noted before anything else happens; the strip tests read this record to see
        // which item a click reported.
        picked.push_back(nam);
        Page_Gloop::Btn_Put(nam);
        // operator[] adds an empty list for an unknown number. The strip tests fill no lists, so
        // their picks simply reset the grid to nothing.
        reset_Set(lists[nam]);
    }
};

// gap is the space between rows, not between columns, whose spacing comes from the width left
// over. It feeds the expected positions and is never handed to the grid, so it must agree with the
// row spacing the grid uses by itself.
struct Geometry {
    Vec2 view, cell;
    int gap;
};

class RecyclingTest : public FrameTest {
protected:
    void SetUp() override {
        FrameTest::SetUp();
        // The engine has to be running before the input size can be set and the template
        // registered below.
        boot();
        engine().input().set_screen_size({640, 1136});  // one canvas unit a pixel
        engine().resources().register_template(kCellTemplate, [this](eng::Engine&, eng::Object& root) {
            auto* rt = root.add<eng::RectTransform>();
            rt->set_anchors({0, 1}, {0, 1});
            rt->set_pivot({0, 1});
            // Read when the template is instantiated, not when it is registered. That is why
            // grid() stores the geometry first; otherwise the cells would take the size of the
            // previous case.
            rt->set_size_delta(m_geo.cell);
            auto* back = root.add<eng::Image>();
            back->set_picture(engine().resources().try_picture("UI/Page_Cell"));
            back->set_type(eng::Image::Type::Sliced);
            back->set_borders(24, 28, 24, 24);
            eng::Object* label = engine().world().create("Text", &root);
            label->add<eng::RectTransform>()->stretch();
            auto* t = label->add<eng::Text>();
            t->set_font_size(26);
            t->set_alignment(eng::TextAnchor::MiddleCenter);
            t->set_color(eng::Color::rgb(0x4A3B35));
            t->set_raycast_target(false);
            root.add<Cell>();
        });
    }

    // A grid of `geo` at the top of the canvas, built with `list` shown.
    ListGrid* grid(Geometry geo, const std::vector<int>& list, Vec2 at = {0, 0}) {
        // Has to come before the template is instantiated further down, since the template takes
        // its cell size from here. The view, content, scroll and bar members are also overwritten
        // by each call, so they describe the latest grid.
        m_geo = geo;
        eng::World& w = engine().world();
        eng::Object* canvas = w.find(frame::kCanvasLabel);
        view = w.create("View", canvas);
        auto* vrt = view->add<eng::RectTransform>();
        vrt->set_size_delta(geo.view);
        vrt->set_anchored_position(at);
        view->add<eng::Image>()->set_color(eng::Color::rgb(0xF2D9A9));
        scroll = view->add<eng::ScrollRect>();
        content = w.create("Content", view);
        auto* crt = content->add<eng::RectTransform>();
        // Anchored along the top edge with a top left pivot: the content is as wide as the view,
        // and its height, zero for now, grows downwards. Cell positions therefore run from x 0 to
        // the right and from y 0 into the negative.
        crt->set_anchors({0, 1}, {1, 1});
        crt->set_pivot({0, 1});
        crt->set_size_delta({0, 0});
        scroll->set_content(crt);
        eng::Object* bar_obj = w.create("Scrollbar", view);
        auto* brt = bar_obj->add<eng::RectTransform>();
        brt->set_anchors({1, 0}, {1, 1});
        brt->set_pivot({1, 0.5f});
        brt->set_size_delta({12, 0});
        bar_obj->add<eng::Image>()->set_color(eng::Color::rgb(0x4A3B35).with_alpha(0.2f));
        // The bar is not attached to the scroll rect here. Whether the grid attaches it is part of
        // what the list length test checks.
        bar = bar_obj->add<eng::Scrollbar>();
        eng::Object* handle = w.create("Handle", bar_obj);
        auto* hrt = handle->add<eng::RectTransform>();
        hrt->stretch();
        auto* grip = handle->add<eng::Image>();
        grip->set_picture(engine().resources().try_picture("UI/Scrollbar_Handle"));
        grip->set_borders(8, 8, 8, 8);
        bar->set_handle(hrt);

        // This instance carries a Cell too, so searches of the whole world can find it. The tests
        // tell it from the grid's own cells by the "Page_" name prefix.
        eng::Object* pre = engine().resources().instantiate(engine(), kCellTemplate, content);
        auto* g = view->add<ListGrid>();
        g->_page_Pre = pre;
        g->_page_Pre_Template = kCellTemplate;
        g->_page_Put = content;
        g->_page_ScrollContent = crt;
        g->_page_ScrollView = vrt;
        g->_page_ScrollView_ScrollRect = scroll;
        g->_page_Scrollbar = bar;
        g->lists[0] = list;
        // The list and the references above must be in place by now, because this call builds and
        // fills the grid at once. Tests look at the cells right after grid() returns, without
        // stepping a frame.
        g->Btn_Put(0);
        return g;
    }

    // Includes inactive cells, and so the hidden template and the spare cells; shown() leaves
    // those out.
    std::vector<Cell*> cells() const { return engine_ref().world().find_components<Cell>(true); }
    std::vector<Cell*> shown() const { return engine_ref().world().find_components<Cell>(false); }
    eng::Engine& engine_ref() const { return const_cast<RecyclingTest*>(this)->engine(); }
    float pitch() const { return m_geo.cell.y + static_cast<float>(m_geo.gap); }
    // 0 at the top of the list, growing as the list moves up, and negative while it is pulled down
    // past the top.
    float scrolled() const { return content->local_position().y; }

    // Every shown cell holds the id of the data at its place, and every data
    // item whose row the view shows has a shown cell.
    void expect_consistent(const ListGrid& g, const std::string& when) {
        // Works backwards from where a cell stands to the index it ought to show. With a 600 wide
        // view, three 180 wide cells and a pitch of 105, the margin is 60 / 4 = 15. A cell at
        // (405, -420) is then row 4, column (405 - 15) / 195 = 2, index 14, and must hold id 1098.
        const int columns = g._width_cnt, n = static_cast<int>(g._page_myList.size());
        std::set<int> at;
        for (Cell* c : shown()) {
            if (c->object().name().rfind("Page_", 0) != 0) continue;  // the template
            const Vec2 p = c->object().local_position().xy();
            const int row = static_cast<int>(std::lround(-p.y / pitch()));
            const float margin = (m_geo.view.x - m_geo.cell.x * columns) / (columns + 1);
            const int col = static_cast<int>(std::lround((p.x - margin) / (m_geo.cell.x + margin)));
            const int index = row * columns + col;
            // Both range checks are fatal because the index is used on the list just below. They
            // leave this helper but not the calling test.
            ASSERT_GE(index, 0) << when;
            ASSERT_LT(index, n) << when;
            EXPECT_EQ(c->id, g._page_myList[static_cast<std::size_t>(index)]) << when << ", index " << index;
            // A failed insert means two cells lie on the same place, which the id check alone
            // would miss since both could hold the right id.
            EXPECT_TRUE(at.insert(index).second) << when << ": index " << index << " shown twice";
        }
        // A pull past the top counts as standing at the top: the first rows are still the ones
        // that must be there.
        const float top = std::max(0.0f, scrolled());
        const int first_row = static_cast<int>(top / pitch());
        // The row that starts exactly at the lower edge is asked for as well. In a 530 high view
        // scrolled by 100, 630 / 105 gives row 6, so rows 0 to 6 must all exist, which takes the
        // spare row.
        const int last_row = static_cast<int>((top + m_geo.view.y) / pitch());
        for (int r = first_row; r <= last_row; ++r)
            for (int c = 0; c < columns; ++c)
                if (const int index = r * columns + c; index < n) {
                    EXPECT_TRUE(at.count(index)) << when << ": index " << index << " not shown";
                }
    }

    static std::vector<int> ids(int n) {
        std::vector<int> out;
        // An id never equals its own index, so a cell that was sent the index instead of the data
        // is caught. The first ids are 1000, 1007 and 1014.
        for (int i = 0; i < n; ++i) out.push_back(1000 + 7 * i);
        return out;
    }

    Vec2 view_center() const { return view->get<eng::RectTransform>()->screen_rect().center(); }

    Geometry m_geo{};
    eng::Object* view = nullptr;
    eng::Object* content = nullptr;
    eng::ScrollRect* scroll = nullptr;
    eng::Scrollbar* bar = nullptr;
};

TEST_F(RecyclingTest, GridMakesTheColumnsAndRowsThatCoverTheViewPlusOne) {
    // Three 180 wide cells take 540 of the 600 and a fourth would not fit. In the 150 wide view
    // not even one fits, and the count is held at one.
    const struct {
        Geometry geo;
        int columns, rows;
    } cases[] = {
        {{{600, 500}, {180, 100}, 5}, 3, 6},  // 500 is whole rows: 5 + 1
        {{{600, 530}, {180, 100}, 5}, 3, 7},  // a part row: one more
        {{{150, 500}, {180, 100}, 5}, 1, 6},  // narrower than a cell: still one column
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.geo.view.x);
        ListGrid* g = grid(c.geo, ids(100));
        EXPECT_EQ(g->_width_cnt, c.columns);
        EXPECT_EQ(g->_height_cnt, c.rows);
        std::vector<Cell*> made;
        // The template is a child of the content too and has a Cell, so the name has to be checked
        // as well as the parent.
        for (Cell* cell : cells())
            if (cell->object().parent() == content && cell->object().name().rfind("Page_", 0) == 0)
                made.push_back(cell);
        ASSERT_EQ(made.size(), static_cast<std::size_t>(c.columns * c.rows));
        // The width left over is shared among the columns and both edges: 15 for three columns in
        // 600. For the 150 wide view it is (150 - 180) / 2 = -15, so the single cell sticks out by
        // 15 on either side.
        const float s = (c.geo.view.x - c.geo.cell.x * c.columns) / (c.columns + 1);
        // Cells are numbered row by row. Page_4 in three columns is row 1, column 1, at x = 15 * 2
        // + 180 = 210 and y = -105, with id 1028.
        for (int k = 0; k < c.columns * c.rows; ++k) {
            eng::Object* cell = content->find_child("Page_" + std::to_string(k));
            ASSERT_NE(cell, nullptr);
            const int m = k / c.columns, col = k % c.columns;
            EXPECT_FLOAT_EQ(cell->local_position().x, s * (col + 1) + c.geo.cell.x * col);
            EXPECT_FLOAT_EQ(cell->local_position().y, -m * (c.geo.cell.y + c.geo.gap));
            EXPECT_EQ(cell->get<Cell>()->id, 1000 + 7 * k);
        }
        EXPECT_FALSE(g->_page_Pre->active_self());  // the template hides
        // The old grid has to be gone before the next case, because cells() searches the whole
        // world and the members are about to point at a new view.
        view->destroy();
        h().step();
    }
}

TEST_F(RecyclingTest, ListLengthSetsContentHeightHiddenCellsAndScrollbar) {
    const Geometry geo{{600, 500}, {180, 100}, 5};  // 3 × 6 cells
    // The height is the number of started rows times 105, the gap below the last row included: 7
    // items make 3 rows and 315. The bar appears at 13 items, whose 5 rows need 525 in a 500 high
    // view. With 300 items the count stays at the 18 cells that were made.
    const struct {
        int n;
        float height;
        int shown;
        bool scrollbar;
    } cases[] = {
        {0, 0, 0, false},
        {7, 3 * 105, 7, false},   // the last row shows one cell and hides two
        {12, 4 * 105, 12, false}, // fits in rows - 2
        {13, 5 * 105, 13, true},
        {300, 100 * 105, 18, true},
    };
    // One grid goes through all the lengths, starting empty, so cells hidden for a short list must
    // come back for a longer one.
    ListGrid* g = grid(geo, {});
    for (const auto& c : cases) {
        SCOPED_TRACE(c.n);
        g->reset_Set(ids(c.n));
        EXPECT_FLOAT_EQ(content->get<eng::RectTransform>()->size().y, c.height);
        // Counts active cells in the whole world, so a template left visible would fail this too.
        EXPECT_EQ(static_cast<int>(shown().size()), c.shown);
        EXPECT_EQ(bar->object().active_self(), c.scrollbar);
        // Hiding the bar is not enough: the scroll rect must also let go of it, and take it up
        // again once the list is long enough.
        EXPECT_EQ(scroll->vertical_scrollbar() == bar, c.scrollbar);
        expect_consistent(*g, "after reset");
    }
}

TEST_F(RecyclingTest, ScrollingThroughAFewHundredItemsKeepsEveryCellRight) {
    const Geometry geo{{600, 530}, {180, 100}, 5};
    ListGrid* g = grid(geo, ids(300));
    // Taken after the grid is built and compared after all the scrolling, hidden cells included,
    // so a cell created or destroyed on the way shows up.
    const std::size_t made = cells().size();
    // Down in small steps, then up again; then jumps of several rows at once.
    for (int step = 0; step <= 100; ++step) {
        // 1 is the top and 0 the bottom. The content is 10500 high and the view 530, so one step
        // moves 99.7, a little less than a row. The check follows without a frame step, so the
        // grid has to recycle as soon as the position is set.
        scroll->set_vertical_normalized_position(1.0f - step / 100.0f);
        expect_consistent(*g, "down " + std::to_string(step));
    }
    // Seven steps are about 698 units, so more than six rows pass at once. The loop ends at step
    // 2, not at the top.
    for (int step = 100; step >= 0; step -= 7) {
        scroll->set_vertical_normalized_position(1.0f - step / 100.0f);
        expect_consistent(*g, "up " + std::to_string(step));
    }
    EXPECT_EQ(cells().size(), made);  // recycled, never made anew

    // Three rows in one change recycle three rows, with one message a cell.
    scroll->set_vertical_normalized_position(1);
    // Totals are compared because the rows recycled are not known by cell. Moving down by 315
    // sends rows 0 to 2 to the places of rows 7 to 9, which is 9 messages; passing the rows on one
    // at a time with a refill for each would give more.
    int before = 0;
    for (Cell* c : cells()) before += c->fills;
    eng::Vec3 p = content->local_position();
    p.y += 3 * pitch();
    // The content itself is moved here, not through the scroll rect, and a frame is stepped before
    // the messages are counted.
    content->set_local_position(p);
    h().step();
    int after = 0;
    for (Cell* c : cells()) after += c->fills;
    EXPECT_EQ(after - before, 3 * g->_width_cnt);
    expect_consistent(*g, "three rows at once");
}

TEST_F(RecyclingTest, FastFlingAndPullsPastBothEndsNeverShowAWrongCell) {
    const Geometry geo{{600, 530}, {180, 100}, 5};
    ListGrid* g = grid(geo, ids(300));
    const Vec2 c = view_center();
    auto settle = [&](const std::string& when) {
        // Both conditions are needed, since a list pulled past its end can have no speed and still
        // have to spring back. The 600 frames are a bound against a list that never settles;
        // running out is not a failure by itself, so the callers check the resting place.
        for (int f = 0; f < 600 && (scroll->velocity() != Vec2{0, 0} || scroll->out_of_bounds() != Vec2{0, 0});
             ++f) {
            h().step();
            expect_consistent(*g, when);
            // One bad frame is enough; going on would repeat the same failure for every frame
            // left.
            if (HasFailure()) return;
        }
    };
    // A fast upward fling: 60 px a frame.
    h().press(c + Vec2{0, -200});
    h().step();
    for (int i = 1; i <= 6; ++i) {
        h().move(c + Vec2{0, -200 + 60.0f * i});
        h().step();
    }
    h().release(c + Vec2{0, 160});
    h().step();
    EXPECT_GT(scroll->velocity().y, 1000);
    settle("fling");
    EXPECT_GT(scrolled(), 3 * pitch());

    // Back to the top, then pull down past it by much more than a row.
    scroll->set_vertical_normalized_position(1);
    // The pointer travels 650 pixels down, yet the next check asks just for more than one row,
    // 105, past the top.
    h().drag(c + Vec2{0, 200}, c + Vec2{0, -450}, 12);
    EXPECT_LT(scrolled(), -pitch());  // pulled past the top by over a row
    expect_consistent(*g, "pulled past the top");
    settle("spring back at the top");
    EXPECT_NEAR(scrolled(), 0, 1e-3);
    expect_consistent(*g, "top again");
    EXPECT_EQ(content->find_child("Page_0")->get<Cell>()->id, 1000);

    // The bottom, then pull up past it.
    scroll->set_vertical_normalized_position(0);
    // Taken from the scroll rect as the place to return to. It should be 10500 - 530 = 9970.
    const float bottom = scrolled();
    h().drag(c + Vec2{0, -200}, c + Vec2{0, 450}, 12);
    EXPECT_GT(scrolled(), bottom + pitch());
    expect_consistent(*g, "pulled past the bottom");
    settle("spring back at the bottom");
    EXPECT_NEAR(scrolled(), bottom, 1e-3);
    expect_consistent(*g, "bottom again");
    EXPECT_FALSE(logged("below the list"));
}

class StripTest : public RecyclingTest {
protected:
    void SetUp() override {
        // Must run first: it boots the engine that the button template is registered with.
        RecyclingTest::SetUp();
        engine().resources().register_template(kButtonTemplate, [this](eng::Engine&, eng::Object& root) {
            auto* rt = root.add<eng::RectTransform>();
            rt->set_anchors({0, 1}, {0, 1});
            // The pivot is left alone, so a button's position is its centre. That is where the 50
            // in items() comes from.
            rt->set_size_delta({100, 80});
            root.add<eng::Image>();
            root.add<eng::Button>();
            eng::Object* label = engine().world().create("Text", &root);
            label->add<eng::RectTransform>()->stretch();
            label->add<eng::Text>();
        });
    }

    // A strip of `count` sprites in a 330 wide view (3 fit with the gap 4),
    // driving a grid that records what it is asked to show.
    frame::Btn_Gloop* strip(int count) {
        eng::World& w = engine().world();
        eng::Object* canvas = w.find(frame::kCanvasLabel);
        target = canvas->add<ListGrid>();
        // Every sprite is its own object, so the picture on a button identifies its item. The list
        // is added to and never cleared, so a test should build one strip.
        for (int i = 0; i < count; ++i)
            sprites.push_back(std::make_shared<eng::Picture>(eng::Picture{"S" + std::to_string(i), {}, 100, 80}));
        sview = w.create("Strip", canvas);
        auto* vrt = sview->add<eng::RectTransform>();
        vrt->set_size_delta({330, 90});
        auto* sscroll = sview->add<eng::ScrollRect>();
        sscroll->horizontal = true;
        sscroll->vertical = false;
        scontent = w.create("Content", sview);
        auto* crt = scontent->add<eng::RectTransform>();
        crt->set_anchors({0, 1}, {0, 1});
        crt->set_pivot({0, 1});
        sscroll->set_content(crt);
        eng::Object* bar_obj = w.create("Scrollbar", sview);
        bar_obj->add<eng::RectTransform>();
        auto* hbar = bar_obj->add<eng::Scrollbar>();
        hbar->direction = eng::Scrollbar::Direction::LeftToRight;
        // Attached from the start, unlike the grid's bar, so the test with too few sprites can see
        // that the strip takes it off again.
        sscroll->set_horizontal_scrollbar(hbar);

        auto* s = sview->add<frame::Btn_Gloop>();
        s->_btn_Sprite = sprites;
        s->_btn_Pre = engine().resources().instantiate(engine(), kButtonTemplate, scontent);
        s->_btn_Pre_Template = kButtonTemplate;
        s->_btn_Put = scontent;
        s->_btn_ScrollContent = crt;
        s->_btn_ScrollView = vrt;
        s->_btn_ScrollView_ScrollRect = sscroll;
        s->_btn_Scrollbar = hbar;
        s->_page_Gloop = target;
        // The strip builds its buttons during this frame; nothing above asks for it, so all its
        // references must be set before the step.
        h().step();
        return s;
    }

    // Item shown by each visible button, left to right, checked against its place.
    std::vector<int> items(const frame::Btn_Gloop& s) {
        std::vector<std::pair<float, int>> seen;
        for (std::size_t b = 0; b < s._btn.size(); ++b) {
            eng::Object* o = s._btn[b].get();
            if (!o->active_self()) continue;
            const auto& pic = s._btn_Image[b]->picture();
            // An unknown picture gives sprites.size() as its item, which then fails the position
            // check instead of passing unnoticed.
            const int item = static_cast<int>(std::find(sprites.begin(), sprites.end(), pic) - sprites.begin());
            // Buttons stand 104 apart, 100 wide plus the gap of 4, so item 4 has its centre at 4 *
            // 104 + 50 = 466.
            EXPECT_FLOAT_EQ(o->local_position().x, item * 104.0f + 50) << "item " << item;
            seen.push_back({o->local_position().x, item});
        }
        // Recycling moves buttons about, so their order in _btn says nothing about left and right.
        std::sort(seen.begin(), seen.end());
        std::vector<int> out;
        for (auto& [x, item] : seen) out.push_back(item);
        return out;
    }
    void set_x(float x) {
        eng::Vec3 p = scontent->local_position();
        p.x = x;
        scontent->set_local_position(p);
        h().step();
    }

    ListGrid* target = nullptr;
    std::vector<eng::PictureRef> sprites;
    eng::Object* sview = nullptr;
    eng::Object* scontent = nullptr;
};

TEST_F(StripTest, PagesThroughTheItemsAndHoldsAtBothEnds) {
    frame::Btn_Gloop* s = strip(10);
    ASSERT_EQ(s->_btn.size(), 4u);  // 3 fit, plus one
    EXPECT_TRUE(s->_btn_ScrollMove);
    // No gap follows the last button, so ten items make 1036, and the right end is at 330 - 1036 =
    // -706.
    EXPECT_FLOAT_EQ(scontent->get<eng::RectTransform>()->size().x, 10 * 104 - 4);
    EXPECT_EQ(items(*s), (std::vector<int>{0, 1, 2, 3}));

    // The first item is the distance scrolled divided by 104, rounded down: 420 / 104 gives 4. It
    // is held between 0 and 10 - 4 = 6, so -1000, which would give 9, still shows 6 to 9, and 250
    // shows 0 to 3.
    const struct {
        float x;
        std::vector<int> items;
    } steps[] = {
        {-110, {1, 2, 3, 4}},
        {-420, {4, 5, 6, 7}},   // several at once
        {-706, {6, 7, 8, 9}},   // the right end
        {-1000, {6, 7, 8, 9}},  // pulled past it: nothing past the end, nothing stale
        {-300, {2, 3, 4, 5}},
        {0, {0, 1, 2, 3}},      // the left end
        {250, {0, 1, 2, 3}},    // pulled past it
        {-706, {6, 7, 8, 9}},
    };
    // Each position starts from the state the one before left, so the order matters: it mixes
    // small moves with jumps both ways. The last one leaves items 6 to 9 for the clicks below.
    for (const auto& st : steps) {
        set_x(st.x);
        EXPECT_EQ(items(*s), st.items) << "at x " << st.x;
    }
    EXPECT_FALSE(logged(frame::Btn_Gloop::kMinusLog));

    // A recycled button reports the item it shows now.
    for (std::size_t b = 0; b < s->_btn.size(); ++b) s->_btn_Button[b]->click();
    std::vector<int> picked = target->picked;
    // Clicks arrive in the order of _btn, not from left to right. Sorting keeps duplicates, so a
    // button that reported twice or reported an old item would still show.
    std::sort(picked.begin(), picked.end());
    EXPECT_EQ(picked, (std::vector<int>{6, 7, 8, 9}));
}

TEST_F(StripTest, FewerSpritesThanFitMakesOneButtonEachAndNoScrollbar) {
    frame::Btn_Gloop* s = strip(2);
    // Two buttons take 204 of the 330, so there is nothing to scroll and the spare button is not
    // made either.
    EXPECT_EQ(s->_btn.size(), 2u);
    EXPECT_FALSE(s->_btn_ScrollMove);
    EXPECT_FALSE(s->_btn_Scroll_Active);
    EXPECT_FALSE(s->_btn_Scrollbar->object().active_self());
    EXPECT_EQ(s->_btn_ScrollView_ScrollRect->horizontal_scrollbar(), nullptr);
    EXPECT_EQ(items(*s), (std::vector<int>{0, 1}));
    s->_btn_Button[1]->click();
    EXPECT_EQ(target->picked, (std::vector<int>{1}));
}

#ifdef MUSEUM_WITH_SDL
TEST_F(RecyclingTest, ScreenshotOfAFilledGrid) {
    // 3 columns of 180 × 120 cards in a 600 × 700 view, scrolled a little.
    ListGrid* g = grid({{600, 700}, {180, 120}, 12}, ids(40), {0, -60});
    scroll->set_vertical_normalized_position(0.8f);
    h().step();
    expect_consistent(*g, "screenshot");
    const auto dir = std::filesystem::path(MUSEUM_BINARY_DIR) / "test-screens";
    std::filesystem::create_directories(dir);
    const auto file = dir / "recycling_grid.png";
    // Fatal, because file_size below throws when the file does not exist.
    ASSERT_TRUE(eng::screenshot(eng::build_frame(engine()), file));
    // Shows that a picture of some size was written; what it looks like is left to the eye.
    EXPECT_GT(std::filesystem::file_size(file), 1000u);
}
#endif

}  // namespace
}  // namespace frame_test
