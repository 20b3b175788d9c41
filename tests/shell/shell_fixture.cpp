#include "shell/shell_fixture.hpp"

#include "frame/frame.hpp"
#include "shell/shell.hpp"

namespace shell_test {

eng::Headless& ShellTest::make(eng::Config config, std::unique_ptr<eng::HttpTransport> transport) {
    eng::HeadlessOptions o = game_options(std::move(config));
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
