// Every text the player reads fits its box, in every language the game
// speaks: each scene is entered with each language and every text shown is
// checked against its rect, laid out with the window's font. Its lines break
// where Japanese and Chinese allow (text_layout.hpp), checked line by line
// on the layout as drawn.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "antiaddiction/common_config.hpp"
#include "antiaddiction/limit_tip_dialog.hpp"
#include "app/game.hpp"
#include "engine/util/codec.hpp"
#include "engine/util/json.hpp"
#include "engine/backends/headless/headless.hpp"
#include "engine/ui/rect_transform.hpp"
#include "engine/ui/text.hpp"
#include "engine/util/log.hpp"
#include "frame/frame.hpp"
#include "game_test.hpp"
#include "frame/message_manager.hpp"
#include "frame/message_window.hpp"
#include "returning_player_fixture.hpp"

namespace {

namespace fs = std::filesystem;

// Below this a best-fitted text is too small to read on a phone held upright.
constexpr float kMinReadableSize = 14;
// Slack for rounding at the box's edges, in canvas units.
constexpr float kSlack = 1;

// What is wrong with a layout's line breaks, or "": a line that starts with
// a closing mark or ends with an opening mark, or an ellipsis or long dash
// split over two lines.
// A break at a space may start a line with anything ("...Oh").
std::string break_fault(const eng::TextLayout& layout) {
    std::vector<std::u32string> lines(1);
    std::vector<bool> after_space(1, false);
    for (std::size_t i = 0; i < layout.chars.size(); ++i) {
        const eng::LaidChar& c = layout.chars[i];
        if (i > 0 && c.baseline != layout.chars[i - 1].baseline) {
            lines.emplace_back();
            after_space.push_back(layout.chars[i - 1].cp == ' ');
        }
        if (c.visible) lines.back() += c.cp;
    }
    for (std::size_t l = 0; l < lines.size(); ++l) {
        const std::u32string& line = lines[l];
        if (line.empty()) continue;
        auto show = [&] {
            std::string utf8;
            for (char32_t cp : line) utf8 += eng::code_point_to_utf8(cp);
            return " in line " + std::to_string(l + 1) + " \"" + utf8 + "\"";
        };
        if (l > 0 && !after_space[l] && eng::is_closing_mark(line.front())) return "starts with a closing mark" + show();
        if (l + 1 < lines.size() && eng::is_opening_mark(line.back())) return "ends with an opening mark" + show();
        if (l + 1 < lines.size() && !lines[l + 1].empty() && line.back() == lines[l + 1].front() &&
            (line.back() == U'…' || line.back() == U'—'))
            return "splits a doubled mark" + show();
    }
    return "";
}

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
        // A message window lets one closing mark hang into its margin.
        const float hang = t->hang_closing() ? size : 0;
        if (layout.size.x > box.x + hang + kSlack) why << "wider than its box (" << layout.size.x << " > " << box.x << ")";
        else if (needed > box.y + kSlack) why << "taller than its box (" << needed << " > " << box.y << ")";
        else if (t->best_fit() && size < kMinReadableSize) why << "best fit shrank it to " << size;
        else if (t->wrap()) why << break_fault(layout);
        if (!why.str().empty())
            misfits.push_back(context + " " + t->object().path() + ": \"" + t->text() + "\" " + why.str());
    }
}

class TextFit : public test_support::GameTest {
protected:
    TextFit() : GameTest("text-fit") {}
};

TEST_F(TextFit, EveryShownTextFitsItsBoxInEveryLanguage) {
    std::vector<std::string> misfits;
    for (auto [language, code] : apptest::kLanguages) {
        apptest::ReturningPlayer game("fit", language);
        ASSERT_TRUE(game.started());
        eng::Headless& h = game.headless();
        eng::Engine& engine = game.engine();
        for (const frame::SceneEntry& scene : frame::kScenes) {
            if (scene.number == frame::kSceneLoding) continue;  // reloads and leaves at once
            frame::Data_Manager::ScreenChange(engine, scene.number);
            h.run_seconds(3);
            EXPECT_EQ(engine.world().active_scene(), scene.name) << code;
            check_texts(engine, std::string(code) + " " + scene.name, misfits);
        }
    }
    for (const std::string& m : misfits) ADD_FAILURE() << m;
}

