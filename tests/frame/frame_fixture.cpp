/*
 * Gives each test its own temporary folder, a silent captured log and an engine that starts when
 * the test asks for it. SetUp clears the shared state and makes the folder, boot builds the engine
 * on it, and read, write and saved work on the files there directly. The engine accessors
 * dereference the pointer that boot fills, so boot comes first.
 */
#include "frame/frame_fixture.hpp"

#include <unistd.h>

#include <fstream>
#include <sstream>

namespace frame_test {

std::string read_whole(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

void FrameTest::SetUp() {
    frame::reset_process_state();
    eng::Log::get().reset();
    eng::Log::get().set_echo(false);
    eng::Log::get().start_capture();
    const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
    std::string name = std::string(info->test_suite_name()) + "_" + info->name();
    // Parameterized tests have slashes in their names, which would split the folder name into
    // nested folders.
    for (char& c : name)
        if (c == '/') c = '_';
    // The process id keeps test programs running at the same time out of each other's folders.
    m_dir = fs::temp_directory_path() / ("museum_frame_" + std::to_string(::getpid()) + "_" + name);
    fs::remove_all(m_dir);
    fs::create_directories(m_dir);
}

void FrameTest::TearDown() {
    // The engine goes first, while the folder it was given as its data folder still exists.
    m_headless.reset();
    frame::reset_process_state();
    eng::Log::get().stop_capture();
    fs::remove_all(m_dir);
}

eng::Config FrameTest::base_config() {
    eng::Config c;
    c.set("device.language", "English");
    return c;
}

eng::Engine& FrameTest::boot(eng::Config config, bool start) {
    eng::HeadlessOptions o;
    o.assets_dir = MUSEUM_ASSETS_DIR;
    o.data_dir = m_dir;
    o.config = std::move(config);
    m_headless = std::make_unique<eng::Headless>(std::move(o));
    frame::register_frame(engine());
    if (start) {
        EXPECT_TRUE(engine().start(frame::kLogoScene));
        h().step();
    }
    return engine();
}

std::optional<std::string> FrameTest::read(const std::string& name) const {
    if (!fs::exists(file(name))) return std::nullopt;
    return read_whole(file(name));
}

void FrameTest::write(const std::string& text, const std::string& name) const {
    std::ofstream out(file(name), std::ios::binary | std::ios::trunc);
    out << text;
}

// A missing file and one that does not parse both give a default Json, so a caller cannot tell the
// two apart here.
eng::Json FrameTest::saved() const {
    auto text = read();
    if (!text) return eng::Json();
    return eng::parse_json(*text).value_or(eng::Json());
}

}  // namespace frame_test
