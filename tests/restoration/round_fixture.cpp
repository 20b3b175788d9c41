#include "restoration/round_fixture.hpp"

#include "engine/ui/camera.hpp"
#include "engine/ui/sprite_renderer.hpp"
#include "engine/ui/text.hpp"
#include "museum/museum_scene.hpp"
#include "screen_tap.hpp"

namespace restoration_test {

void RecordingAds::ShowVideo(std::function<void()> success, std::function<void()> failure) {
    calls.push_back("video");
    switch (outcome) {
        case Outcome::Success: success(); break;
        case Outcome::Failure: failure(); break;
        case Outcome::Later:
            later_success = std::move(success);
            later_failure = std::move(failure);
            break;
    }
}

// Matches the whole word: a question about availability is recorded as "available" and does not
// count as a "video".
int RecordingAds::count(const std::string& call) const {
    return static_cast<int>(std::count(calls.begin(), calls.end(), call));
}

// The spots have no repaired piece, and picture and base are the same image. Tests that need
// either to differ build their own record on top of this one.
restoration::ArtworkRecord small_artwork(int index, std::string member) {
    restoration::ArtworkRecord r;
    r.index = index;
    r.file = "test";
    r.picture = r.base = "UI/Panel";
    r.member = std::move(member);
    auto spot = [](int nam, eng::Vec2 at, float radius) {
        restoration::ArtworkSpotRecord s;
        s.nam = nam;
        s.position = at;
        s.radius = radius;
        s.damage = "UI/Close";
        return s;
    };
    r.spots = {spot(0, {-2, 1}, 0.4f), spot(1, {1.5f, -1}, 0.4f), spot(2, {0.5f, 1.2f}, 0.3f)};
    return r;
}

void register_test_artwork(eng::Engine& engine, const restoration::ArtworkRecord& record) {
    // The record is captured by value because the template runs at a later scene load, when the
    // caller's record may be gone.
    engine.resources().register_template(restoration::artwork_path(record.index),
                                         [record](eng::Engine& e, eng::Object& root) {
                                             const auto tree = restoration::build_artwork_tree(e, root, record);
                                             // Sized before equip_artwork(), so the parts added
                                             // there find the fixed 6 × 4.5 and not the image's
                                             // own size.
                                             tree.picture_renderer->set_size({6, 4.5f});
                                             restoration::equip_artwork(e, tree);
                                         });
}

std::string text_of(const char* key) { return frame::GetLocalizedValue(key); }

eng::Headless& RoundTest::make(bool register_small_artwork, bool with_museum) {
    h = std::make_unique<eng::Headless>(game_options(english()));
    restoration::register_restoration(engine());
    frame::register_frame(engine());
    if (with_museum) museum::register_museum(engine());
    if (!register_small_artwork)
        for (int i = 0; i < frame::Game_Data::Bijyutuhin_Max; ++i)
            engine().resources().register_template(restoration::artwork_path(i), [](eng::Engine&, eng::Object&) {});
    if (register_small_artwork)
        for (int i = 0; i < frame::Game_Data::Bijyutuhin_Max; ++i) register_test_artwork(engine(), small_artwork(i));
    auto fake = std::make_unique<RecordingAds>();
    ads = fake.get();
    veltrix::set_scene_ads(engine(), std::move(fake));
    EXPECT_TRUE(engine().start(frame::kLogoScene));
    h->step();
    eng::Object* loc = engine().world().create("LocalizationManager");
    loc->set_persistent();
    loc->add<frame::LocalizationManager>()->LoadLocalizedText(frame::table_name_for(1));
    return *h;
}

// Needed between the cases of one test, since SetUp() runs only once for all of them. The folder
// name stays the same; only its contents go.
void RoundTest::restart() {
    h.reset();
    ads = nullptr;
    frame::reset_process_state();
    std::filesystem::remove_all(m_dir);
}

void RoundTest::enter(const std::function<void(frame::SaveData&)>& record) {
    // Only a missing engine is made, and with the defaults. A test that wants other artworks or
    // the museum must call make() before this.
    if (!h) make();
    record(frame::SaveData::Instance());
    engine().world().load_scene(frame::kSceneRestoration);
    h->step();
    h->run_frames(3);
}

// Unlike enter(), this makes no engine, so h must already be set.
void RoundTest::enter_museum(const std::function<void(frame::SaveData&)>& record) {
    record(frame::SaveData::Instance());
    engine().world().load_scene(frame::kSceneMuseum);
    h->step();
    h->run_frames(3);
}

void RoundTest::enter_round(int artwork, bool t_miss) {
    enter([&](frame::SaveData& sd) {
        sd.T_Syuhuku = true;
        sd.T_Miss = t_miss;
        sd.My_Get_Bijyutu = artwork;
        // One below the owned count, so the newest artwork is the one to restore: artwork 3 gives
        // My_Get_Bijyutu 3 and My_Lv 2.
        sd.My_Lv = artwork - 1;
    });
}

void RoundTest::start_play() { h->run_seconds(restoration::Bijyutu_Chk_Manager::kStartDelay + 0.1); }

// This and the accessors below dereference the lookup unchecked, so call them only while the
// restoration scene stands.
restoration::Bijyutu_Chk_Manager& RoundTest::chk() {
    return *engine().world().find_component<restoration::Bijyutu_Chk_Manager>();
}
restoration::Hart_Manager& RoundTest::hart() { return *engine().world().find_component<restoration::Hart_Manager>(); }
restoration::Tutorial_Manager& RoundTest::tutorial() {
    return *engine().world().find_component<restoration::Tutorial_Manager>();
}
restoration::Ad_Hint_Manager& RoundTest::hint() {
    return *engine().world().find_component<restoration::Ad_Hint_Manager>();
}

// Objects being destroyed count as absent, which lets tests check for removal with nullptr. If
// several share a path, the first one is returned.
eng::Object* RoundTest::find(std::string_view path) {
    for (eng::Object* o : engine().world().all_objects(true))
        if (!o->is_destroying() && o->path() == path) return o;
    return nullptr;
}

eng::Vec2 RoundTest::screen_of(eng::Vec3 world) { return eng::Camera::main(engine())->world_to_screen(world); }

// The position is read at the moment of the tap, so a panned or zoomed picture is still hit
// correctly. A failed ASSERT leaves only this helper, not the calling test.
void RoundTest::tap_spot(int nam) {
    restoration::Hit_Eria* spot = chk().spot(nam);
    ASSERT_NE(spot, nullptr) << "spot " << nam;
    h->tap(screen_of(spot->object().world_position()));
    h->run_frames(4);
}

// The point is relative to the holder B_Down and not to the picture inside it, so panning and
// zooming do not shift it.
void RoundTest::tap_local(eng::Vec2 local) {
    eng::Object* down = find("Target_Put/B_Down");
    ASSERT_NE(down, nullptr);
    h->tap(screen_of(down->to_world({local.x, local.y, 0})));
    h->run_frames(4);
}

std::vector<std::string> RoundTest::windows() {
    std::vector<std::string> out;
    // Hidden windows and windows without a text object are left out, so the size counts only those
    // that show something.
    for (eng::Object* o : engine().world().all_objects(false))
        if (o->name() == frame::MessageWindow::kRootName && !o->is_destroying())
            if (eng::Object* t = o->find_child("Massage/Text"))
                if (auto* text = t->get<eng::Text>()) out.push_back(text->text());
    return out;
}

void RoundTest::press(std::string_view path) { ASSERT_TRUE(screen_tap::tap(*h, find(path), path)); }

void RoundTest::answer(int index, bool step) {
    eng::Object* newest = nullptr;
    for (eng::Object* o : engine().world().all_objects(false))
        if (o->name() == frame::MessageWindow::kRootName && !o->is_destroying()) newest = o;
    ASSERT_NE(newest, nullptr) << "no window to answer";
    eng::Object* button = newest->find_child("Massage/Btn_" + std::to_string(index));
    ASSERT_NE(button, nullptr);
    if (step) {
        ASSERT_TRUE(screen_tap::tap(*h, button));
        return;
    }
    // Within this frame, so a test can send a second press before the frame
    // ends: a tap takes two frames and the window is gone by then.
    frame::Message_Manager::find(engine().world())->btn_Down(*button);
}

void RoundTest::settle(double seconds) { h->run_seconds(seconds); }

}  // namespace restoration_test
