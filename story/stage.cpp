#include "story/stage.hpp"

#include <algorithm>
#include <string>

#include "engine/core/tween.hpp"
#include "engine/ui/animator.hpp"
#include "engine/ui/button.hpp"
#include "engine/ui/camera.hpp"
#include "engine/ui/image.hpp"
#include "engine/ui/rect_transform.hpp"
#include "engine/ui/sprite_renderer.hpp"
#include "engine/ui/text.hpp"
#include "frame/screen_fit.hpp"
#include "frame/game_data.hpp"
#include "frame/palette.hpp"
#include "frame/screen_kit.hpp"
#include "restoration/artwork_data.hpp"
#include "story/story.hpp"

namespace story {

namespace {

namespace pal = frame::palette;

// World drawing order, back to front.
enum Layer { kWall = 0, kKabe, kArtwork, kDamage, kCurtain, kVisitors, kShadow, kBody, kBubble };

// Where things stand, in world units (the camera sees 6.4 across).
constexpr float kCameraY = -1.2f;
constexpr float kPropY = -0.9f;
constexpr float kPropScale = 0.25f;
// The box an artwork fills on the wall panel (before the prop's scale).
constexpr eng::Vec2 kArtworkBox{2.7f, 2.1f};
constexpr float kCurtainY = 0.85f;
constexpr float kCurtainWidth = 3.5f;
constexpr float kCurtainHeight = 3.3f;
// Closed, the halves overlap a little so no sliver of the piece shows.
constexpr float kCurtainOverlap = 0.07f;

// The stage's picture folder.
std::string pic(const char* name) { return std::string("Story/") + name; }

// Adds a child object carrying one sprite; pos is relative to the parent. It returns the sprite,
// and callers that need the object reach it through object().
eng::SpriteRenderer* sprite(eng::Object& parent, const std::string& name, std::string_view picture, eng::Vec3 pos,
                            int layer) {
    eng::Object* o = parent.create_child(name);
    o->set_local_position(pos);
    auto* s = o->add<eng::SpriteRenderer>();
    s->set_picture(picture);
    s->set_sorting_order(layer);
    return s;
}

// The same as sprite() for an object without a parent, so pos is a world position.
eng::SpriteRenderer* root_sprite(eng::World& world, const std::string& name, std::string_view picture,
                                 eng::Vec3 pos, int layer) {
    eng::Object* o = world.create(name);
    o->set_local_position(pos);
    auto* s = o->add<eng::SpriteRenderer>();
    s->set_picture(picture);
    s->set_sorting_order(layer);
    return s;
}

// Scales a picture to fit a box (world units), keeping its shape; returns
// the scale from its natural size (1 for no picture).
float fit(eng::SpriteRenderer& s, eng::Vec2 box) {
    const eng::PictureRef& p = s.picture();
    if (!p || p->width <= 0 || p->height <= 0) return 1;
    const float w = p->width / 100, h = p->height / 100;
    const float k = std::min(box.x / w, box.y / h);
    s.set_size({w * k, h * k});
    return k;
}

constexpr float kPlayerStageX = 0.6f;

// Builds one actor: a body with its animator, a shadow child with a second animator, the component
// A that drives both, and a speech bubble child handed back through bubble. A must have _animator
// and _kage_animator. The shadow's controller name is the body's plus "_Kage", so an actor needs
// both controllers.
template <class A>
A* actor(eng::World& world, const char* name, const char* controller, eng::Vec3 pos, eng::Vec2 bubble_at,
         const char* bubble_picture, eng::Object*& bubble) {
    eng::Object* o = world.create(name);
    o->set_local_position(pos);
    auto* body = o->add<eng::SpriteRenderer>();
    body->set_sorting_order(kBody);
    auto* anim = o->add<eng::Animator>();
    anim->set_controller(std::string("Animator/Story/") + controller);
    // The shadow figure: the same pose, flat and soft, a little behind.
    eng::Object* kage = o->create_child("Kage");
    // As a child the shadow moves with its actor. Its z is the same as the body's, so kShadow
    // coming before kBody is what puts it behind.
    kage->set_local_position({0.08f, -0.07f, 0});
    auto* kage_sprite = kage->add<eng::SpriteRenderer>();
    kage_sprite->set_sorting_order(kShadow);
    kage_sprite->set_color(pal::Shadow);
    auto* kage_anim = kage->add<eng::Animator>();
    kage_anim->set_controller(std::string("Animator/Story/") + controller + "_Kage");
    A* a = o->add<A>();
    a->_animator = anim;
    a->_kage_animator = kage_anim;
    // bubble_at is an offset from the actor, so the bubble follows when the actor walks.
    bubble = &sprite(*o, "Hukidashi", pic(bubble_picture), {bubble_at.x, bubble_at.y, 0}, kBubble)->object();
    return a;
}

eng::RectTransform* rect_of(eng::Object& o) { return o.get<eng::RectTransform>(); }

// Anchors a kit-made element to a point of its parent (0..1), pivot alike.
void anchor(eng::Object& o, eng::Vec2 at, eng::Vec2 pos) {
    // With anchors and pivot on one point, pos is the offset between matching corners or edges:
    // {1, 1} with {-20, -24} puts the element's top right corner 20 left of and 24 below its
    // parent's.
    auto* r = rect_of(o);
    r->set_anchors(at, at);
    r->set_pivot(at);
    r->set_anchored_position(pos);
}

// Plain pointers to what the build steps made, for wiring only. It owns nothing and lasts for one
// call of build_story_scene.
struct Stage {
    Bijyutu_Gloop_Tark* prop = nullptr;
    eng::Object* kyaku = nullptr;
    eng::Object* dontyou = nullptr;
    eng::Object* dontyou_l = nullptr;
    eng::Object* dontyou_r = nullptr;
    Kantyou* kantyou = nullptr;
    Plyaer* plyaer = nullptr;
    Sagishi* sagishi = nullptr;
    eng::Object* bubble_kantyou = nullptr;
    eng::Object* bubble_player = nullptr;
    eng::Object* bubble_sagishi = nullptr;
    Tark_Manager* tark_manager = nullptr;
    Serifu_Manager* serifu_manager = nullptr;
    Serect_Manager* serect_manager = nullptr;
    eng::Object* btn_skip = nullptr;
    eng::Image* anten = nullptr;
};

void build_world(eng::World& world, Stage& st) {
    eng::Object* cam = world.create("Main Camera");
    cam->set_label("MainCamera");
    cam->set_local_position({0, kCameraY, -10});
    auto* camera = cam->add<eng::Camera>();
    camera->set_orthographic_size(5.68f);
    camera->set_background(pal::Sand);

    root_sprite(world, "Haikei", pic("Stage_Wall"), {0, 0.4f, 5}, kWall);
    root_sprite(world, "Yuka", pic("Stage_Floor"), {0, -5.35f, 4}, kWall);

    // The artwork prop: the wall panel (raised for the tall pieces) carries
    // the artworks and the two stage views.
    eng::Object* prop_obj = world.create("Bijyutu_Gloop_Tark");
    prop_obj->set_local_position({0, kPropY, 0});
    prop_obj->set_local_scale({kPropScale, kPropScale, 1});
    st.prop = prop_obj->add<Bijyutu_Gloop_Tark>();
    eng::Object* kabe = prop_obj->create_child("Kabe");
    kabe->set_local_scale({1 / kPropScale, 1 / kPropScale, 1});
    kabe->add<eng::SpriteRenderer>()->set_picture(std::string_view(pic("Kabe")));
    kabe->get<eng::SpriteRenderer>()->set_sorting_order(kKabe);
    st.prop->_kabe_obj = kabe;
    const int artworks = My_Data_Constants::Game_Data::Bijyutuhin_Max;
    const eng::Resources& resources = world.engine().resources();
    for (int i = 0; i < artworks; ++i) {
        eng::Object* piece = kabe->create_child("Bijyutu_" + std::to_string(i));
        piece->set_active(false);
        st.prop->_obj.push_back(piece);
        auto* clean = sprite(*piece, "Kirei", "", {0, 0, 0}, kArtwork);
        if (auto p = resources.try_picture("Bijyutuhin/Picture/Bijyutu_" + std::to_string(i))) clean->set_picture(p);
        const float k = fit(*clean, kArtworkBox);
        st.prop->_clean.push_back(&clean->object());
        // As bought: the very base and spot damage the restoration round
        // shows, so the reveal matches what the player then repairs.
        eng::Object* damaged = piece->create_child("Kizu");
        damaged->set_local_scale({k, k, 1});
        damaged->set_active(false);
        st.prop->_damaged.push_back(damaged);
        const auto record = restoration::load_artwork(resources, i);
        if (!record) continue;
        sprite(*damaged, "Base", record->base, {0, 0, 0}, kArtwork);
        for (const restoration::ArtworkSpotRecord& spot : record->spots)
            sprite(*damaged, "Hit_" + std::to_string(spot.nam), spot.damage, {spot.position.x, spot.position.y, 0},
                   kDamage);
    }
    auto* open = sprite(*kabe, "Bijyutu_Open", pic("Bijyutu_Open"), {0, 0, 0}, kArtwork);
    auto* open_end = sprite(*kabe, "Bijyutu_Open_End", pic("Bijyutu_Open_End"), {0, 0, 0}, kArtwork);
    open->object().set_active(false);
    open_end->object().set_active(false);
    st.prop->_bijyutu_open = &open->object();
    st.prop->_bijyutu_open_end = &open_end->object();
    st.prop->Haikei_Set(0);

    // The curtain: each half hangs from its outer edge, so scaling it
    // gathers the cloth to the side.
    st.dontyou = world.create("Dontyou");
    st.dontyou->set_local_position({0, kCurtainY, 0});
    sprite(*st.dontyou, "Maku_Ue", pic("Dontyou"), {0, kCurtainHeight / 2 + 0.18f, 0}, kCurtain + 1);
    st.dontyou_l = st.dontyou->create_child("Dontyou_L");
    st.dontyou_l->set_local_position({-kCurtainWidth / 2, 0, 0});
    sprite(*st.dontyou_l, "Maku", pic("Dontyou_L"), {kCurtainWidth / 4 + kCurtainOverlap, 0, 0}, kCurtain);
    st.dontyou_r = st.dontyou->create_child("Dontyou_R");
    st.dontyou_r->set_local_position({kCurtainWidth / 2, 0, 0});
    sprite(*st.dontyou_r, "Maku", pic("Dontyou_R"), {-kCurtainWidth / 4 - kCurtainOverlap, 0, 0}, kCurtain);
    // Until an episode closes it, the curtain hangs half open.
    st.dontyou_l->set_local_scale({0.3f, 1, 0});
    st.dontyou_r->set_local_scale({0.3f, 1, 0});

    st.kyaku = world.create("Kyaku");
    st.kyaku->set_local_position({0, -2.3f, 0});
    sprite(*st.kyaku, "Kyaku_L", pic("Kyaku"), {-2.55f, 0, 0}, kVisitors);
    sprite(*st.kyaku, "Kyaku_R", pic("Kyaku"), {2.6f, 0, 0}, kVisitors)->set_flip_x(true);

    st.kantyou = actor<Kantyou>(world, "Kantyou", "Kantyou", {-1.01f, kStageY, 0}, {0.6f, 1.15f},
                                "Hukidashi_Kantyou", st.bubble_kantyou);
    st.plyaer = actor<Plyaer>(world, "Plyaer", "Plyaer", {-2.6f, kStageY, 0}, {0.55f, 1.15f}, "Hukidashi_Player",
                              st.bubble_player);
    // The player's mark near the left edge (x -2.86 on his stage) would cut
    // him off a portrait screen: his stage stands a little to the right.
    eng::Object* player_stage = world.create("Plyaer_Stage");
    player_stage->set_local_position({kPlayerStageX, 0, 0});
    st.plyaer->object().set_parent(player_stage);
    st.sagishi = actor<Sagishi>(world, "Sagishi", "Sagishi", {0.85f, kStageY, 0}, {-0.78f, 1.22f},
                                "Hukidashi_Sagishi", st.bubble_sagishi);

    // The spare sprite bubble, present for a bubble by number.
    eng::Object* spare = world.create("S_Tark");
    auto* s_tark = spare->add<S_Tark>();
    s_tark->_sprite = sprite(*spare, "Sprite", S_Tark::kAtlas, {0, 0, 0}, kBubble);
}

void build_ui(eng::Engine& engine, eng::Object& canvas, Stage& st) {
    namespace kit = frame::kit;
    // The dialogue canvas.
    eng::Object* dialogue = kit::node(canvas, "Serifu_Canvas", {640, 1136});
    rect_of(*dialogue)->stretch();
    st.serifu_manager = dialogue->add<Serifu_Manager>();

    eng::Object* box = kit::node(*dialogue, "Tark_Box", {620, 250});
    anchor(*box, {0.5f, 0}, {0, 24});
    // The tap area: the whole screen while the box is shown, nothing once
    // it hides with the box.
    eng::Image* tap = kit::fill(*box, "Tap", eng::Color{1, 1, 1, 0}, {2400, 3600}, {0, 0});
    // Alpha 0 keeps the area invisible; being a raycast target is what makes it receive taps.
    tap->set_raycast_target(true);
    // The box's pictures let taps through to the tap area below them.
    kit::panel(*box, "Waku", {620, 250}, {0, 0}, pal::Cream)->set_raycast_target(false);
    eng::Object* name = kit::node(*box, "Name", {230, 58});
    // The plate straddles the box's top edge: 30 of its 58 units stand above it.
    anchor(*name, {0, 1}, {22, 30});
    kit::panel(*name, "Plate", {230, 58}, {0, 0}, pal::DeepTeal)->set_raycast_target(false);
    kit::LabelStyle name_style{28, pal::Cream, eng::TextAnchor::MiddleCenter, true, false, true, 16};
    eng::Text* name_text = kit::label(*name, "Text", "", {200, 46}, {0, 2}, name_style);
    kit::LabelStyle line_style{30, pal::Ink, eng::TextAnchor::UpperLeft, false, true, false, 18};
    eng::Text* line = kit::label(*box, "Serifu", "", {560, 170}, {0, -18}, line_style);
    line->set_line_spacing(1.1f);
    eng::Image* cursor = kit::image(*box, "Cursor", pic("Cursor"), {36, 30});
    anchor(cursor->object(), {1, 0}, {-26, 22});
    // The cursor bobs gently while it waits for a tap.
    eng::do_local_move_y(cursor->object(), 28, 0.45f)->set_ease(eng::Ease::InOutSine).set_loops(-1, eng::LoopType::Yoyo);
    auto* button = tap->object().add<eng::Button>();
    button->set_target_graphic(tap);

    eng::Object* serect = kit::node(*dialogue, "Serect", {520, 420}, {0, 80});
    st.serect_manager = serect->add<Serect_Manager>();
    // The manager sits on the very panel it shows and hides.
    st.serect_manager->_serectObj = serect;
    kit::panel(*serect, "Waku", {520, 420});
    // The handlers copy this pointer instead of capturing st, which no longer exists when a button
    // is pressed.
    Serect_Manager* serect_manager = st.serect_manager;
    // The count must match the three slots that _btnObj and _btn_text start with. The buttons
    // stand at y = 120, 0 and -120, and i is the answer number sent on.
    for (int i = 0; i < 3; ++i) {
        eng::Button* b = kit::button(*serect, "Btn_" + std::to_string(i), " ", {440, 96}, {0, 120.0f - 120.0f * i},
                                     [serect_manager, i] { serect_manager->Btn_Put(i); });
        st.serect_manager->_btnObj[static_cast<std::size_t>(i)] = &b->object();
        // Relies on the kit's button having a child named "Text" that carries the label.
        st.serect_manager->_btn_text[static_cast<std::size_t>(i)] = b->object().find_child("Text")->get<eng::Text>();
    }

    st.tark_manager = box->add<Tark_Manager>();
    st.tark_manager->_nameObj = name;
    st.tark_manager->_text_name = name_text;
    st.tark_manager->_text_serifu = line;
    st.tark_manager->_cursorObj = &cursor->object();
    st.tark_manager->_tarkObj = box;
    st.tark_manager->_serectObj = serect;
    Tark_Manager* tark_manager = st.tark_manager;
    // The manager is a component of the box that holds the tap area, so the captured pointer stays
    // valid as long as the button does.
    button->set_on_click([tark_manager] { tark_manager->Btn_Put(); });

    // Serifu_Manager hides these three objects in on_start and skips unset ones, so they must be
    // set before it starts.
    st.serifu_manager->_canvas = dialogue;
    st.serifu_manager->_tarkObj = box;
    st.serifu_manager->_serectObj = serect;

    // Skip: a fast-forward chip at the top right.
    kit::ButtonStyle skip_style;
    skip_style.picture = pic("Btn_Skip");
    skip_style.borders = {};
    skip_style.tint = pal::White;
    // No click handler yet: build_story_scene sets it once the skip manager exists.
    eng::Button* skip = kit::button(canvas, "Btn_Skip", "", {112, 76}, {0, 0}, nullptr, skip_style);
    anchor(skip->object(), {1, 1}, {-20, -24});
    st.btn_skip = &skip->object();

    // Made last so that it lies over the dialogue and the skip button. As a raycast target it also
    // keeps taps from reaching them while it is active.
    eng::Image* anten = kit::fill(canvas, "Anten", eng::Color::black(), {640, 1136});
    rect_of(anten->object())->stretch();
    anten->set_raycast_target(true);
    st.anten = anten;
    (void)engine;
}

}  // namespace

void build_story_scene(eng::Engine& engine, eng::Object& canvas) {
    eng::World& world = engine.world();
    Stage st;
    build_world(world, st);
    build_ui(engine, canvas, st);
    // The camera is found by name, so build_world must have run and the name here must match the
    // one used there.
    frame::fit_design(canvas, world.find("Main Camera"));

    eng::Object* root = world.create("Tark");
    eng::Object* skip_obj = world.create("Tark_Next_Manager");
    auto* tark = root->add<Tark>();
    auto* next = skip_obj->add<Tark_Next_Manager>();
    next->_btn_skip = st.btn_skip;
    // Slots 0 to 25, one per episode number. Both tables need the same size, because the loop
    // below checks a number against the first and then writes to both.
    tark->_tark_store.resize(26);
    next->_tark_story.resize(26);

    // Every episode plays on the same stage.
    Tark_Episode* first = nullptr;
    // Makes the object and component for one episode, or makes nothing and returns null when it
    // has no readable script. Only a successful episode becomes first, so an unreadable one at the
    // front does not leave the others without a stage.
    auto make = [&](int number) -> Tark_Episode* {
        const Episode* script = episode(number);
        if (!script) return nullptr;
        eng::Object* o = world.create("Tark_Story_" + std::to_string(number));
        auto* e = o->add<Tark_Episode>(script);
        // The episodes share one stage, so none may run before it is chosen and enabled.
        e->set_enabled(false);
        if (first) {
            // The first episode was fully wired in an earlier call. A reference added to the list
            // below reaches later episodes only if copy_stage_from carries it too.
            e->copy_stage_from(*first);
            return e;
        }
        first = e;
        e->_bijyutu_Gloop_Tark = st.prop;
        e->_kyaku_obj = st.kyaku;
        e->_dontyou = st.dontyou;
        e->_dontyou_L = st.dontyou_l;
        e->_dontyou_R = st.dontyou_r;
        e->_kantyou = st.kantyou;
        e->_sagishi = st.sagishi;
        e->_plyaer = st.plyaer;
        e->_hukidashi_kantyou = st.bubble_kantyou;
        e->_hukidashi_sagishi = st.bubble_sagishi;
        e->_hukidashi_player = st.bubble_player;
        e->_tark_Manager = st.tark_manager;
        e->_serifu_Manager = st.serifu_manager;
        e->_serect_Manager = st.serect_manager;
        e->_btn_skip = st.btn_skip;
        e->_anten_image = st.anten;
        return e;
    };
    for (int n : episode_numbers()) {
        // The skeleton has a table but must not become a playable object.
        if (n == kTemplate) continue;
        Tark_Episode* e = make(n);
        if (!e) continue;
        // 100 lies outside the 26 slots, so the ending has a field of its own in each manager.
        if (n == kEnding) {
            tark->_tark_update = e;
            next->_tark_story_100 = e;
        } else if (n >= 0 && n < static_cast<int>(tark->_tark_store.size())) {
            // Slot and episode number are the same, and both managers get the same component. A
            // number above 25 finds no slot here, so adding one means enlarging both tables.
            tark->_tark_store[static_cast<std::size_t>(n)] = e;
            next->_tark_story[static_cast<std::size_t>(n)] = e;
        }
    }
    // The skip keeps the running episode's end effects.
    st.btn_skip->get<eng::Button>()->set_on_click([next] { next->Btn_Skip(); });
}

}  // namespace story
