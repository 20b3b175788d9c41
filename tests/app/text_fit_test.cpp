// Every text the player reads fits its box, in every language the game
// speaks: each scene is entered with each language and every text shown is
// checked against its rect, laid out with the window's font.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "app/game.hpp"
#include "engine/backends/headless/headless.hpp"
#include "engine/ui/rect_transform.hpp"
#include "engine/ui/text.hpp"
#include "engine/util/log.hpp"
#include "frame/frame.hpp"

namespace {

namespace fs = std::filesystem;

// Below this a best-fitted text is too small to read on a phone held upright.
constexpr float kMinReadableSize = 14;
// Slack for rounding at the box's edges, in canvas units.
constexpr float kSlack = 1;

struct Misfit {
    std::string where;
};

// Lines are judged by their glyphs' size, not by the font's whole line box:
// a one-line label in a box a little lower than the line box is not cut off.
void check_texts(eng::Engine& engine, const std::string& context, std::vector<std::string>& misfits) {
    for (eng::Text* t : engine.world().find_components<eng::Text>()) {
        if (t->text().empty()) continue;
        const auto* rect = t->object().get<eng::RectTransform>();
        if (!rect) continue;
        const eng::Vec2 box = rect->size();
        if (box.x < 2 || box.y < 2) continue;  // sized by its text, not a box
        const eng::TextLayout layout = t->layout();
        const float size = t->effective_font_size();
        const float line = layout.lines > 0 ? layout.size.y / static_cast<float>(layout.lines) : 0;
        const float needed = layout.lines > 0 ? line * static_cast<float>(layout.lines - 1) + size : 0;
        std::ostringstream why;
        if (layout.size.x > box.x + kSlack) why << "wider than its box (" << layout.size.x << " > " << box.x << ")";
        else if (needed > box.y + kSlack) why << "taller than its box (" << needed << " > " << box.y << ")";
        else if (t->best_fit() && size < kMinReadableSize) why << "best fit shrank it to " << size;
        if (!why.str().empty())
            misfits.push_back(context + " " + t->object().path() + ": \"" + t->text() + "\" " + why.str());
    }
}

TEST(TextFit, EveryShownTextFitsItsBoxInEveryLanguage) {
    eng::Log::get().set_echo(false);
    const std::pair<int, const char*> languages[] = {{1, "en"}, {2, "jp"}, {3, "zh-Hans"}, {4, "zh-Hant"}};
    std::vector<std::string> misfits;
    for (auto [language, code] : languages) {
        const fs::path dir = fs::temp_directory_path() / ("museum-fit-" + std::string(code) + "-" + std::to_string(getpid()));
        fs::remove_all(dir);
        fs::create_directories(dir);
        // A player past the prologue, with the language chosen.
        std::ofstream(dir / frame::SaveData::kFileName)
            << R"({"Flg":true,"My_Language":)" << language << R"(,"My_Get_Bijyutu":0,"My_Lv":0,"My_Coin":500})";
        eng::HeadlessOptions o;
        o.assets_dir = MUSEUM_ASSETS_DIR;
        o.data_dir = dir;
        eng::Headless h(std::move(o));
        eng::Engine& engine = h.engine();
        app::register_game(engine);
        ASSERT_TRUE(engine.start(app::first_scene()));
        h.run_seconds(8);
        for (const frame::SceneEntry& scene : frame::kScenes) {
            if (scene.number == frame::kSceneLoding) continue;  // reloads and leaves at once
            frame::Data_Manager::ScreenChange(engine, scene.number);
            h.run_seconds(3);
            EXPECT_EQ(engine.world().active_scene(), scene.name) << code;
            check_texts(engine, std::string(code) + " " + scene.name, misfits);
        }
        fs::remove_all(dir);
    }
    for (const std::string& m : misfits) ADD_FAILURE() << m;
}

}  // namespace
