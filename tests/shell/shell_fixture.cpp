/*
 * Gives each shell test an engine of its own and a process cleared of earlier tests. SetUp resets
 * the log and the frame state and picks an empty data folder; make builds the engine over that
 * folder and registers the scenes, which boot needs before it can start one.
 */
#include "shell/shell_fixture.hpp"

#include <unistd.h>

#include "engine/util/log.hpp"
#include "frame/frame.hpp"
#include "shell/shell.hpp"

namespace shell_test {

void ShellTest::SetUp() {
    eng::Log::get().reset();
    eng::Log::get().set_echo(false);
    eng::Log::get().start_capture();
    frame::reset_process_state();
    const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
    // Parameterised names hold slashes.
    std::string name = std::string(info->test_suite_name()) + "-" + info->name();
    for (char& c : name)
        if (c == '/') c = '_';
    // The process id keeps runs of the same test in parallel processes apart.
    m_dir = std::filesystem::temp_directory_path() / ("museum-shell-" + name + "-" + std::to_string(::getpid()));
    std::filesystem::remove_all(m_dir);
}

void ShellTest::TearDown() {
    // The engine goes first, so whatever it still writes while being destroyed is wiped by the two
    // lines after it.
    h.reset();
    frame::reset_process_state();
    std::filesystem::remove_all(m_dir);
}

eng::Headless& ShellTest::make(eng::Config config, std::unique_ptr<eng::HttpTransport> transport) {
    eng::HeadlessOptions o;
    o.assets_dir = MUSEUM_ASSETS_DIR;
    o.data_dir = m_dir;
    o.config = std::move(config);
    o.transport = std::move(transport);
    h = std::make_unique<eng::Headless>(std::move(o));
    frame::register_frame(h->engine());
    shell::register_shell(h->engine());
    return *h;
}

void ShellTest::boot(int my_get_bijyutu) {
    h->engine().start(frame::kLogoScene);
    h->step();
    frame::SaveData::Instance().My_Get_Bijyutu = my_get_bijyutu;
}

}  // namespace shell_test
