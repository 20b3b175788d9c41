#include "museum/museum_scene.hpp"

#include <algorithm>
#include <array>
#include <string>

#include "engine/ui/animator.hpp"
#include "engine/ui/camera.hpp"
#include "engine/ui/collider2d.hpp"
#include "engine/ui/image.hpp"
#include "engine/ui/light2d.hpp"
#include "engine/ui/rect_transform.hpp"
#include "engine/ui/sprite_renderer.hpp"
#include "engine/ui/text.hpp"
#include "frame/screen_fit.hpp"
#include "frame/message_manager.hpp"
#include "frame/my_money_manager.hpp"
#include "frame/palette.hpp"
#include "frame/scene_table.hpp"
#include "frame/screen_kit.hpp"
#include "engine/ui/button.hpp"
#include "engine/ui/particle_emitter.hpp"
#include "frame/localization_manager.hpp"
#include "museum/ad_bijyutukan.hpp"
#include "museum/bijyutu_gloop.hpp"
#include "museum/moyougae.hpp"
#include "museum/coin_manager.hpp"
#include "museum/furnishings.hpp"
#include "museum/houti_manager.hpp"
#include "museum/kyaku_pre.hpp"
#include "museum/touch_chk.hpp"
#include "museum/tutorial_panel.hpp"

