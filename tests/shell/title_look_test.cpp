// How the title looks: screenshots with the sample files of the stand-in
// server (server/files), written to build/<dir>/test-screens/ to be opened.
#include <gtest/gtest.h>

#include <array>
#include <fstream>
#include <map>
#include <set>
#include <sstream>

#include "engine/render/screenshot.hpp"
#include "engine/ui/frame_builder.hpp"
#include "screen_probe.hpp"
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
            // The path below the root becomes the address: a file a/b.png answers at
            // remote("a/b.png"). generic_string keeps the slashes forward on every platform.
            h->fake_http()->answer(remote(fs::relative(entry.path(), root).generic_string()), {200, body.str()});
        }
    }
    void shoot(const std::string& name) {
        // A second of frames runs first, so the picture shows the screen after the last call has
        // had time to take effect.
        h->run_seconds(1);
        const fs::path out = fs::path(MUSEUM_BINARY_DIR) / "test-screens" / (name + ".png");
        fs::create_directories(out.parent_path());
        ASSERT_TRUE(eng::screenshot(eng::build_frame(h->engine()), out));
    }
};

TEST_F(TitleLook, ScreensInEveryLanguage) {
    const std::pair<int, const char*> languages[] = {{1, "en"}, {2, "jp"}, {3, "hans"}, {4, "hant"}};
    std::map<std::string, std::array<eng::Rect, 3>> looks;  // the logo's, Start's and Settings' label's boxes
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
        // The news stands over the list: the player closes it first.
        click("Osirase/Panel/Btn_Close");
        shoot(std::string("title_list_") + code);
        click("Ad_Jisya_List/Panel/Btn_Exit");
        shoot(std::string("title_") + code);
        {
            // The logo picture, and Start and Settings with their labels
            // inside them, and the version.
            const fs::path dir = fs::path(MUSEUM_BINARY_DIR) / "test-screens";
            const rendertest::Image img(dir / (std::string("title_") + code + ".png"));
            ASSERT_TRUE(img.ok());
            eng::Object* logo = under_canvas("Title");
            ASSERT_TRUE(logo);
            EXPECT_TRUE(probe::shows_a_picture(img, *logo));
            EXPECT_TRUE(probe::draws_in_its_box(h->engine(), *logo, dir, 20000));
            for (const char* button : {shell::title::kStart, "Corner_Buttons/Btn_Open"}) {
                SCOPED_TRACE(button);
                eng::Object* b = under_canvas(button);
                ASSERT_TRUE(b && b->find_child("Text"));
                const eng::Rect outer = probe::box_of(*b), label = probe::box_of(*b->find_child("Text"));
                EXPECT_TRUE(outer.contains({label.x, label.y}) && outer.contains({label.x + label.w, label.y + label.h}))
                    << probe::describe(label) << " in " << probe::describe(outer);
                EXPECT_TRUE(probe::draws_in_its_box(h->engine(), *b, dir, 5000));
                EXPECT_TRUE(probe::glyphs_in_its_box(h->engine(), *b->find_child("Text")->get<eng::Text>(), dir, 300));
            }
            eng::Object* version = under_canvas("Version_Text");
            ASSERT_TRUE(version);
            EXPECT_TRUE(probe::glyphs_in_its_box(h->engine(), *version->get<eng::Text>(), dir, 100));
            // Each language's own logo and labels: no two languages alike there.
            looks[code] = {probe::box_of(*logo), probe::box_of(*under_canvas(std::string(shell::title::kStart) + "/Text")),
                           probe::box_of(*under_canvas("Corner_Buttons/Btn_Open/Text"))};
        }
        click("Corner_Buttons/Btn_Open");
        shoot(std::string("title_settings_") + code);
        click("Cregit/Panel/Btn_Language");
        shoot(std::string("title_language_") + code);
        click("Language_Serect/Panel/Btn_Exit");
        click("Cregit/Panel/Btn_Exit");
        click("Corner_Buttons/Btn_Osirase");
        shoot(std::string("title_news_") + code);
        click("Osirase/Panel/Btn_Close");
        auto* big = manager<shell::Ad_Jisya_Big_Manager>();
        big->ad_set();
        shoot(std::string("title_banner_") + code);
        fresh();
    }
    const fs::path dir = fs::path(MUSEUM_BINARY_DIR) / "test-screens";
    for (auto a = looks.begin(); a != looks.end(); ++a)
        for (auto b = std::next(a); b != looks.end(); ++b) {
            const rendertest::Image ia(dir / ("title_" + a->first + ".png")), ib(dir / ("title_" + b->first + ".png"));
            const char* what[] = {"the logo", "Start", "Settings"};
            for (std::size_t i = 0; i < 3; ++i) {
                // Japanese and Traditional Chinese both say Settings as 設定.
                if (i == 2 && std::set<std::string>{a->first, b->first} == std::set<std::string>{"hant", "jp"}) continue;
                EXPECT_GT(probe::differing(ia, a->second[i], ib, b->second[i]), 100)
                    << what[i] << " alike in " << a->first << " and " << b->first;
            }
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
        click("Ad_Jisya_List/Panel/Btn_Exit");
        shoot(std::string("title_publisher_") + code);
        click("Corner_Buttons/Btn_Open");
        shoot(std::string("title_publisher_settings_") + code);
        fresh();
    }
}

}  // namespace
}  // namespace shell_test
