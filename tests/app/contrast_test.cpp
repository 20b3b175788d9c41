// Every text the player reads stands out from what is drawn behind it: at
// least 4.5:1, big bold button labels too, in every scene and language, with
// the windows and panels a player opens there.
//
// Measured on the headless frame: the frame is drawn once with every text
// left out; each shown label's colour is compared with those pixels under
// its characters, and the contrast that 90 % of them reach (the worst 10 %
// cut off) must pass. A label that fails is measured again on a frame drawn
// with only that label hidden, so a label over another text is judged
// against it. A label counts when it is active and fully opaque (a fade or
// the typewriter not yet at 1 is skipped), and not when something else is
// drawn over most of it (a dimmed screen under a window).
#include <gtest/gtest.h>

#ifdef MUSEUM_WITH_SDL
#include <SDL.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <sstream>

#include "antiaddiction/common_config.hpp"
#include "antiaddiction/limit_tip_dialog.hpp"
#include "antiaddiction/real_name_dialog.hpp"
#include "app/game.hpp"
#include "device/alert_box.hpp"
#include "engine/backends/headless/headless.hpp"
#include "engine/render/font_set.hpp"
#include "engine/render/renderer.hpp"
#include "engine/render/screenshot.hpp"
#include "engine/render/ttf_font_metrics.hpp"
#include "engine/ui/button.hpp"
#include "engine/ui/canvas.hpp"
#include "engine/ui/frame_builder.hpp"
#include "engine/ui/text.hpp"
#include "engine/ui/ui_layout.hpp"
#include "engine/util/log.hpp"
#include "frame/frame.hpp"
#include "frame/message_manager.hpp"
#include "frame/message_window.hpp"
#include "frame/window_list.hpp"
#include "museum/moyougae.hpp"
#include "restoration/daikin_siharai_manager.hpp"
#include "returning_player_fixture.hpp"
#include "screen_tap.hpp"
#include "shell/title_scene.hpp"

namespace {

namespace fs = std::filesystem;

constexpr double kNeeded = 4.5;
// Share of a label's box another item may cover before the label counts as hidden under it.
constexpr float kCoveredShare = 0.5f;

double linear(double c) { return c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4); }
double luminance(double r, double g, double b) { return 0.2126 * linear(r) + 0.7152 * linear(g) + 0.0722 * linear(b); }
double ratio(double a, double b) { return (std::max(a, b) + 0.05) / (std::min(a, b) + 0.05); }

// Draws lists on one software surface of the screen's size, keeping the
// rasterised pictures between frames.
class FrameReader {
public:
    FrameReader(int w, int h) : m_w(w), m_h(h) {
        m_surface = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ABGR8888);
        m_sdl = m_surface ? SDL_CreateSoftwareRenderer(m_surface) : nullptr;
        if (m_sdl) m_renderer = std::make_unique<eng::Renderer>(m_sdl, eng::shared_font_set());
    }
    ~FrameReader() {
        m_renderer.reset();
        if (m_sdl) SDL_DestroyRenderer(m_sdl);
        if (m_surface) SDL_FreeSurface(m_surface);
    }
    bool ok() const { return m_renderer != nullptr; }
    // Luminance of every pixel, rows from the top.
    std::vector<double> draw(const eng::DrawList& list) {
        m_renderer->draw(list);
        SDL_RenderPresent(m_sdl);
        std::vector<double> out(static_cast<std::size_t>(m_w) * m_h);
        const auto* px = static_cast<const std::uint8_t*>(m_surface->pixels);
        for (int y = 0; y < m_h; ++y)
            for (int x = 0; x < m_w; ++x) {
                const std::uint8_t* p = px + y * m_surface->pitch + x * 4;
                out[static_cast<std::size_t>(y) * m_w + x] = luminance(p[0] / 255.0, p[1] / 255.0, p[2] / 255.0);
            }
        return out;
    }
    int width() const { return m_w; }
    int height() const { return m_h; }

private:
    int m_w, m_h;
    SDL_Surface* m_surface = nullptr;
    SDL_Renderer* m_sdl = nullptr;
    std::unique_ptr<eng::Renderer> m_renderer;
};

struct Box {
    int x0, y0, x1, y1;  // pixels, rows from the top, [x0, x1) × [y0, y1)
};

// A shown label's characters of one colour, on screen.
struct Shown {
    eng::Text* text;
    eng::Color color;
    std::vector<Box> boxes;
    eng::Rect bounds;  // screen, y up
};