namespace museum {

namespace {

namespace kit = frame::kit;
namespace palette = frame::palette;

constexpr int kArtworks = 20;

// Drawing layers of the room, back to front; within layer 0 the lower an
// object stands on the floor, the nearer it is drawn.
enum Layer : int { kWall = -10, kFloor = -9, kPanel = -8, kArt = -7, kArtFront = -6, kRoom = 0 };

// The artwork display's own space: the wall panel stands at y 6 (or 8 for
// the tall pieces) of it, which puts it behind the artwork on screen.
constexpr eng::Vec3 kGloopOrigin{0, 0.5f, 0};
// Turns the display's own heights into world ones: the panel's y 6 lands at 0.5 + 6 * 0.3 = 2.3,
// level with kArtCentreY, and y 8 lands at 2.9.
constexpr float kGloopScale = 0.3f;
constexpr float kArtCentreY = 2.3f;  // world
constexpr eng::Vec2 kPaintingBox{3.4f, 2.6f};
constexpr eng::Vec2 kTallBox{2.4f, 3.2f};
// The frame picture is 440 x 360 around a 360 x 280 window.
constexpr eng::Vec2 kFrameOverWindow{440.0f / 360.0f, 360.0f / 280.0f};

constexpr std::array<eng::Vec2, kVisitorPositions> kFeet{{
    {-1.75f, -1.7f}, {-0.6f, -1.6f}, {0.7f, -1.5f}, {1.95f, -1.6f},
    {-2.55f, -2.5f}, {-0.95f, -2.3f}, {2.55f, -2.45f},
    {-2.3f, -3.95f}, {-1.0f, -4.1f}, {0.3f, -3.95f}, {1.55f, -4.1f}, {2.65f, -3.85f},
}};
constexpr float kVisitorScale = 0.74f;
// The director's place when no rush is on: behind the rope, right of the artwork.
constexpr eng::Vec2 kDirectorHome{1.3f, -1.05f};
constexpr eng::Vec2 kVisitorPicture{1.3f, 2.3f};  // world units at scale 1

eng::SpriteRenderer* sprite(eng::Object& o, int order, std::string_view picture = {}) {
    auto* sr = o.add<eng::SpriteRenderer>();
    sr->set_sorting_order(order);
    if (!picture.empty()) sr->set_picture(picture);
    return sr;
}

// The shadow of a standing piece: the same picture, flat and a little offset.
eng::SpriteRenderer* shadow_of(eng::Object& piece) {
    eng::Object* kage = piece.create_child("Kage");
    // As a child it moves and scales with its piece. The z of 0.05 sets it just behind: within
    // layer 0 a lower z is nearer.
    kage->set_local_position({0.1f, -0.08f, 0.05f});
    eng::SpriteRenderer* sr = sprite(*kage, kRoom);
    sr->set_color(palette::Shadow);
    return sr;
}

// Fits a picture into a box keeping its shape (the box itself without a picture).
eng::Vec2 fit(const eng::PictureRef& picture, eng::Vec2 box) {
    if (!picture || picture->width <= 0 || picture->height <= 0) return box;
    // The smaller ratio wins, so the picture fills the box one way and stays inside it the other:
    // 400 x 200 in 3.4 x 2.6 gives 0.0085 and a size of 3.4 x 1.7.
    const float s = std::min(box.x / picture->width, box.y / picture->height);
    return {picture->width * s, picture->height * s};
}

Bijyutu_Gloop* build_artworks(eng::Engine& engine, eng::World& world) {
    eng::Object* root = world.create("Bijyutu_Gloop");
    root->set_local_position(kGloopOrigin);
    root->set_local_scale({kGloopScale, kGloopScale, 1});
    auto* gloop = root->add<Bijyutu_Gloop>();

    eng::Object* panel = root->create_child("Haikei");
    panel->set_local_position({0, Bijyutu_Moto::kKabeNormal, 0});
    const float panel_scale = 0.8f / kGloopScale;
    panel->set_local_scale({panel_scale, panel_scale, 1});
    sprite(*panel, kPanel, "Bihin/Haikei");
    gloop->_kabe_obj = panel;

    // Cancels the root's scale (1 / 0.3 is about 3.33), so sizes below an artwork are plain world
    // units. Its own height still has to be given in the root's space: (2.3 - 0.5) / 0.3 = 6, and
    // 7 for a tall piece, which is 2.6 in the world.
    const float unscale = 1 / kGloopScale;
    const float local_y = (kArtCentreY - kGloopOrigin.y) / kGloopScale;
    for (int n = 0; n < kArtworks; ++n) {
        const bool tall = Bijyutu_Moto::is_tall(n);
        eng::Object* art = root->create_child("Bijyutu_" + std::to_string(n));
        art->set_local_position({0, local_y + (tall ? 0.3f / kGloopScale : 0), 0});
        art->set_local_scale({unscale, unscale, 1});
        const std::string path = "Bijyutuhin/Picture/Bijyutu_" + std::to_string(n);
        eng::PictureRef picture = engine.resources().try_picture(path);
        const eng::Vec2 size = fit(picture, tall ? kTallBox : kPaintingBox);
        eng::Object* pic = art->create_child("Bijyutu");
        eng::SpriteRenderer* sr = sprite(*pic, kArt);
        sr->set_picture(picture);
        sr->set_size(size);
        if (tall) {
            // Statues and vases stand on a plinth instead of hanging in a frame.
            eng::Object* plinth = art->create_child("Daiza");
            // Centred 0.3 below the picture's lower edge. For a piece 3.2 high that is y -1.9, and
            // the plinth, 1.2 high, reaches up to -1.3: its top 0.3 covers the foot of the piece,
            // being drawn in the layer in front.
            plinth->set_local_position({0, -size.y / 2 - 0.3f, 0});
            sprite(*plinth, kArtFront, "Bihin/Daiza")->set_size({2.4f, 1.2f});
        } else {
            eng::Object* frame = art->create_child("Gaku");
            auto* gaku = frame->add<Gaku>();
            gaku->_sprite_Renderer = sprite(*frame, kArtFront);
            // Scaled by frame over window so that the window matches the picture: a painting
            // fitted to about 3.34 x 2.6 gets a frame of about 4.09 x 3.34.
            gaku->_sprite_Renderer->set_size({size.x * kFrameOverWindow.x, size.y * kFrameOverWindow.y});
        }
        // Added in number order, so an index in _obj is the artwork's number; nothing is hidden
        // here.
        gloop->_obj.push_back(art);
    }
    return gloop;
}

// Collects the room's components so that the shop's grid can be wired to them. build_furnishings
// fills the pointers except gloop, which build_museum sets from build_artworks; both have to run
// before build_shop.
struct Room {
    Bijyutu_Gloop* gloop = nullptr;
    Light* light = nullptr;
    Poru* poru = nullptr;
    Isu* isu = nullptr;
    Ueki_L* ueki_l = nullptr;
    Ueki_R* ueki_r = nullptr;
    Kabe* kabe = nullptr;
    Yuka* yuka = nullptr;
};

void build_furnishings(eng::World& world, Room& room) {
    eng::Object* wall = world.create("Kabe");
    wall->set_local_position({0, 2.0f, 0});
    room.kabe = wall->add<Kabe>();
    room.kabe->_sprite_Renderer = sprite(*wall, kWall);

    eng::Object* floor = world.create("Yuka");
    floor->set_local_position({0, -4.1f, 0});
    room.yuka = floor->add<Yuka>();
    room.yuka->_sprite_Renderer = sprite(*floor, kFloor);

    // The whole room is lit softly; the lamps add their colour on top.
    eng::Object* ambient = world.create("Room_Light");
    auto* room_light = ambient->add<eng::Light2D>();
    room_light->intensity = 0.8f;

    eng::Object* lamps = world.create("Light");
    auto* light = room.light = lamps->add<Light>();
    light->_light = lamps->add<eng::Light2D>();
    for (const bool left : {true, false}) {
        eng::Object* lamp = lamps->create_child(left ? "Denki_L" : "Denki_R");
        lamp->set_local_position({left ? -2.45f : 2.45f, 4.0f, 0});
        lamp->set_local_scale({0.8f, 0.8f, 1});
        eng::SpriteRenderer* sr = sprite(*lamp, kArtFront);
        sr->set_flip_x(!left);
        (left ? light->_light_L : light->_light_R) = sr;
    }

    // Standing pieces: z follows the floor line, so nearer ones cover farther ones.
    const auto standing = [&](const char* name, eng::Vec3 pos, auto* display, bool flip = false) {
        // The third argument is a null pointer passed for its type alone: remove_pointer_t turns
        // Poru* into Poru, the component to add, and nothing reads through the pointer. pos.y is
        // the middle of the piece, while pos.z is the line on the floor where it stands. Piece and
        // shadow are flipped together, or the shadow would face the other way.
        eng::Object* o = world.create(name);
        o->set_local_position(pos);
        auto* d = o->add<std::remove_pointer_t<decltype(display)>>();
        d->_sprite_Renderer = sprite(*o, kRoom);
        d->_sprite_Renderer->set_flip_x(flip);
        d->_kage_Renderer = shadow_of(*o);
        d->_kage_Renderer->set_flip_x(flip);
        return d;
    };
    room.poru = standing("Poru", {0, -0.55f, -1.45f}, static_cast<Poru*>(nullptr));
    // With z -3.85 this piece covers the visitors of the middle row (-2.3 to -2.5) and is itself
    // covered by those at -3.95 and -4.1.
    room.isu = standing("Isu", {0, -3.0f, -3.85f}, static_cast<Isu*>(nullptr));
    room.ueki_l = standing("Ueki_L", {-2.5f, -0.15f, -1.6f}, static_cast<Ueki_L*>(nullptr));
    room.ueki_r = standing("Ueki_R", {2.5f, -0.15f, -1.6f}, static_cast<Ueki_R*>(nullptr), true);
}

struct Counter {
    frame::My_Money_Manager* money = nullptr;
    eng::Object* icon = nullptr;
};

Counter build_counter(eng::Object& canvas) {
    eng::Object* box = kit::node(canvas, "My_Money", {260, 72});
    auto* rt = box->get<eng::RectTransform>();
    rt->set_anchors({0, 1}, {0, 1});
    // Measured from the top left corner to the middle of the box: 260 x 72 around (160, -56)
    // leaves 30 units on the left and 20 above.
    rt->set_anchored_position({160, -56});
    auto* img = box->add<eng::Image>();
    img->set_picture(std::string_view("UI/Money_Box"));
    img->set_raycast_target(false);
    eng::Object* icon = kit::node(*box, "Coin_Icon", {48, 48}, {-96, 4});
    eng::Text* text = kit::label(*box, "Text_Money", "0", {170, 56}, {30, 4},
                                 {34, palette::Ink, eng::TextAnchor::MiddleRight, true, false, true, 18});
    auto* money = box->add<frame::My_Money_Manager>();
    money->_text_money = text;
    return {money, icon};
}

void build_visitors(eng::World& world, Houti_Manager& houti, Coin_Manager& coins) {
    eng::Object* parent = world.create("Kyaku");
    for (int i = 0; i < kVisitorPositions; ++i) {
        const eng::Vec2 feet = kFeet[static_cast<std::size_t>(i)];
        eng::Object* o = parent->create_child("Kyaku_" + std::to_string(i));
        // The position is the middle of the figure, so half its drawn height is added to the feet:
        // 2.3 * 0.74 / 2 = 0.851, and feet at -1.5 put it at -0.649. z takes the feet's line, so a
        // visitor lower on the floor is drawn over one behind.
        o->set_local_position({feet.x, feet.y + kVisitorPicture.y * kVisitorScale / 2, feet.y});
        o->set_local_scale({kVisitorScale, kVisitorScale, 1});
        eng::SpriteRenderer* sr = sprite(*o, kRoom);
        // Figures on the right half look towards the middle of the room.
        sr->set_flip_x(feet.x > 0);
        auto* box = o->add<eng::BoxCollider2D>();
        // A little smaller than the 1.3 x 2.3 picture; it shrinks with the object's scale, to 0.74
        // x about 1.55 in the world.
        box->set_size({1.0f, 2.1f});
        auto* kyaku = o->add<Kyaku_Pre>();
        // No controller and no _houti_Manager are set yet: Kyaku_Pre::Syoki_Set supplies both when
        // the visitor is placed.
        kyaku->_animator = o->add<eng::Animator>();
        kyaku->_coin_Manager = &coins;
        houti._kya_obj.push_back(o);
    }
}

// ---------------------------------------------------------------- the shop

constexpr const char* kCellTemplate = "Moyougae/Page_Pre";
constexpr eng::Vec2 kCellSize{184, 200};
// The menu bar's height is also the base for the shop's panels and the ad button, which shift with
// it.
constexpr float kMenuHeight = 128;

// A node anchored to the bottom centre of its parent.
eng::Object* bottom_node(eng::Object& parent, std::string name, eng::Vec2 size, float y_from_bottom) {
    eng::Object* o = kit::node(parent, std::move(name), size);
    auto* rt = o->get<eng::RectTransform>();
    rt->set_anchors({0.5f, 0}, {0.5f, 0});
    // y_from_bottom is the lower edge, while the anchored position is the middle: the categories
    // panel, 252 high and starting at 122, gets 122 + 126 = 248.
    rt->set_anchored_position({0, y_from_bottom + size.y / 2});
    return o;
}

kit::LabelStyle small_label(eng::Color color = palette::Ink) {
    return {20, color, eng::TextAnchor::MiddleCenter, true, false, true, 14};
}

void register_cell_template(eng::Engine& engine) {
    // Runs when a cell is built, not at registration, when the scene's objects need not exist yet.
    // It therefore looks up the purchase window and the grid in the world; both have to be there
    // by the time a cell is built, or its presses lead nowhere.
    engine.resources().register_template(kCellTemplate, [](eng::Engine& e, eng::Object& root) {
        auto* rt = root.add<eng::RectTransform>();
        // Anchor and pivot are both the top left corner, so a cell's position places its own
        // corner relative to its parent's.
        rt->set_anchors({0, 1}, {0, 1});
        rt->set_pivot({0, 1});
        rt->set_size_delta(kCellSize);
        auto* back = root.add<eng::Image>();
        back->set_picture(e.resources().try_picture("Moyougae/Cell"));
        back->set_raycast_target(false);
        auto* cell = root.add<Moyou_Page_Pre>();
        eng::Object* body = kit::node(root, "Body", kCellSize);
        body->get<eng::RectTransform>()->stretch();
        cell->_image_nakami = kit::image(*body, "Nakami", "", {156, 125}, {0, 18});
        cell->_no_open = &kit::image(*body, "No_Open", "Moyougae/No_Open", {164, 180}, {0, 0})->object();
        eng::Object* money = &kit::image(*body, "Money", "Moyougae/Price", {150, 44}, {0, -68})->object();
        cell->_money_obj = money;
        cell->_text_money = kit::label(*money, "Text", "0", {100, 40}, {16, 1}, small_label());
        cell->_waku_obj = &kit::image(*body, "Waku", "Moyougae/Waku", {184, 200}, {0, 0})->object();
        eng::Object* btn = kit::node(*body, "Btn", kCellSize);
        btn->get<eng::RectTransform>()->stretch();
        auto* hit = btn->add<eng::Image>();
        // Fully transparent: the image is there to give the button an area to press, over the
        // whole cell.
        hit->set_color(palette::White.with_alpha(0));
        auto* button = btn->add<eng::Button>();
        // The handler holds a Ref, not the pointer, so a press after the cell is gone does
        // nothing.
        eng::Ref<Moyou_Page_Pre> self = cell;
        button->set_on_click([self] {
            if (Moyou_Page_Pre* c = self.get()) c->Btn_Ok();
        });
        cell->_btn_obj = btn;
        // The scene has one grid and one purchase window, hidden or not.
        if (auto found = e.world().find_components<Canvas_Buy>(true); !found.empty()) cell->_canvas_Buy = found.front();
        if (auto found = e.world().find_components<Moyou_Page_Gloop>(true); !found.empty())
            cell->_moyou_Page_Gloop = found.front();
    });
}

// A button with a picture over its label, on a light card.
eng::Button* icon_button(eng::Object& parent, std::string name, std::string_view label_key, std::string_view icon,
                         eng::Vec2 size, eng::Vec2 pos, std::function<void()> on_click) {
    kit::ButtonStyle style;
    style.picture = "Moyougae/Cat_Btn";
    style.borders = {20, 24, 20, 20};
    style.tint = palette::White;
    style.label = small_label();
    eng::Button* b = kit::button(parent, std::move(name), frame::GetLocalizedValue(label_key), size, pos,
                                 std::move(on_click), style);
    if (eng::Object* text = b->object().find_child("Text")) {
        auto* rt = text->get<eng::RectTransform>();
        rt->set_size({size.x - 12, 28});
        // Clear of the button's bottom outline, so the label reads on the card.
        rt->set_anchored_position({0, -size.y / 2 + 27});
    }
    // Kept in proportion: icons and cards differ in shape, and a stretched circle shows.
    kit::image(b->object(), "Icon", icon, {size.x - 36, size.y - 52}, {0, 17})->set_preserve_aspect(true);
    return b;
}

// A shop button press reaches the shop only while it stands.
auto shop_call(Moyougae_Manager* shop) {
    return [self = eng::Ref<Moyougae_Manager>(shop)](void (Moyougae_Manager::*fn)()) {
        return [self, fn] {
            if (Moyougae_Manager* m = self.get()) (m->*fn)();
        };
    };
}

// The category buttons, two rows of five above the menu.
void build_shop_categories(eng::Object& ui, Moyougae_Manager& shop) {
    const auto call = shop_call(&shop);
    eng::Object* categories = bottom_node(ui, "Categories", {632, 252}, kMenuHeight - 6);
    kit::panel(*categories, "Panel", {632, 252});
    static constexpr std::array<const char*, kCategories> kIcons{
        "Moyougae/Icon_Bijyutu", "Moyougae/Icon_Gaku",   "Moyougae/Icon_Light",  "Moyougae/Icon_Porl",
        "Moyougae/Icon_Isu",     "Moyougae/Icon_Ueki_L", "Moyougae/Icon_Ueki_R", "Moyougae/Icon_Kazari",
        "Moyougae/Icon_Kabe",    "Moyougae/Icon_Yuka"};
    static constexpr std::array<void (Moyougae_Manager::*)(), kCategories> kHandlers{
        &Moyougae_Manager::Btn_Bijyutu, &Moyougae_Manager::Btn_Gaku,  &Moyougae_Manager::Btn_Light,
        &Moyougae_Manager::Btn_Porl,    &Moyougae_Manager::Btn_Isu,   &Moyougae_Manager::Btn_Syokubutu_L,
        &Moyougae_Manager::Btn_Syokubutu_R, &Moyougae_Manager::Btn_Kaari, &Moyougae_Manager::Btn_Kabe,
        &Moyougae_Manager::Btn_Yuka};
    for (int syu = 0; syu < kCategories; ++syu) {
        const Moyou_Category& c = *moyou_category(syu);
        const float x = -236 + 118.0f * static_cast<float>(syu % 5);
        const float y = syu < 5 ? 56 : -58;
        // Named apart from the menu's buttons, which share some handler names.
        icon_button(*categories, std::string("Moyou_") + c.button, c.label, kIcons[static_cast<std::size_t>(syu)], {110, 108}, {x, y},
                    call(kHandlers[static_cast<std::size_t>(syu)]));
    }
}

// The item grid of the chosen category, wired to the room's pieces.
Moyou_Page_Gloop* build_shop_items(eng::Object& ui, Moyougae_Manager& shop, const Room& room) {
    eng::Object* item = bottom_node(ui, "Moyougae_Item", {632, 560}, kMenuHeight - 6);
    kit::panel(*item, "Panel", {632, 560});
    auto* grid = kit::grid_list<Moyou_Page_Gloop>(*item, "Grid", {600, 460}, {0, -38}, kCellTemplate);
    grid->_page_Height_Yohaku = 8;
    grid->_moyougae_Manager = &shop;
    grid->_bijyutu_Gloop = room.gloop;
    grid->_light = room.light;
    grid->_isu = room.isu;
    grid->_kabe = room.kabe;
    grid->_poru = room.poru;
    grid->_ueki_L = room.ueki_l;
    grid->_ueki_R = room.ueki_r;
    grid->_yuka = room.yuka;
    kit::button(*item, "Btn_Moyou_Exit", "", {64, 64}, {272, 248}, shop_call(&shop)(&Moyougae_Manager::Btn_Moyou_Exit),
                kit::style::icon("UI/Close"));
    shop._title = kit::label(*item, "Title", "", {440, 56}, {-60, 246},
                             {34, palette::DeepTeal, eng::TextAnchor::MiddleLeft, true, false, true, 20});
    shop._canvas_item = item;
    shop._moyou_Page_Gloop = grid;
    return grid;
}

// The purchase window over the shop.
eng::Object* build_purchase(eng::Object& ui, Moyou_Page_Gloop& grid, frame::My_Money_Manager& money) {
    eng::Object* buy_root = kit::stretched(ui, "Canvas_Buy");
    auto* dim = buy_root->add<eng::Image>();
    dim->set_color(palette::Backdrop);
    auto* buy = buy_root->add<Canvas_Buy>();
    kit::panel(*buy_root, "Panel", {480, 560}, {0, 40});
    kit::label(*buy_root, "Title", frame::GetLocalizedValue("Moyou_Buy_Q"), {420, 60}, {0, 262},
               {32, palette::DeepTeal, eng::TextAnchor::MiddleCenter, true, true, true, 20});
    kit::image(*buy_root, "Card", "Moyougae/Cell", {276, 236}, {0, 98});
    buy->_image = kit::image(*buy_root, "Image", "", {240, 192}, {0, 102});
    eng::Object* price = &kit::image(*buy_root, "Price", "Moyougae/Price", {230, 60}, {0, -64})->object();
    buy->_text = kit::label(*price, "Text", "0", {150, 50}, {22, 1},
                            {30, palette::Ink, eng::TextAnchor::MiddleCenter, true, false, true, 16});
    kit::button(*buy_root, "Btn_Buy", frame::GetLocalizedValue("Moyou_Buy"), {190, 88}, {-105, -170},
                kit::guarded(buy, [](Canvas_Buy& b) { b.Btn_Buy(); }));
    // Sand, like every quiet button, with its label the size of Buy's beside it.
    kit::ButtonStyle quiet = kit::style::quiet();
    quiet.label.size = 34;
    kit::button(*buy_root, "Btn_Exit", frame::GetLocalizedValue("Btn_Exit"), {190, 88}, {105, -170},
                kit::guarded(buy, [](Canvas_Buy& b) { b.Btn_Exit(); }), quiet);
    buy->_moyou_Page_Gloop = &grid;
    buy->_my_Money_Manager = &money;
    return buy_root;
}

Moyougae_Manager* build_shop(eng::Engine& engine, eng::Object& canvas, const Room& room, frame::My_Money_Manager& money) {
    auto* shop = engine.world().create("Moyougae_Manager")->add<Moyougae_Manager>();
    // The whole screen hangs under one node, so the menu hides it all at once.
    eng::Object* ui = kit::stretched(canvas, "Moyougae_UI");
    build_shop_categories(*ui, *shop);
    Moyou_Page_Gloop* grid = build_shop_items(*ui, *shop, room);
    shop->_canvas_ui = ui;
    shop->_canvas_buy = build_purchase(*ui, *grid, money);
    return shop;
}

// ---------------------------------------------------------------- menu, director, rush

Menu_Manager* build_menu(eng::World& world, eng::Object& canvas) {
    auto* menu = world.create("Menu_Manager")->add<Menu_Manager>();
    eng::Object* bar = kit::node(canvas, "Menu", {640, kMenuHeight});
    auto* rt = bar->get<eng::RectTransform>();
    rt->set_anchors({0, 0}, {1, 0});
    rt->set_pivot({0.5f, 0});
    rt->set_size_delta({0, kMenuHeight});
    rt->set_anchored_position({0, 0});
    auto* back = bar->add<eng::Image>();
    back->set_picture(std::string_view("Menu/Bar"));
    back->set_borders(40, 20, 40, 30);
    back->set_type(eng::Image::Type::Sliced);
    eng::Ref<Menu_Manager> self = menu;
    const struct {
        const char* name;
        const char* label;
        void (Menu_Manager::*fn)();
    } entries[] = {{"Btn_Syuhuku", "Menu_Syuhuku", &Menu_Manager::Btn_Syuhuku},
                   {"Btn_Bijyutu", "Menu_Bijyutu", &Menu_Manager::Btn_Bijyutu},
                   {"Btn_Moyougae", "Menu_Moyougae", &Menu_Manager::Btn_Moyougae},
                   {"Btn_Jimusitu", "Menu_Jimusitu", &Menu_Manager::Btn_Jimusitu}};
    for (int i = 0; i < 4; ++i) {
        const auto& e = entries[i];
        const float x = -237 + 158.0f * static_cast<float>(i);
        eng::Object* slot = kit::node(*bar, std::string("Slot_") + std::to_string(i), {150, 116}, {x, 0});
        menu->_mark_obj[static_cast<std::size_t>(i)] =
            &kit::image(*slot, "Mark_" + std::to_string(i), "Menu/Mark", {146, 112}, {0, 0})->object();
        kit::ButtonStyle style;
        style.picture = "Menu/Btn";
        style.borders = {};
        style.tint = palette::White;
        style.label = small_label(palette::Cream);
        eng::Button* b = kit::button(*slot, e.name, frame::GetLocalizedValue(e.label), {140, 108}, {0, 0},
                                     [self, fn = e.fn] {
                                         if (Menu_Manager* m = self.get()) (m->*fn)();
                                     },
                                     style);
        if (eng::Object* text = b->object().find_child("Text")) {
            menu->m_labels[static_cast<std::size_t>(i)] = text->get<eng::Text>();
            auto* trt = text->get<eng::RectTransform>();
            trt->set_size({136, 28});
            // Inside the chosen tab's mark, clear of its outline.
            trt->set_anchored_position({0, -31});
        }
        kit::image(b->object(), "Icon", "Menu/Icon_" + std::to_string(i), {72, 64}, {0, 17});
    }
    return menu;
}

void build_director(eng::Engine& engine, eng::World& world, eng::Object& canvas, Houti_Manager& houti) {
    auto* ad = world.create("Ad_Bijyutukan_Manager")->add<Ad_Bijyutukan_Manager>();
    ad->_houti_Manager = &houti;
    ad->_sprite_ok = engine.resources().try_picture("Ad/Hukidashi_Ok");
    ad->_sprite_wait = engine.resources().try_picture("Ad/Hukidashi_Wait");

    eng::Object* director = world.create("Kantyou");
    director->set_local_position({kDirectorHome.x, kDirectorHome.y + 2.5f * kVisitorScale / 2, kDirectorHome.y});
    director->set_local_scale({kVisitorScale, kVisitorScale, 1});
    sprite(*director, kRoom);
    ad->_anima = director->add<eng::Animator>();
    ad->_anima->set_controller("Animator/Kantyou");
    ad->_kantyou_obj = director;

    eng::Object* fx = world.create("Particle");
    fx->set_local_position({0, 6.0f, 0});
    auto* p = fx->add<eng::ParticleEmitter>();
    p->picture = engine.resources().try_picture("Ad/Confetti");
    p->play_on_start = false;
    p->rate = 14;
    p->lifetime = 5;
    p->speed = 1.4f;
    p->direction = -90;
    p->spread = 55;
    p->gravity = {0, -0.25f};
    p->start_size = 0.22f;
    p->end_size = 0.18f;
    p->end_color = palette::White.with_alpha(0.6f);
    p->sorting_order = 40;
    ad->_particle = p;

    eng::Object* btn = kit::node(canvas, "Btn_Ad", {104, 104});
    auto* rt = btn->get<eng::RectTransform>();
    rt->set_anchors({1, 0}, {1, 0});
    // On the wall between the lamp and the plant, right of the artwork's
    // frame: lower down it would cover a visitor's place, and a tap meant for
    // that visitor would open the offer.
    rt->set_anchored_position({-58, kMenuHeight + 640});
    auto* img = btn->add<eng::Image>();
    img->set_picture(std::string_view("Ad/Btn_Ad"));
    eng::Ref<Ad_Bijyutukan_Manager> self = ad;
    btn->add<eng::Button>()->set_on_click([self] {
        if (Ad_Bijyutukan_Manager* m = self.get()) m->Btn_Ad();
    });
    // The bubble stands over the button, clear of the frame too.
    ad->_hukidashi = kit::image(*btn, "Hukidashi", "Ad/Hukidashi_Ok", {96, 72}, {-2, 88});
    ad->_text = kit::label(*btn, "Text", "", {100, 30}, {0, -30},
                           {22, palette::Cream, eng::TextAnchor::MiddleCenter, true, false, true, 14});
    ad->_btn_ad = btn;
}

void build_museum(eng::Engine& engine, eng::Object& canvas) {
    eng::World& world = engine.world();
    kit::world_camera(world, palette::Cream, &canvas);

    Room room;
    build_furnishings(world, room);
    room.gloop = build_artworks(engine, world);

    world.create("Message_Manager")->set_label(frame::kMessageManagerLabel);
    world.find("Message_Manager")->add<frame::Message_Manager>();

    const Counter counter = build_counter(canvas);
    eng::Object* coin_parent = world.create("Coin_Put");
    auto* coins = world.create("Coin_Manager")->add<Coin_Manager>();
    coins->_my_Money_Manager = counter.money;
    coins->_ui_coin_target = counter.icon;
    coins->_put_coin_target = coin_parent;

    auto* houti = world.create("Houti_Manager")->add<Houti_Manager>();
    build_visitors(world, *houti, *coins);
    world.create("Touch_Chk")->add<Touch_Chk>();

    // The ad button sits under the shop's panels, which cover it while open.
    build_director(engine, world, canvas, *houti);
    // The menu under the shop: the purchase window's backdrop covers it too.
    Menu_Manager* menu = build_menu(world, canvas);
    Moyougae_Manager* shop = build_shop(engine, canvas, room, *counter.money);
    menu->_moyougae_Manager = shop;
    world.create("Ad_Interstitial_Manager")->add<Ad_Interstitial_Manager>();
    world.create("Bijyutukan_Manager")->add<Bijyutukan_Manager>();

    build_museum_tutorial(engine, canvas);
}

}  // namespace

// index has to be from 0 to kVisitorPositions - 1; it is not checked, and a negative one would
// turn into a huge array index.
eng::Vec2 visitor_feet(int index) { return kFeet[static_cast<std::size_t>(index)]; }

void register_museum(eng::Engine& engine) {
    register_coin_template(engine);
    register_cell_template(engine);
    frame::register_screen(engine, frame::kSceneMuseum, build_museum);
}

}  // namespace museum
