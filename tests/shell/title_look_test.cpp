// How the title looks: screenshots with the sample files of the stand-in
// server (server/files), written to build/<dir>/test-screens/ to be opened.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "engine/render/screenshot.hpp"
#include "engine/ui/frame_builder.hpp"
#include "title_fixture.hpp"

namespace shell_test {
namespace {

namespace fs = std::filesystem;

class TitleLook : public TitleTest {
protected:
    // Every sample file answers at its address.
    void serve_samples() {
        const fs::path root = fs::path(MUSEUM_SOURCE_DIR) / "server" / "files" / "52";
        for (const auto& entry : fs::recursive_directory_iterator(root)) {
            if (!entry.is_regular_file()) continue;
            std::ifstream in(entry.path(), std::ios::binary);
            std::ostringstream body;
            body << in.rdbuf();
            h->fake_http()->answer(remote(fs::relative(entry.path(), root).generic_string()), {200, body.str()});
        }
    }
    void shoot(const std::string& name) {
        h->run_seconds(1);
        const fs::path out = fs::path(MUSEUM_BINARY_DIR) / "test-screens" / (name + ".png");
        fs::create_directories(out.parent_path());
        ASSERT_TRUE(eng::screenshot(eng::build_frame(h->engine()), out));
    }
};

TEST_F(TitleLook, ScreensInEveryLanguage) {
    const std::pair<int, const char*> languages[] = {{1, "en"}, {2, "jp"}, {3, "hans"}, {4, "hant"}};
    for (auto [language, code] : languages) {
        SCOPED_TRACE(code);
        make_title();
        use_game_conf(R"({"ShowExternalLinks":true})");
        serve_samples();
        enter_title(language);
        h->run_seconds(1);
        auto* list = manager<shell::Ad_Jisya_List_Manager>();
        ASSERT_TRUE(shown(list->_canvas));
        EXPECT_TRUE(shown(list->_ad_jisya[2]));
        shoot(std::string("title_list_") + code);
        list->Btn_Exit();
        manager<shell::Osirase_Manager>()->Btn_Osirase(0);
        shoot(std::string("title_") + code);
        manager<shell::Cregit_Manager>()->Btn_Open();
        shoot(std::string("title_settings_") + code);
        manager<shell::Cregit_Manager>()->Btn_Language();
        shoot(std::string("title_language_") + code);
        manager<shell::Language_Serect>()->Btn_Exit();
        manager<shell::Cregit_Manager>()->Btn_Exit();
        manager<shell::Osirase_Manager>()->Btn_Osirase(1);
        shoot(std::string("title_news_") + code);
        manager<shell::Osirase_Manager>()->Btn_Osirase(0);
        auto* big = manager<shell::Ad_Jisya_Big_Manager>();
        big->ad_set();
        shoot(std::string("title_banner_") + code);
        fresh();
    }
}

// The default edition as a player meets it: no news, the age-rating badge,
// and the settings without the developer's links.
TEST_F(TitleLook, ThePublisherEditionInEveryLanguage) {
    const std::pair<int, const char*> languages[] = {{1, "en"}, {2, "jp"}, {3, "hans"}, {4, "hant"}};
    for (auto [language, code] : languages) {
        SCOPED_TRACE(code);
        make_title(true);
        serve_samples();
        enter_title(language);
        h->run_seconds(1);
        manager<shell::Ad_Jisya_List_Manager>()->Btn_Exit();
        shoot(std::string("title_publisher_") + code);
        manager<shell::Cregit_Manager>()->Btn_Open();
        shoot(std::string("title_publisher_settings_") + code);
        fresh();
    }
}

}  // namespace
}  // namespace shell_test
