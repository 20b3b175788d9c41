#include "museum/museum_fixture.hpp"

#include <unistd.h>

#include "engine/util/log.hpp"
#include "frame/scenes.hpp"
#include "museum/museum_scene.hpp"

namespace museum_test {

void MuseumTest::SetUp() {
    frame::reset_process_state();
    eng::Log::get().reset();
    eng::Log::get().set_echo(false);
    eng::Log::get().start_capture();
    const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
    std::string name = std::string(info->test_suite_name()) + "_" + info->name();
    for (char& c : name)
        if (c == '/') c = '_';
    m_dir = std::filesystem::temp_directory_path() / ("museum_museum_" + std::to_string(::getpid()) + "_" + name);
    std::filesystem::remove_all(m_dir);
    std::filesystem::create_directories(m_dir);
}

void MuseumTest::TearDown() {
    m_headless.reset();
    frame::reset_process_state();
    eng::Log::get().stop_capture();
    std::filesystem::remove_all(m_dir);
}

eng::Engine& MuseumTest::boot(const std::string& local_time) {
    eng::HeadlessOptions o;
    o.assets_dir = MUSEUM_ASSETS_DIR;
    o.data_dir = m_dir;
    o.config.set("device.language", "English");
    o.start_local_time = local_time;
    m_headless = std::make_unique<eng::Headless>(std::move(o));
    frame::register_frame(engine());
    museum::register_museum(engine());
    EXPECT_TRUE(engine().start(frame::kLogoScene));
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
