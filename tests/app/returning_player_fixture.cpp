#include "returning_player_fixture.hpp"

#include <unistd.h>

#include <fstream>

#include "app/game.hpp"
#include "frame/frame.hpp"

namespace apptest {

ReturningPlayer::ReturningPlayer(const std::string& name, int language, const std::string& extra, eng::Config config) {
    namespace fs = std::filesystem;
    m_dir = fs::temp_directory_path() / ("museum-" + name + "-" + std::to_string(language) + "-" + std::to_string(getpid()));
    fs::remove_all(m_dir);
    fs::create_directories(m_dir);
    std::ofstream(m_dir / frame::SaveData::kFileName) << R"({"Flg":true,"My_Language":)" << language
                                                      << R"(,"My_Get_Bijyutu":0,"My_Lv":0,"My_Coin":500)" << extra
                                                      << "}";
    eng::HeadlessOptions o;
    o.assets_dir = MUSEUM_ASSETS_DIR;
    o.data_dir = m_dir;
    o.config = std::move(config);
    m_h = std::make_unique<eng::Headless>(std::move(o));
    app::register_game(m_h->engine());
    m_started = m_h->engine().start(app::first_scene());
    if (m_started) m_h->run_seconds(8);
}

ReturningPlayer::~ReturningPlayer() {
    m_h.reset();
    std::filesystem::remove_all(m_dir);
}

}  // namespace apptest