// Every text of the four language tables, in the three boxes long texts are
// shown in (the story's line box, the tutorial card, a message window),
// breaks only where it may.
TEST_F(TextFit, EveryTableTextBreaksWhereItMay) {
    eng::Headless h(game_options());
    eng::Engine& engine = h.engine();
    engine.world().register_scene("Boxes", -1, [](eng::Engine& e) {
        eng::Object& canvas = *frame::build_canvas(e);
        auto box = [&](const char* name, eng::Vec2 size, float font, float spacing, bool fit) {
            eng::Object* o = canvas.create_child(name);
            o->add<eng::RectTransform>()->set_size(size);
            auto* t = o->add<eng::Text>();
            t->set_font_size(font);
            t->set_line_spacing(spacing);
            if (fit) t->set_best_fit(true, 18, font);
        };
        // As the story scene and the tutorial card build them.
        box("Serifu", {560, 170}, 30, 1.1f, false);
        box("Tutorial", {380, 200}, 30, 1, true);
        e.world().create("Message_Manager")->add<frame::Message_Manager>();
    });
    ASSERT_TRUE(engine.start("Boxes"));
    h.step();
    eng::Object* canvas = engine.world().find_by_label(frame::kCanvasLabel);
    frame::MessageWindow* windows = frame::Message_Manager::find(engine.world());
    ASSERT_TRUE(canvas && windows);
    std::vector<std::string> faults;
    for (const char* code : {"en", "jp", "zh-Hans", "zh-Hant"}) {
        std::ifstream in(fs::path(MUSEUM_ASSETS_DIR) / "Language_Text" / ("localizedText_" + std::string(code) + ".json"));
        std::stringstream body;
        body << in.rdbuf();
        const auto table = eng::parse_json(body.str());
        ASSERT_TRUE(table && table->contains("items")) << code;
        for (const auto& item : (*table)["items"]) {
            const std::string key = item.value("key", ""), value = item.value("value", "");
            std::vector<const eng::Text*> shown;
            for (const char* name : {"Serifu", "Tutorial"}) {
                auto* t = canvas->find_child(name)->get<eng::Text>();
                t->set_text(value);
                shown.push_back(t);
            }
            eng::Object* window = windows->MassageWindow_Put("", value, 0, nullptr, 0, {"OK"});
            shown.push_back(window->find_child("Massage/Text")->get<eng::Text>());
            for (const eng::Text* t : shown)
                if (std::string why = break_fault(t->layout()); !why.empty())
                    faults.push_back(std::string(code) + " " + key + " in " + t->object().name() + ": " + why);
            window->destroy();
        }
        h.step();
    }
    for (const std::string& f : faults) ADD_FAILURE() << f;
}

// The anti-addiction kit's notices, whose texts are fixed, break by the
// same rules in the notice the kit shows them in.
TEST_F(TextFit, TheKitsNoticesBreakWhereTheyMay) {
    apptest::ReturningPlayer game("kit-breaks", 3);
    ASSERT_TRUE(game.started());
    eng::Engine& engine = game.engine();
    const vxaddiction::CommonConfig kit;
    std::vector<std::string> faults;
    for (const std::string* message :
         {&kit.mentionMessage, &kit.unidentifyMessage, &kit.strictLoginMessage, &kit.denyLoginMessage,
          &kit.strictRemainMessage, &kit.strictLimitMessage, &kit.payLimitUnidentify, &kit.payLimitDay8,
          &kit.payLimitDay15, &kit.payLimitDay17, &kit.payLimitMonth15, &kit.payLimitMonth17}) {
        vxaddiction::LimitTipDialog::showLimitTipDialog(
            engine, vxaddiction::LimitTipDialog::e_DialogType::TIME_LIMIT, 1, kit.mentionTitle, *message,
            std::make_shared<vxaddiction::LimitTipDialog::OnLimitDialogListener>(nullptr, nullptr));
        game.headless().run_seconds(0.5f);
        check_texts(engine, "kit notice", faults);
        vxaddiction::LimitTipDialog::forceClose(engine);
        game.headless().run_seconds(0.5f);
    }
    for (const std::string& f : faults) ADD_FAILURE() << f;
}

}  // namespace
