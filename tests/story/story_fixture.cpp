#include "story/story_fixture.hpp"

#include <fstream>
#include <sstream>

#include "app/game.hpp"
#include "device/device.hpp"
#include "engine/util/log.hpp"
#include "publisher/publisher.hpp"
#include "shell/shell.hpp"

namespace story_test {

eng::Engine& StoryTest::boot() {
    m_headless = std::make_unique<eng::Headless>(game_options(english()));
    frame::register_frame(engine());
    story::register_story(engine());
    EXPECT_TRUE(engine().start(frame::kLogoScene));
    h().step();
    return engine();
}

eng::Engine& StoryTest::boot_game() {
    m_headless = std::make_unique<eng::Headless>(game_options(english()));
    device::register_device(engine());
    veltrix::register_publisher(engine());
    frame::register_frame(engine());
    shell::register_shell(engine());
    story::register_story(engine());
    EXPECT_TRUE(engine().start(frame::kLogoScene));
    return engine();
}

eng::Engine& StoryTest::boot_app(const std::string& local_time) {
    eng::HeadlessOptions o = game_options(english());
    o.start_local_time = local_time;
    m_headless = std::make_unique<eng::Headless>(std::move(o));
    app::register_game(engine());
    EXPECT_TRUE(engine().start(app::first_scene()));
    return engine();
}

void StoryTest::enter(int tark_serect, bool tark_ad, int screen_nex) {
    auto& hand_over = My_Data_Constants::Game_Data::Instance();
    hand_over.Tark_Serect = tark_serect;
    hand_over.Tark_Ad = tark_ad;
    hand_over.Screen_Nex = screen_nex;
    // Waits for the load event, not for active_scene(), because tests also call enter while Tark
    // is already active and that check would pass at once.
    bool loaded = false;
    auto connection = world().on_scene_loaded([&](const std::string& name) { loaded = name == "Tark"; });
    frame::Data_Manager::ScreenChange(engine(), frame::kSceneStory);
    ASSERT_TRUE(h().run_until([&] { return loaded; }, 10));
}

story::Tark_Episode* StoryTest::replace_episode(std::string_view table) {
    story::ParsedEpisode p = story::parse_episode(7, table);
    EXPECT_TRUE(p.errors.empty()) << (p.errors.empty() ? "" : p.errors.front());
    // The component receives a bare pointer, so the fixture owns the episode. Holding it by
    // unique_ptr keeps its address fixed when the vector grows, and TearDown destroys the engine
    // before these episodes.
    m_fixtures.push_back(std::make_unique<story::Episode>(std::move(p.episode)));
    story::Tark_Episode* chosen = running();
    EXPECT_NE(chosen, nullptr);
    auto* e = world().create("Fixture_Episode")->add<story::Tark_Episode>(m_fixtures.back().get());
    // The stage references are taken over before the chosen episode is destroyed.
    e->copy_stage_from(*chosen);
    chosen->object().destroy();
    return e;
}

story::Tark_Manager& StoryTest::box() {
    auto all = world().find_components<story::Tark_Manager>(true);
    EXPECT_FALSE(all.empty());
    return *all.front();
}

story::Tark_Episode* StoryTest::running() {
    for (auto* e : world().find_components<story::Tark_Episode>(true))
        if (e->enabled() && !e->is_destroying()) return e;
    return nullptr;
}

bool StoryTest::box_shown() {
    auto& b = box();
    return b._tarkObj && b._tarkObj->active_in_hierarchy();
}

std::string StoryTest::shown_text() { return box()._text_serifu->text(); }

bool StoryTest::play_to_turn(int turn, double max_seconds) {
    story::Tark_Episode* ep = running();
    if (!ep) return false;
    // The reference turns empty when the episode is destroyed, so the wait also ends, with true,
    // if the scene is left before `turn`.
    eng::Ref<story::Tark_Episode> ref(ep);
    return h().run_until(
        [&] {
            if (!ref || ref->_turn_cnt >= turn) return true;
            // A line takes two taps, one to complete it and one to move on, which come from
            // successive checks.
            if (box_shown()) h().tap("Tap");
            return false;
        },
        max_seconds, 0.05f);
}

bool StoryTest::tap_through(double max_seconds) {
    return h().run_until(
        [&] {
            if (world().active_scene() != "Tark") return true;
            if (box_shown()) h().tap("Tap");
            return false;
        },
        max_seconds, 0.05f);
}

int StoryTest::played(const std::string& clip) const {
    int n = 0;
    for (auto& p : m_headless->engine().audio().played()) n += p.clip == clip;
    return n;
}

eng::Json StoryTest::saved() const {
    std::ifstream in(m_dir / frame::SaveData::kFileName, std::ios::binary);
    // A missing file reads as empty text, and text that does not parse gives a default Json
    // instead of an error.
    std::ostringstream s;
    s << in.rdbuf();
    return eng::parse_json(s.str()).value_or(eng::Json());
}

}  // namespace story_test

namespace story_test {

int StoryTest::logged(std::string_view needle) {
    int n = 0;
    // Counts log entries, not occurrences: an entry that holds the needle twice adds 1.
    for (const auto& e : eng::Log::get().captured()) n += e.text.find(needle) != std::string::npos;
    return n;
}

}  // namespace story_test
