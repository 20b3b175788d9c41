#include <cmath>
#include <cstring>

#include "ui_fixture.hpp"

namespace uitest {
namespace {

using eng::DrawItem;
using eng::Vec2;

class FrameBuilder : public UiTest {
protected:
    eng::DrawList frame() { return eng::build_frame(engine()); }
    // The items drawn with a given colour's red channel (our tests tag items by it).
    static std::vector<float> reds(const eng::DrawList& list) {
        std::vector<float> out;
        for (auto& item : list.items) out.push_back(item.color.r);
        return out;
    }
    // Green and blue are 0, so red alone names the item. Tagged images share one place and size,
    // which leaves the order in the list as the thing under test.
    eng::Image* tagged(eng::Object* parent, const std::string& name, float red) {
        auto* img = image(parent, name, {0, 0}, {100, 100})->get<eng::Image>();
        img->set_color({red, 0, 0, 1});
        return img;
    }
};

TEST_F(FrameBuilder, UiDrawsDepthFirstInSiblingOrderAndCanvasesBySortOrder) {
    // The canvas with the higher sort order is made first, so order of creation cannot give the
    // expected result by chance.
    auto* top = canvas("Top", 10);
    auto* low = canvas("Low", -1);
    tagged(&top->object(), "T", 0.9f);
    eng::Image* a = tagged(&low->object(), "A", 0.1f);
    tagged(&a->object(), "A1", 0.2f);
    tagged(&low->object(), "B", 0.3f);
    EXPECT_EQ(reds(frame()), (std::vector<float>{0.1f, 0.2f, 0.3f, 0.9f}));
    // Moving A takes its child A1 along: the order goes from A, A1, B to B, A, A1.
    a->object().set_as_last_sibling();
    EXPECT_EQ(reds(frame()), (std::vector<float>{0.3f, 0.1f, 0.2f, 0.9f}));
}

TEST_F(FrameBuilder, WorldComesFirstSortedByOrderThenDepth) {
    write_picture("Dot", 100, 100);
    eng::Object* cam = world().create("Cam");
    auto* camera = cam->add<eng::Camera>();
    // The size is half the view's height in world units: 1136 / (2 × 5.68) = 100 pixels per unit.
    camera->set_orthographic_size(5.68f);
    camera->set_background(eng::Color{0.05f, 0, 0, 1});
    world().create("Sky")->add<eng::GradientBackground>()->top = eng::Color{0.06f, 0, 0, 1};
    struct S {
        const char* name;
        int order;
        float z, red;
    };
    // Listed out of drawing order. The sorting order decides first, so "over" comes last despite
    // its z of 9; between the two at order 0, the larger z is farther away and is drawn first.
    for (const S& s : {S{"front", 0, -1, 0.3f}, S{"back", 0, 2, 0.2f}, S{"over", 5, 9, 0.4f}, S{"under", -2, 0, 0.1f}}) {
        eng::Object* o = world().create(s.name);
        o->set_local_position({1, 0, s.z});
        auto* sr = o->add<eng::SpriteRenderer>();
        sr->set_picture("Dot");
        sr->set_sorting_order(s.order);
        sr->set_color({s.red, 0, 0, 1});
    }
    auto* c = canvas();
    tagged(&c->object(), "UI", 0.9f);
    const auto list = frame();
    EXPECT_EQ(reds(list), (std::vector<float>{0.05f, 0.06f, 0.1f, 0.2f, 0.3f, 0.4f, 0.9f}));
    EXPECT_EQ(list.items[0].kind, DrawItem::Kind::Fill);
    EXPECT_EQ(list.items[1].kind, DrawItem::Kind::Gradient);
    // One world unit is 100 pixels; a 100-pixel picture at 100 per unit is one unit.
    EXPECT_EQ(list.items[2].center, Vec2(420, 568));
    EXPECT_EQ(list.items[2].size, Vec2(100, 100));
}

TEST_F(FrameBuilder, LightAndColourFilterTintTheWorldButNotTheUi) {
    write_picture("Dot", 100, 100);
    world().create("Cam")->add<eng::Camera>();
    auto* sr = world().create("S")->add<eng::SpriteRenderer>();
    sr->set_picture("Dot");
    auto* light = world().create("Light")->add<eng::Light2D>();
    light->color = {1, 0.5f, 1, 1};
    engine().service<eng::UiSystem>().set_color_filter({0.5f, 1, 1, 1});
    auto* c = canvas();
    tagged(&c->object(), "UI", 1);
    const auto list = frame();
    // The items are the camera's background, the sprite and the UI image, in that order.
    ASSERT_EQ(list.items.size(), 3u);
    // White times the light (1, 0.5, 1) times the filter (0.5, 1, 1) gives (0.5, 0.5, 1). The UI
    // image keeps its red of 1, which the filter would have halved.
    EXPECT_EQ(list.items[1].color, (eng::Color{0.5f, 0.5f, 1, 1}));
    EXPECT_EQ(list.items[2].color, (eng::Color{1, 0, 0, 1}));
}

TEST_F(FrameBuilder, ImagesPicturesSlicesGroupsTintsAndFills) {
    write_picture("UI/Btn", 60, 40);
    auto* c = canvas();
    // The screen is twice this in both directions, so canvas units double: the panel's 200 × 100
    // becomes 400 × 200.
    c->set_reference_resolution({320, 568});  // scale 2
    eng::Object* panel = image(&c->object(), "Panel", {0, 0}, {200, 100});
    panel->get<eng::Image>()->set_color({1, 1, 1, 0.8f});
    panel->add<eng::CanvasGroup>()->set_alpha(0.5f);
    auto* btn = button(panel, "Btn", {10, 0}, {120, 40});
    auto* img = btn->object().get<eng::Image>();
    img->set_picture("UI/Btn");
    img->set_borders(10, 8, 10, 8);
    // The finger stays down and a step is run, so the frame below is taken while the button shows
    // its pressed tint.
    h->press(at(20, 0));
    h->step();

    const auto list = frame();
    ASSERT_EQ(list.items.size(), 2u);
    const DrawItem& fill = list.items[0];
    EXPECT_EQ(fill.kind, DrawItem::Kind::Fill);
    // The image's own alpha times the group's: 0.8 × 0.5 = 0.4. The button inside has alpha 1 and
    // gets the group's 0.5, not the panel image's 0.8.
    EXPECT_FLOAT_EQ(fill.color.a, 0.4f);
    EXPECT_EQ(fill.size, Vec2(400, 200));
    const DrawItem& pic = list.items[1];
    EXPECT_EQ(pic.kind, DrawItem::Kind::Picture);
    EXPECT_EQ(pic.picture->path, "UI/Btn");
    // 320 + 10 × 2 = 340, the button's offset after scaling.
    EXPECT_EQ(pic.center, Vec2(340, 568));
    EXPECT_EQ(pic.size, Vec2(240, 80));
    // Borders stay in the picture's own pixels, and the canvas scale travels beside them in
    // slice_scale.
    EXPECT_FLOAT_EQ(pic.slice[0], 10);
    EXPECT_FLOAT_EQ(pic.slice[3], 8);
    EXPECT_FLOAT_EQ(pic.slice_scale, 2);
    EXPECT_FLOAT_EQ(pic.color.r, 0.78f);  // pressed tint
    EXPECT_FLOAT_EQ(pic.color.a, 0.5f);
}

TEST_F(FrameBuilder, MasksClipAndFilledImagesCut) {
    auto* c = canvas();
    eng::Object* mask = rect(&c->object(), "Mask", {0, 0}, {100, 100});
    mask->add<eng::RectMask>();
    eng::Image* bar = tagged(mask, "Bar", 1);
    bar->object().get<eng::RectTransform>()->set_size_delta({300, 50});
    bar->set_type(eng::Image::Type::Filled);
    bar->set_fill(eng::Image::FillMethod::Horizontal);
    bar->set_fill_amount(0.25f);
    const auto list = frame();
    // The filled part ends at 245, left of the mask's edge at 270. The item stays in the list, and
    // its clip width is held at 0 instead of going to -25.
    ASSERT_EQ(list.items.size(), 1u);
    EXPECT_TRUE(list.items[0].clipped);
    // The mask is x 270..370; the filled quarter of the bar is x 170..245.
    EXPECT_EQ(list.items[0].clip, (eng::Rect{270, 543, 0, 50}));
    bar->set_fill_amount(0.5f);  // x 170..320
    EXPECT_EQ(frame().items[0].clip, (eng::Rect{270, 543, 50, 50}));
}

TEST_F(FrameBuilder, AListBuiltIntoAgainHoldsJustTheNewFrame) {
    // The window builds each frame into a list it keeps: what the last frame
    // drew and this one does not (hidden, moved off the screen) must go.
    auto* c = canvas();
    const float tags[] = {0.1f, 0.2f, 0.3f, 0.4f, 0.5f, 0.6f};
    std::vector<eng::Image*> images;
    for (float t : tags) images.push_back(tagged(&c->object(), "I" + std::to_string(images.size()), t));
    eng::DrawList kept;
    eng::build_frame_into(engine(), kept);
    EXPECT_EQ(reds(kept), (std::vector<float>(std::begin(tags), std::end(tags))));
    images[1]->object().set_active(false);
    images[4]->object().get<eng::RectTransform>()->set_anchored_position({5000, 0});
    eng::build_frame_into(engine(), kept);
    EXPECT_EQ(reds(kept), (std::vector<float>{0.1f, 0.3f, 0.4f, 0.6f}));
    EXPECT_EQ(kept, frame());
}

TEST(Affine2, AnglesOfUnturnedAndMirroredPlacesAreTheMathsLibrarysOwn) {
    // Unturned places skip the trigonometry; the numbers, signed zeros
    // included, must be what it would have given.
    auto same = [](float a, float b) { return std::memcmp(&a, &b, sizeof a) == 0; };
    const eng::Affine2 general_zero{std::cos(0.0f), std::sin(0.0f), -std::sin(0.0f), std::cos(0.0f), 0, 0};
    const eng::Affine2 zero = eng::Affine2::rotate(0);
    for (float eng::Affine2::*f : {&eng::Affine2::a, &eng::Affine2::b, &eng::Affine2::c, &eng::Affine2::d})
        EXPECT_TRUE(same(zero.*f, general_zero.*f));
    const eng::Affine2 places[] = {
        {},
        eng::Affine2::scale({-1, 1}),
        eng::Affine2::scale({1, -1}),
        eng::Affine2::scale({-2, -3}),
        eng::Affine2::trs({5, 7}, 0, {2, 2}),
        eng::Affine2::trs({5, 7}, 90, {1, 1}),
        eng::Affine2::trs({0, 0}, -30, {-1, 1}),
        {1, -0.0f, 0, 1, 0, 0},
    };
    for (const eng::Affine2& m : places)
        EXPECT_TRUE(same(m.rotation_degrees(), std::atan2(m.b, m.a) * 180.0f / 3.14159265358979f))
            << m.a << " " << m.b << " -> " << m.rotation_degrees();
}

TEST_F(FrameBuilder, AnchorsFollowTheScreenShape) {
    auto* c = canvas();
    eng::Object* header = image(&c->object(), "Header", {0, -50}, {640, 100});
    auto* rt = header->get<eng::RectTransform>();
    rt->set_anchors({0.5f, 1}, {0.5f, 1});
    // The anchor is the top edge: 1136 - 50 = 1086 is the centre, and half the height below it is
    // 1036. At 1400 high the same sum gives 1300.
    EXPECT_EQ(rt->screen_rect(), (eng::Rect{0, 1036, 640, 100}));
    engine().input().set_screen_size({640, 1400});  // a taller phone, same width
    EXPECT_EQ(rt->screen_rect(), (eng::Rect{0, 1300, 640, 100}));
    rt->stretch();
    // Stretching takes the parent's full size but keeps the old offset of -50, so the rect starts
    // below the screen.
    EXPECT_EQ(rt->screen_rect(), (eng::Rect{0, -50, 640, 1400}));
}

}  // namespace
}  // namespace uitest
