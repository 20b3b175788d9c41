#include "app/runner.hpp"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>

#include "app/game.hpp"
#include "engine/backends/headless/headless.hpp"
#include "engine/core/graphic.hpp"
#include "engine/ui/frame_builder.hpp"
#include "engine/ui/input_field.hpp"
#include "engine/util/codec.hpp"
#include "engine/util/log.hpp"

#ifdef MUSEUM_WITH_SDL
#include <SDL.h>

#include "engine/backends/sdl/sdl.hpp"
#include "engine/render/render.hpp"
#endif

namespace app {

bool parse_script(const std::string& text, std::vector<ScriptStep>& out, std::string& error) {
    std::istringstream in(text);
    std::string line;
    int number = 0;
    while (std::getline(in, line)) {
        ++number;
        const std::string t = eng::trim(line);
        if (t.empty() || t[0] == '#') continue;
        std::istringstream words(t);
        std::string at_text;
        ScriptStep step;
        words >> at_text >> step.action;
        auto at = eng::parse_double(at_text);
        if (!at || !std::isfinite(*at) || *at < 0 || *at > kMaxRunSeconds || step.action.empty()) {
            error = "script line " + std::to_string(number) + ": expected '<seconds> <action> ...' with seconds from 0 to " +
                    eng::format_double(kMaxRunSeconds);
            return false;
        }
        step.at = *at;
        if (step.action == "type") {
            // type NAME TEXT: the text is the rest of the line as written.
            std::string name, rest;
            words >> name;
            std::getline(words, rest);
            if (!rest.empty() && rest.front() == ' ') rest.erase(0, 1);
            if (!name.empty()) step.args = {name, rest};
        } else {
            for (std::string w; words >> w;) step.args.push_back(w);
        }
        const auto& a = step.action;
        const std::size_t n = step.args.size();
        const bool ok = (a == "tap" && (n == 1 || n == 2)) || (a == "drag" && n == 4) ||
                        (a == "pinch" && n == 4) || (a == "type" && n == 2 && !step.args[1].empty()) ||
                        (a == "key" && n == 1 && step.args[0] == "escape") ||
                        ((a == "pause" || a == "resume" || a == "quit") && n == 0);
        if (!ok) {
            error = "script line " + std::to_string(number) + ": bad step '" + t + "'";
            return false;
        }
        out.push_back(std::move(step));
    }
    return true;
}

std::string dump_tree(eng::Engine& engine) {
    std::ostringstream out;
    out << "scene " << engine.world().active_scene() << "\n";
    for (eng::Object* o : engine.world().all_objects(true)) {
        const eng::Vec3 p = o->world_position();
        out << o->path() << "\tlabel=" << o->label() << "\tactive=" << (o->active_in_hierarchy() ? 1 : 0)
            << "\tpos=" << eng::format_float(p.x) << "," << eng::format_float(p.y) << "," << eng::format_float(p.z);
        if (auto* t = o->get<eng::TextGraphic>()) {
            // Line breaks and tabs in the text become spaces, so they cannot split the object's
            // line or add a field to it.
            std::string shown = t->text();
            for (char& c : shown)
                if (c == '\n' || c == '\t') c = ' ';
            out << "\ttext=" << shown;
        }
        out << "\n";
    }
    return out.str();
}

namespace {

bool write_file(const std::string& path, const std::string& text) {
    std::ofstream f(path, std::ios::binary);
    f << text;
    return static_cast<bool>(f);
}

void run_step(eng::Headless& h, const ScriptStep& s) {
    auto num = [&](std::size_t i) { return eng::parse_float(s.args[i]).value_or(0); };
    // Script points are read off a screenshot: origin top left, y down; the
    // input counts y up from the bottom.
    const float height = h.engine().input().screen_size().y;
    auto point = [&](std::size_t i) { return eng::Vec2{num(i), height - num(i + 1)}; };
    if (s.action == "tap") {
        if (s.args.size() == 2) {
            h.tap(point(0));
        } else if (!h.tap(s.args[0])) {
            eng::log_warning("script: nothing named " + s.args[0] + " can be tapped");
        }
    } else if (s.action == "type") {
        eng::Object* o = h.engine().world().find(s.args[0]);
        auto* field = o ? o->get<eng::InputField>() : nullptr;
        if (!field || !o->active_in_hierarchy()) {
            eng::log_warning("script: no shown input field named " + s.args[0]);
            return;
        }
        // As a player would: focus the field, type, leave it.
        field->focus();
        field->insert(s.args[1]);
        field->end_edit();
    } else if (s.action == "drag") {
        h.drag(point(0), point(2));
    } else if (s.action == "pinch") {
        h.pinch(point(0), num(2), num(3));
    } else if (s.action == "key") {
        h.key(eng::Key::Back);
    } else if (s.action == "pause") {
        h.engine().set_background(true);
    } else if (s.action == "resume") {
        h.engine().set_background(false);
    } else if (s.action == "quit") {
        h.engine().request_quit();
    }
}

}  // namespace

int run_headless(const Options& opt) {
    std::string error;
    auto config = load_config(opt, error);
    if (!config) {
        std::fprintf(stderr, "museum: %s\n", error.c_str());
        return 2;
    }
    std::vector<ScriptStep> script;
    if (!opt.script.empty()) {
        std::ifstream f(opt.script, std::ios::binary);
        if (!f) {
            std::fprintf(stderr, "museum: cannot read the script %s\n", opt.script.c_str());
            return 2;
        }
        std::string text((std::istreambuf_iterator<char>(f)), std::istreambuf_iterator<char>());
        if (!parse_script(text, script, error)) {
            std::fprintf(stderr, "museum: %s\n", error.c_str());
            return 2;
        }
    }
    eng::HeadlessOptions ho;
    // The folders and the time offset must be read before config is moved into ho.config below.
    ho.assets_dir = assets_dir(*config);
    ho.data_dir = data_dir(opt, *config);
    ho.start_local_time = opt.clock;
    ho.tz_offset_minutes = config->get_int("device.tz_offset_minutes", 0);
    // Headless runs talk to real servers only when the settings name them.
    ho.transport = eng::make_curl_transport();
    ho.settle_network = true;
    ho.config = std::move(*config);
    eng::Headless h(std::move(ho));
    eng::Engine& engine = h.engine();
#ifdef MUSEUM_WITH_SDL
    // Shares capture the frame as a headless screenshot draws it.
    engine.set_screen_capture(std::make_unique<eng::FrameCapture>(engine));
#endif
    register_game(engine);
    if (!engine.start(first_scene())) return 1;

    double limit = opt.seconds >= 0 ? opt.seconds : -1;
    // --frames wins when --seconds is given too.
    if (opt.frames >= 0) limit = static_cast<double>(opt.frames) * eng::Headless::kFrame;
    if (limit < 0) {
        // With neither flag, the run lasts at least 10 seconds and one second past the latest
        // step: steps at 3 and 14.5 give max(10, 4, 15.5) = 15.5.
        limit = 10.0;
        for (auto& s : script) limit = std::max(limit, s.at + 1.0);
    }
    // Adding 0.5 rounds to the nearest frame, since the cast drops the fraction: 90 frames that
    // come out of the division as 89.9999 still give 90.
    const long total = static_cast<long>(limit / eng::Headless::kFrame + 0.5);
    std::size_t next = 0;
    for (long f = 0; f < total && !engine.finished(); ++f) {
        // Steps due by now run before the frame is stepped, and 1e-9 absorbs rounding so a step
        // timed exactly on a frame is not one frame late. Only the next step is looked at, so with
        // steps at 5 and then 2 in the file, the second waits until 5.
        const double now = static_cast<double>(f) * eng::Headless::kFrame;
        while (next < script.size() && script[next].at <= now + 1e-9 && !engine.finished()) run_step(h, script[next++]);
        if (!engine.finished()) h.step();
    }
    // Taken before the shutdown below, so a run that reaches its limit shows the scene as the last
    // frame left it; the file is written afterwards.
    const std::string tree = dump_tree(engine);
    // Stays true in a build without SDL, where asking for a screenshot only warns and leaves the
    // exit code alone.
    bool shot_ok = true;
    if (!opt.screenshot.empty()) {
#ifdef MUSEUM_WITH_SDL
        shot_ok = eng::screenshot(eng::build_frame(engine), opt.screenshot);
#else
        eng::log_warning("This build cannot take screenshots");
#endif
    }
    if (!engine.finished()) {
        engine.request_quit();
        engine.finish_now();
    }
    if (!opt.dump_tree.empty() && !write_file(opt.dump_tree, tree)) {
        std::fprintf(stderr, "museum: couldn't write %s\n", opt.dump_tree.c_str());
        return 1;
    }
    if (!shot_ok) {
        std::fprintf(stderr, "museum: couldn't write %s\n", opt.screenshot.c_str());
        return 1;
    }
    return 0;
}

int run_window(const Options& opt) {
#ifndef MUSEUM_WITH_SDL
    eng::log_warning("This build has no window; running headless");
    Options o = opt;
    o.headless = true;
    return run_headless(o);
#else
    std::string error;
    auto config = load_config(opt, error);
    if (!config) {
        std::fprintf(stderr, "museum: %s\n", error.c_str());
        return 2;
    }
    // With no display SDL may quietly fall back to drawing nowhere; say so instead.
    const char* video = std::getenv("SDL_VIDEODRIVER");
    const bool offscreen = video && (std::string(video) == "offscreen" || std::string(video) == "dummy");
    if (!offscreen && !std::getenv("DISPLAY") && !std::getenv("WAYLAND_DISPLAY")) {
        std::fprintf(stderr, "museum: no display to open a window on (DISPLAY is not set); use --headless\n");
        return 2;
    }
    // The window runs on the real clock and real input.
    if (!opt.clock.empty() || !opt.script.empty() || !opt.dump_tree.empty())
        eng::log_warning("--clock, --script and --dump-tree apply to --headless runs only");
    int rc = 0;
    {
        eng::EngineOptions eo;
        eo.assets_dir = assets_dir(*config);
        eo.data_dir = data_dir(opt, *config);
        eo.transport = eng::make_curl_transport();
        eo.headless = false;
        eo.config = std::move(*config);
        eng::Engine engine(std::move(eo));
        eng::SdlAppOptions ao;
        ao.max_frames = opt.frames;
        ao.max_seconds = opt.seconds;
        ao.build_frame = [](eng::Engine& e, eng::DrawList& list) { eng::build_frame_into(e, list); };
        eng::SdlApp app(engine, std::move(ao));  // the engine outlives the app
        if (!app.ok()) {
            std::fprintf(stderr, "museum: %s\n", app.error().c_str());
            rc = 1;
        } else {
            register_game(engine);
            if (!engine.start(first_scene())) {
                rc = 1;
            } else {
                app.run();
                if (!opt.screenshot.empty() && !app.save_screenshot(opt.screenshot)) {
                    std::fprintf(stderr, "museum: couldn't write %s\n", opt.screenshot.c_str());
                    rc = 1;
                }
            }
            if (!engine.finished()) {
                engine.request_quit();
                engine.finish_now();
            }
        }
    }
    SDL_Quit();  // after the engine, whose sound output still used SDL
    return rc;
#endif
}

}  // namespace app
