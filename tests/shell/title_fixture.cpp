#include "title_fixture.hpp"

#include "engine/util/codec.hpp"
#include "frame/fade_in_out.hpp"
#include "pictures.hpp"
#include "screen_tap.hpp"

namespace shell_test {

std::string tiny_png(int width, int height) { return test_pictures::png(width, height); }

void TitleTest::make_title(bool publisher, std::string version, eng::Config config) {
    config.set("game.yarrik8", publisher ? "true" : "false");
    config.set("server.settings_base", kBase);
    config.set("store.android_package", "com.example.museum");
    config.set("store.android_host", "play.store.test");
    ShellTest::make(std::move(config));
    h->fake_http()->answer(remote("Version.csv"), {200, std::move(version)});
}

void TitleTest::enter_title(int language) {
    boot(0);
    frame::SaveData::Instance().My_Language = language;
    // A failed assert leaves only this helper; the calling test runs on.
    ASSERT_TRUE(h->run_until([&] { return scene() == "Title"; }, 10));
    h->run_frames(3);
}

void TitleTest::fresh() {
    h.reset();
    frame::reset_process_state();
    std::filesystem::remove_all(m_dir);
}

// Needs the engine, so it comes after make_title, and before enter_title so that the title finds
// the file.
void TitleTest::use_game_conf(std::string json) {
    auto plugin = std::make_shared<eng::PluginClass>("com.corvex.vxjniutils.vxcoreutils.VXCoreUtils");
    plugin->static_method("readTextFileFromAssets",
                          [json](const eng::PluginArgs&) { return eng::PluginValue{json}; });
    h->engine().bridge().register_class(std::move(plugin));
}

eng::Object* TitleTest::under_canvas(const std::string& path) {
    eng::Object* canvas = world().find_by_label(frame::kCanvasLabel);
    return canvas ? canvas->find_child(path) : nullptr;
}

std::vector<WindowView> TitleTest::windows() {
    std::vector<WindowView> out;
    eng::Object* canvas = world().find(std::string(frame::kMessageManagerLabel) + "/" + frame::kMessageCanvasName);
    if (!canvas) return out;
    for (std::size_t i = 0; i < canvas->child_count(); ++i) {
        eng::Object* root = canvas->child(i);
        if (root->name() != frame::MessageWindow::kRootName || root->is_destroying()) continue;
        WindowView w{root, {}, {}};
        if (eng::Object* t = root->find_child("Massage/Text")) w.text = t->get<eng::Text>()->text();
        for (int b = 0;; ++b) {
            eng::Object* button = root->find_child("Massage/Btn_" + std::to_string(b));
            if (!button) break;
            w.buttons.push_back(button->find_child("Text")->get<eng::Text>()->text());
        }
        out.push_back(std::move(w));
    }
    return out;
}

// A scene's fade covers the screen and takes no taps until it ends.
void TitleTest::tap_on(eng::Object* o, const std::string& what) {
    if (auto* fade = frame::FadeInOut::Instance(h->engine())) {
        ASSERT_TRUE(h->run_until([&] { return !fade->fading(); }, 5)) << "the fade never ended";
    }
    ASSERT_TRUE(screen_tap::tap(*h, o, what));
}

void TitleTest::press(const WindowView& w, int i) {
    tap_on(w.root->find_child("Massage/Btn_" + std::to_string(i)), "window button " + std::to_string(i));
}

void TitleTest::click(const std::string& path) { tap_on(under_canvas(path), path); }

std::vector<std::string> TitleTest::requests_of(const std::string& path) {
    std::vector<std::string> out;
    const std::string prefix = "GET " + remote(path);
    for (const std::string& line : h->fake_http()->log())
        if (line.rfind(prefix, 0) == 0) out.push_back(line);
    return out;
}

}  // namespace shell_test