std::vector<Shown> shown_labels(eng::Engine& engine, int screen_h) {
    std::vector<Shown> out;
    for (eng::Canvas* canvas : eng::canvases_in_order(engine))
        eng::walk_canvas(*canvas, [&](const eng::UiNode& n) {
            auto* t = n.object->get<eng::Text>();
            if (!t || !t->is_active_and_enabled() || t->text().empty() || n.group.alpha < 0.999f) return;
            const eng::TextLayout& layout = t->cached_layout();
            const auto& fx = t->char_effects();
            const eng::Affine2& m = n.place.to_screen;
            const eng::Vec2 s = m.axis_scale();
            std::map<std::uint32_t, Shown> by_colour;
            for (const eng::LaidChar& c : layout.chars) {
                if (!c.visible) continue;
                if (c.index < fx.size() && (fx[c.index].alpha < 0.999f || fx[c.index].tinted)) continue;
                if (c.style.color.a < 0.999f) continue;
                const eng::Vec2 centre = m.apply(c.box.center());
                eng::Rect r{centre.x - c.box.w * s.x / 2, centre.y - c.box.h * s.y / 2, c.box.w * s.x, c.box.h * s.y};
                if (n.clipped) r = eng::intersect(r, n.clip);
                if (r.w < 1 || r.h < 1) continue;
                const eng::Color col = c.style.color;
                const std::uint32_t key = (static_cast<std::uint32_t>(col.r * 255) << 16) |
                                          (static_cast<std::uint32_t>(col.g * 255) << 8) |
                                          static_cast<std::uint32_t>(col.b * 255);
                Shown& sh = by_colour.try_emplace(key, Shown{t, col, {}, r}).first->second;
                sh.boxes.push_back({static_cast<int>(r.x), static_cast<int>(screen_h - (r.y + r.h)),
                                    static_cast<int>(r.x + r.w), static_cast<int>(screen_h - r.y)});
                const float x0 = std::min(sh.bounds.x, r.x), y0 = std::min(sh.bounds.y, r.y);
                const float x1 = std::max(sh.bounds.x + sh.bounds.w, r.x + r.w);
                const float y1 = std::max(sh.bounds.y + sh.bounds.h, r.y + r.h);
                sh.bounds = {x0, y0, x1 - x0, y1 - y0};
            }
            for (auto& [key, sh] : by_colour) out.push_back(std::move(sh));
        });
    return out;
}

// The contrast 90 % of the label's pixels reach against `behind`.
double measured(const Shown& s, const std::vector<double>& behind, int w, int h) {
    std::vector<double> ratios;
    const double text = luminance(s.color.r, s.color.g, s.color.b);
    for (const Box& b : s.boxes)
        for (int y = std::max(0, b.y0); y < std::min(h, b.y1); ++y)
            for (int x = std::max(0, b.x0); x < std::min(w, b.x1); ++x)
                ratios.push_back(ratio(text, behind[static_cast<std::size_t>(y) * w + x]));
    if (ratios.empty()) return 100;
    const std::size_t worst = ratios.size() / 10;
    std::nth_element(ratios.begin(), ratios.begin() + static_cast<std::ptrdiff_t>(worst), ratios.end());
    return ratios[worst];
}

// Whether a non-text item drawn after the label's glyphs covers most of it.
bool covered(const eng::DrawList& list, const Shown& s) {
    std::size_t first = list.items.size();
    for (std::size_t i = 0; i < list.items.size(); ++i) {
        const eng::DrawItem& it = list.items[i];
        if (it.kind == eng::DrawItem::Kind::Glyph && it.color.r == s.color.r && it.color.g == s.color.g &&
            it.color.b == s.color.b && it.center.x >= s.bounds.x && it.center.x <= s.bounds.x + s.bounds.w &&
            it.center.y >= s.bounds.y && it.center.y <= s.bounds.y + s.bounds.h) {
            first = i;
            break;
        }
    }
    const float area = s.bounds.w * s.bounds.h;
    for (std::size_t i = first + 1; i < list.items.size(); ++i) {
        const eng::DrawItem& it = list.items[i];
        if (it.kind == eng::DrawItem::Kind::Glyph || it.color.a < 0.05f) continue;
        const eng::Rect r{it.center.x - it.size.x / 2, it.center.y - it.size.y / 2, it.size.x, it.size.y};
        const eng::Rect o = eng::intersect(r, it.clipped ? eng::intersect(it.clip, s.bounds) : s.bounds);
        if (o.w > 0 && o.h > 0 && o.w * o.h >= kCoveredShare * area) return true;
    }
    return false;
}

class Contrast {
public:
    Contrast(eng::Engine& engine, FrameReader& reader) : m_engine(engine), m_reader(reader) {}

