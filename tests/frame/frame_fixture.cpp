#include "frame/frame_fixture.hpp"

#include <fstream>
#include <sstream>

namespace frame_test {

std::string read_whole(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

eng::Engine& FrameTest::boot(eng::Config config, bool start) {
    m_headless = std::make_unique<eng::Headless>(game_options(std::move(config)));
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
