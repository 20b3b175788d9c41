#include "museum/museum_fixture.hpp"

#include "engine/ui/frame_builder.hpp"
#ifdef MUSEUM_WITH_SDL
#include "engine/render/screenshot.hpp"
#endif
#include "frame/localization_manager.hpp"
#include "frame/scenes.hpp"
#include "museum/museum_scene.hpp"

namespace museum_test {

eng::Engine& MuseumTest::boot(const std::string& local_time, const std::string& platform) {
    // A second boot in one test starts a new process on the same data folder.
    if (m_headless) {
        m_headless.reset();
        frame::reset_process_state();
    }
    eng::HeadlessOptions o = game_options(english());
    o.config.set("device.platform", platform);
    o.start_local_time = local_time;
    m_headless = std::make_unique<eng::Headless>(std::move(o));
    frame::register_frame(engine());
    museum::register_museum(engine());
    EXPECT_TRUE(engine().start(frame::kLogoScene));
    // The texts, as the boot scene would have loaded them (it outlives scene changes).
    eng::Object* texts = engine().world().create("LocalizationManager");
    texts->set_persistent();
    texts->add<frame::LocalizationManager>()->LoadLocalizedText("localizedText_en");
    h().step();
    return engine();
}

eng::Object* MuseumTest::make(const std::string& name, eng::Object* parent) {
    return engine().world().create(name, parent);
}

}  // namespace museum_test

namespace museum_test {

void MuseumTest::enter_museum() {
    engine().world().load_scene(frame::kSceneMuseum);
    h().step();  // the structural point builds the scene
    h().step();  // its first frame
}

}  // namespace museum_test

namespace museum_test {

std::filesystem::path MuseumTest::shot(const std::string& name) {
#ifdef MUSEUM_WITH_SDL
    const auto dir = std::filesystem::path(MUSEUM_BINARY_DIR) / "test-screens";
    std::filesystem::create_directories(dir);
    const bool written = eng::screenshot(eng::build_frame(engine()), dir / name);
    EXPECT_TRUE(written);
    return written ? dir / name : std::filesystem::path{};
#else
    (void)name;
    return {};
#endif
}

}  // namespace museum_test