    void check(const std::string& where) {
        eng::DrawList list = eng::build_frame(m_engine);
        // MUSEUM_SCREENS_DIR=folder keeps a picture of every state measured, to look at.
        if (const char* keep = std::getenv("MUSEUM_SCREENS_DIR")) {
            std::string name = where;
            std::replace_if(name.begin(), name.end(), [](char c) { return c == ' ' || c == '\''; }, '_');
            eng::screenshot(list, fs::path(keep) / (name + ".png"));
        }
        eng::DrawList bare = list;
        std::erase_if(bare.items, [](const eng::DrawItem& i) { return i.kind == eng::DrawItem::Kind::Glyph; });
        const std::vector<double> behind = m_reader.draw(bare);
        for (const Shown& s : shown_labels(m_engine, m_reader.height())) {
            const double need = kNeeded;
            double got = measured(s, behind, m_reader.width(), m_reader.height());
            if (got >= need || covered(list, s)) continue;
            // Against the frame with only this label hidden (a label on another text).
            s.text->set_enabled(false);
            got = measured(s, m_reader.draw(eng::build_frame(m_engine)), m_reader.width(), m_reader.height());
            s.text->set_enabled(true);
            if (got >= need) continue;
            std::ostringstream why;
            why.precision(3);
            why << where << " " << s.text->object().path() << " \"" << s.text->text() << "\": " << got << ":1, needs "
                << need;
            faults.push_back(why.str());
        }
    }

    std::vector<std::string> faults;

private:
    eng::Engine& m_engine;
    FrameReader& m_reader;
};

// Opens a window as its scene's opener does, measures it, and closes it.
void with_window(eng::Headless& h, Contrast& contrast, const std::string& where, const std::string& text_key,
                 const std::vector<std::string>& buttons, int basyo = 0) {
    eng::Engine& engine = h.engine();
    frame::MessageScript script;
    frame::WindowList windows;
    eng::Object* opener = engine.world().create("Opener");
    ASSERT_TRUE(frame::open_window(script, windows, *opener, "", frame::GetLocalizedValue(text_key), buttons,
                                   basyo));
    h.step();
    contrast.check(where + " window " + text_key);
    frame::close_newest(windows);
    opener->destroy();
    h.step();
}

// The shown buttons of that name, as the player finds them.
std::vector<eng::Object*> shown_buttons(eng::Engine& engine, const std::string& name) {
    std::vector<eng::Object*> out;
    for (eng::Button* b : engine.world().find_components<eng::Button>())
        if (b->object().name() == name && b->object().active_in_hierarchy()) out.push_back(&b->object());
    return out;
}

// Taps the first shown button of that name, as the player does.
void click_named(eng::Headless& h, const std::string& name) {
    const auto found = shown_buttons(h.engine(), name);
    ASSERT_FALSE(found.empty()) << "no shown button " << name;
    ASSERT_TRUE(screen_tap::tap(h, found.front()));
}

// Taps each shown button of that name once (the panels' close buttons); one
// that an earlier tap put away is left.
void close_shown(eng::Headless& h, const std::string& name) {
    for (eng::Object* b : shown_buttons(h.engine(), name)) {
        const auto now = shown_buttons(h.engine(), name);
        if (std::find(now.begin(), now.end(), b) != now.end()) ASSERT_TRUE(screen_tap::tap(h, b));
    }
}

