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
#include "museum/bijyutu_gloop.hpp"
#include "museum/coin_manager.hpp"
#include "museum/furnishings.hpp"
#include "museum/houti_manager.hpp"
#include "museum/kyaku_pre.hpp"
#include "museum/touch_chk.hpp"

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
constexpr float kGloopScale = 0.3f;
constexpr float kArtCentreY = 2.3f;  // world
constexpr eng::Vec2 kPaintingBox{3.4f, 2.6f};
constexpr eng::Vec2 kTallBox{2.4f, 3.2f};
// The frame picture is 440 x 360 around a 360 x 280 window.
constexpr eng::Vec2 kFrameOverWindow{440.0f / 360.0f, 360.0f / 280.0f};

constexpr std::array<eng::Vec2, kVisitorPositions> kFeet{{
    {-1.9f, -1.5f}, {-0.6f, -1.6f}, {0.7f, -1.5f}, {1.95f, -1.6f},
    {-2.55f, -2.5f}, {-0.95f, -2.3f}, {2.55f, -2.45f},
    {-2.3f, -3.95f}, {-1.0f, -4.1f}, {0.3f, -3.95f}, {1.55f, -4.1f}, {2.65f, -3.85f},
}};
constexpr float kVisitorScale = 0.74f;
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
    kage->set_local_position({0.1f, -0.08f, 0.05f});
    eng::SpriteRenderer* sr = sprite(*kage, kRoom);
    sr->set_color(palette::Shadow);
    return sr;
}

// Fits a picture into a box keeping its shape (the box itself without a picture).
eng::Vec2 fit(const eng::PictureRef& picture, eng::Vec2 box) {
    if (!picture || picture->width <= 0 || picture->height <= 0) return box;
    const float s = std::min(box.x / picture->width, box.y / picture->height);
    return {picture->width * s, picture->height * s};
}

void build_artworks(eng::Engine& engine, eng::World& world) {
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
            plinth->set_local_position({0, -size.y / 2 - 0.3f, 0});
            sprite(*plinth, kArtFront, "Bihin/Daiza")->set_size({2.4f, 1.2f});
        } else {
            eng::Object* frame = art->create_child("Gaku");
            auto* gaku = frame->add<Gaku>();
            gaku->_sprite_Renderer = sprite(*frame, kArtFront);
            gaku->_sprite_Renderer->set_size({size.x * kFrameOverWindow.x, size.y * kFrameOverWindow.y});
        }
        gloop->_obj.push_back(art);
    }
}

void build_furnishings(eng::World& world) {
    eng::Object* wall = world.create("Kabe");
    wall->set_local_position({0, 2.0f, 0});
    wall->add<Kabe>()->_sprite_Renderer = sprite(*wall, kWall);

    eng::Object* floor = world.create("Yuka");
    floor->set_local_position({0, -4.1f, 0});
    floor->add<Yuka>()->_sprite_Renderer = sprite(*floor, kFloor);

    // The whole room is lit softly; the lamps add their colour on top.
    eng::Object* ambient = world.create("Room_Light");
    auto* room_light = ambient->add<eng::Light2D>();
    room_light->intensity = 0.8f;

    eng::Object* lamps = world.create("Light");
    auto* light = lamps->add<Light>();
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
        eng::Object* o = world.create(name);
        o->set_local_position(pos);
        auto* d = o->add<std::remove_pointer_t<decltype(display)>>();
        d->_sprite_Renderer = sprite(*o, kRoom);
        d->_sprite_Renderer->set_flip_x(flip);
        d->_kage_Renderer = shadow_of(*o);
        d->_kage_Renderer->set_flip_x(flip);
        return o;
    };
    standing("Poru", {0, -0.55f, -1.45f}, static_cast<Poru*>(nullptr));
    standing("Isu", {0, -3.0f, -3.85f}, static_cast<Isu*>(nullptr));
    standing("Ueki_L", {-2.5f, -0.15f, -1.6f}, static_cast<Ueki_L*>(nullptr));
    standing("Ueki_R", {2.5f, -0.15f, -1.6f}, static_cast<Ueki_R*>(nullptr), true);
}

struct Counter {
    frame::My_Money_Manager* money = nullptr;
    eng::Object* icon = nullptr;
};

Counter build_counter(eng::Object& canvas) {
    eng::Object* box = kit::node(canvas, "My_Money", {260, 72});
    auto* rt = box->get<eng::RectTransform>();
    rt->set_anchors({0, 1}, {0, 1});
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
        o->set_local_position({feet.x, feet.y + kVisitorPicture.y * kVisitorScale / 2, feet.y});
        o->set_local_scale({kVisitorScale, kVisitorScale, 1});
        eng::SpriteRenderer* sr = sprite(*o, kRoom);
        // Figures on the right half look towards the middle of the room.
        sr->set_flip_x(feet.x > 0);
        auto* box = o->add<eng::BoxCollider2D>();
        box->set_size({1.0f, 2.1f});
        auto* kyaku = o->add<Kyaku_Pre>();
        kyaku->_animator = o->add<eng::Animator>();
        kyaku->_coin_Manager = &coins;
        houti._kya_obj.push_back(o);
    }
}

void build_museum(eng::Engine& engine, eng::Object& canvas) {
    eng::World& world = engine.world();
    eng::Object* cam = world.create("Main Camera");
    cam->set_label("MainCamera");
    auto* camera = cam->add<eng::Camera>();
    camera->set_pixel_perfect(true);
    camera->set_background(palette::Cream);
    frame::fit_design(canvas, cam);

    build_furnishings(world);
    build_artworks(engine, world);

    world.create("Message_Manager")->set_label(frame::kMessageManagerLabel);
    world.find("Message_Manager")->add<frame::Message_Manager>(&canvas);

    const Counter counter = build_counter(canvas);
    eng::Object* coin_parent = world.create("Coin_Put");
    auto* coins = world.create("Coin_Manager")->add<Coin_Manager>();
    coins->_my_Money_Manager = counter.money;
    coins->_ui_coin_target = counter.icon;
    coins->_put_coin_target = coin_parent;

    auto* houti = world.create("Houti_Manager")->add<Houti_Manager>();
    build_visitors(world, *houti, *coins);
    world.create("Touch_Chk")->add<Touch_Chk>();

}

}  // namespace

eng::Vec2 visitor_feet(int index) { return kFeet[static_cast<std::size_t>(index)]; }

void register_museum(eng::Engine& engine) {
    register_coin_template(engine);
    frame::register_screen(engine, frame::kSceneMuseum, build_museum);
}

}  // namespace museum