TEST(Contrast, EveryShownTextReadsAgainstWhatIsBehindIt) {
    eng::Log::get().set_echo(false);
    std::vector<std::string> faults;
    // The version check passes, so the title shows its Start; no tutorial stands over the museum.
    eng::Config config;
    config.set("server.settings_base", "https://settings.test/");
    const std::string tutorials_done =
        R"(,"T_Syuhuku":true,"T_Miss":true,"T_KyaMo":true,"T_CoinGet":true,"T_Moyougae":true)";
    for (auto [language, code] : apptest::kLanguages) {
        apptest::ReturningPlayer game("contrast", language, tutorials_done, config);
        ASSERT_TRUE(game.started());
        eng::Headless& h = game.headless();
        eng::Engine& engine = game.engine();
        h.fake_http()->answer("https://settings.test/52/Version.csv", {200, "1"});
        const eng::Vec2 screen = engine.input().screen_size();
        FrameReader reader(static_cast<int>(screen.x), static_cast<int>(screen.y));
        ASSERT_TRUE(reader.ok());
        Contrast contrast(engine, reader);
        for (const frame::SceneEntry& scene : frame::kScenes) {
            if (scene.number == frame::kSceneLoding) continue;
            frame::Data_Manager::ScreenChange(engine, scene.number);
            h.run_seconds(3);
            const std::string where = std::string(code) + " " + scene.name;
            if (scene.number != frame::kSceneTitle) contrast.check(where);
            if (scene.number == frame::kSceneTitle) {
                // The list of the developer's other games opens on every visit; the title is under it.
                contrast.check(where + " with the list");
                close_shown(h, "Btn_Close");
                h.run_seconds(1);
                contrast.check(where);
                // The title centres its windows' texts.
                const int centred = frame::MessageWindow::kAlignMiddleCenter;
                with_window(h, contrast, where, "VersionChkNg", {"Btn_Exit"}, centred);
                with_window(h, contrast, where, "Review_0", {"Btn_No", "Btn_Yes"}, centred);
                click_named(h, shell::title::kSettingsButton);
                h.run_seconds(1);
                contrast.check(where + " settings");
            } else if (scene.number == frame::kSceneMuseum) {
                with_window(h, contrast, where, "Ad_Bijyutukan", {"Btn_No", "Btn_Sityou"});
                with_window(h, contrast, where, "Syojinashi", {"Btn_Exit"});
                vxaddiction::CommonConfig kit;
                vxaddiction::LimitTipDialog::showLimitTipDialog(
                    engine, vxaddiction::LimitTipDialog::e_DialogType::REAL_NAME_REGISTER, 1, kit.mentionTitle2,
                    kit.unidentifyMessage,
                    std::make_shared<vxaddiction::LimitTipDialog::OnLimitDialogListener>(nullptr, nullptr));
                h.run_seconds(1);
                contrast.check(where + " kit notice");
                // Its confirm opens the real-name form.
                ASSERT_TRUE(screen_tap::tap(h, &vxaddiction::LimitTipDialog::current(engine)->bt_tip_confirm->object()));
                h.run_seconds(1);
                vxaddiction::RealNameDialog* form = vxaddiction::RealNameDialog::current(engine);
                ASSERT_TRUE(form);
                contrast.check(where + " kit form");
                form->dismiss(false);
                vxaddiction::LimitTipDialog::forceClose(engine);
                h.run_seconds(1);
                auto* shop = engine.world().find_component<museum::Moyougae_Manager>();
                ASSERT_TRUE(shop);
                click_named(h, "Btn_Moyougae");  // the menu's Decorate tab
                shop->Moyougae_Set();
                h.run_seconds(1);
                contrast.check(where + " shop");
                shop->show(1);
                h.run_seconds(1);
                contrast.check(where + " shop's frames");
                // The purchase window, as tapping an item for sale opens it.
                auto buy = engine.world().find_components<museum::Canvas_Buy>(true);
                ASSERT_FALSE(buy.empty());
                buy.front()->Syoki_set(3, 1, 750);
                h.run_seconds(1);
                contrast.check(where + " purchase");
                buy.front()->Btn_Exit();
                // The system's own alert, where a video could not be shown.
                device::AlertBox::open(engine, "网络错误", "暂时无法显示广告，请稍后重试");
                h.run_seconds(1);
                contrast.check(where + " alert");
                engine.world().find(device::AlertBox::kObjectName)->destroy();
                h.run_seconds(1);
            } else if (scene.number == frame::kSceneRestoration) {
                auto pay = engine.world().find_components<restoration::DaikinSiharai_Manager>(true);
                ASSERT_FALSE(pay.empty());
                // The room without the payment card a player who owes the next artwork meets first.
                pay.front()->Hihyouji_Set();
                h.run_seconds(1);
                contrast.check(where + " round");
                // The round's banners, each once its letters have settled.
                for (const char* banner : {"Start_Obj", "End_Obj", "Miss_Obj"}) {
                    eng::Object* b = engine.world().find_by_label(frame::kCanvasLabel)->find_child(banner);
                    ASSERT_TRUE(b) << banner;
                    const bool was = b->active_self();
                    b->set_active(true);
                    h.run_seconds(2);
                    contrast.check(where + " " + banner);
                    b->set_active(was);
                }
                with_window(h, contrast, where, "Ad_Reword", {"Btn_Yes", "Btn_No"});
                with_window(h, contrast, where, "Ad_2", {"Btn_No", "Btn_Yes"});
                with_window(h, contrast, where, "Money_nashi", {"Btn_Exit"});
                with_window(h, contrast, where, "Bijyutu_Get", {"Btn_Exit"});
                pay.front()->Hyouji_Set();
                h.run_seconds(1);
                contrast.check(where + " payment");
            }
        }
        faults.insert(faults.end(), contrast.faults.begin(), contrast.faults.end());
    }
    for (const std::string& f : faults) ADD_FAILURE() << f;
}

}  // namespace
#endif
