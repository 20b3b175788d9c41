// What a frame costs as the world grows, and how fast the headless game runs.
// Every figure is printed with a ratio against its own baseline from the same
// run, so machines of any speed read alike: at 10× and 100× the objects a
// linear frame shows about 10 and 100.
//
//   ./run bench            (or build the `bench` target and run it)
//   bench --quick          fewer repetitions, for a look
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "app/game.hpp"
#include "engine/backends/headless/headless.hpp"
#include "engine/core/tween.hpp"
#include "engine/ui/camera.hpp"
#include "engine/ui/frame_builder.hpp"
#include "engine/ui/ui.hpp"
#include "engine/util/log.hpp"
#include "frame/save_data.hpp"
#include "frame/scene_table.hpp"
#include "museum/houti_manager.hpp"

#ifdef MUSEUM_WITH_SDL
#include <SDL.h>

#include "engine/render/svg_raster.hpp"
#endif

namespace {

using Clock = std::chrono::steady_clock;

// Repetitions per figure, an odd number so the median is a real middle value. game_speed also
// reads it, taking 5 or more as a full run.
int g_reps = 5;

double seconds_since(Clock::time_point t0) { return std::chrono::duration<double>(Clock::now() - t0).count(); }

// Takes its own copy to sort. The input must not be empty; with an even count the upper of the two
// middle values is returned.
double median(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

// Median over repetitions of the mean seconds per call of `fn`, called often
// enough per repetition to take a few milliseconds.
double time_per_call(const std::function<void()>& fn) {
    // The first call pays for one-time work such as filling caches, so it stays out of the timing.
    fn();  // warm
    int calls = 1;
    for (;;) {
        const auto t0 = Clock::now();
        for (int i = 0; i < calls; ++i) fn();
        // The batch doubles until it takes over 20 ms, so clock resolution hardly matters, or
        // until it reaches 65536 calls. A call of 1 ms gives batches of 1, 2, 4, 8 and 16, and
        // stops at 32.
        if (seconds_since(t0) > 0.02 || calls >= 1 << 16) break;
        calls *= 2;
    }
    std::vector<double> each;
    for (int r = 0; r < g_reps; ++r) {
        const auto t0 = Clock::now();
        for (int i = 0; i < calls; ++i) fn();
        each.push_back(seconds_since(t0) / calls);
    }
    return median(each);
}

std::filesystem::path scratch_dir() {
    // The process id keeps two runs at the same time apart; the removal below clears what an
    // earlier process with the same id may have left.
    auto dir = std::filesystem::temp_directory_path() / ("museum-bench-" + std::to_string(::getpid()));
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    return dir;
}

std::unique_ptr<eng::Headless> engine_for_world(const std::filesystem::path& dir) {
    eng::HeadlessOptions o;
    o.assets_dir = MUSEUM_ASSETS_DIR;
    o.data_dir = dir;
    o.fixed_font_metrics = true;
    auto h = std::make_unique<eng::Headless>(std::move(o));
    h->engine().input().set_screen_size({640, 1136});
    return h;
}

// Overrides nothing, so its figure shows what merely carrying a component costs.
class Idle : public eng::Component {};

class Spinner : public eng::Component {
protected:
    // Reads and writes the rotation on each update, so the figure covers a transform change as
    // well as the call.
    void on_update(const eng::FrameTime& t) override {
        auto r = object().local_rotation();
        r.z += 90 * t.delta;
        object().set_local_rotation(r);
    }
};

struct Row {
    std::string name;
    double value;
    const char* unit;
    double ratio;       // value / baseline (0: no ratio)
    std::string base;   // what the ratio is against
    std::string target;
};

void print(const Row& r) {
    // A ratio of 0 means there is no baseline, and the ratio columns are left out.
    if (r.ratio > 0)
        std::printf("%-44s %12.4f %-6s %9.2fx  vs %-22s %s\n", r.name.c_str(), r.value, r.unit, r.ratio,
                    r.base.c_str(), r.target.c_str());
    else
        std::printf("%-44s %12.4f %-6s %s\n", r.name.c_str(), r.value, r.unit, r.target.c_str());
    // Shows each row as soon as it is measured, even when the output goes to a pipe.
    std::fflush(stdout);
}

enum class Fill { Bare, IdleComponent, UpdatingComponent, Tween, UiImages };

const char* fill_name(Fill f) {
    switch (f) {
        case Fill::Bare: return "bare objects";
        case Fill::IdleComponent: return "one idle component each";
        case Fill::UpdatingComponent: return "one updating component each";
        case Fill::Tween: return "one endless tween each";
        case Fill::UiImages: return "UI images, frame built";
    }
    return "";
}

void populate(eng::Engine& engine, Fill fill, int n) {
    eng::World& w = engine.world();
    // Stays null except for UI images, so the other fills create objects without a parent.
    eng::Object* canvas = nullptr;
    if (fill == Fill::UiImages) {
        canvas = w.create("Canvas");
        canvas->add<eng::Canvas>();
    }
    for (int i = 0; i < n; ++i) {
        eng::Object* o = w.create("O" + std::to_string(i), canvas);
        switch (fill) {
            case Fill::Bare: break;
            case Fill::IdleComponent: o->add<Idle>(); break;
            case Fill::UpdatingComponent: o->add<Spinner>(); break;
            // Endless loops keep the number of running tweens constant however many frames the
            // timing takes; a finite tween would end midway and make later frames cheaper.
            case Fill::Tween: eng::do_local_move_x(*o, 100, 1)->set_loops(-1, eng::LoopType::Yoyo); break;
            case Fill::UiImages: {
                auto* rt = o->add<eng::RectTransform>();
                rt->set_size_delta({8, 8});
                // Lays the images out in rows of 600, one unit apart, so the 8 by 8 squares
                // overlap. For i = 1234 the remainder is 34 and the row 2, giving (-266, -498).
                rt->set_anchored_position({static_cast<float>(i % 600) - 300, static_cast<float>(i / 600 % 1000) - 500});
                o->add<eng::Image>()->set_color({0.9f, 0.6f, 0.3f, 1});
                break;
            }
        }
    }
}

double frame_seconds(const std::filesystem::path& dir, Fill fill, int n) {
    auto h = engine_for_world(dir);
    populate(h->engine(), fill, n);
    // One frame before timing, so the work of a first frame with n new objects is not counted.
    h->step();
    eng::Engine& engine = h->engine();
    if (fill == Fill::UiImages)
        return time_per_call([&] {
            h->step();
            auto list = eng::build_frame(engine);
            // Warns when the list is empty, since the figure would then describe a frame with no
            // drawing in it.
            if (list.items.empty()) std::fprintf(stderr, "bench: nothing drawn\n");
        });
    return time_per_call([&] { h->step(); });
}

void per_frame(const std::filesystem::path& dir) {
    const int sizes[] = {1000, 10000, 100000};
    for (Fill fill : {Fill::Bare, Fill::IdleComponent, Fill::UpdatingComponent, Fill::Tween, Fill::UiImages}) {
        double base = 0;
        for (int n : sizes) {
            const double s = frame_seconds(dir, fill, n);
            // Works because the smallest size comes first: the later sizes of the same fill divide
            // by this value. At 10000 objects a linear frame costs ten times the base.
            if (n == sizes[0]) base = s;
            std::string target;
            if (n != sizes[0]) target = "linear: " + std::to_string(n / sizes[0]) + "x";
            // 16.7 ms is one frame at 60 frames per second.
            if (n == 100000 && fill == Fill::IdleComponent) target += ", under 16.7 ms";
            print({"frame, " + std::to_string(n) + " objects, " + fill_name(fill), s * 1e6, "us",
                   n == sizes[0] ? 1.0 : s / base, "1000 objects", target});
        }
    }
}

void kill_tweens_over_all(const std::filesystem::path& dir) {
    const int sizes[] = {1000, 10000, 100000};
    double base = 0;
    for (int n : sizes) {
        std::vector<double> each;
        for (int r = 0; r < g_reps; ++r) {
            // Killing uses the tweens up, so each repetition needs a fresh world and time_per_call
            // can't be used here. Setup stays outside the timed part.
            auto h = engine_for_world(dir);
            std::vector<eng::Object*> objects;
            for (int i = 0; i < n; ++i) {
                objects.push_back(h->engine().world().create("T"));
                eng::do_local_move_x(*objects.back(), 10, 1);
            }
            h->step();
            const auto t0 = Clock::now();
            // One call per object, each with one tween. If a call searched through all tweens, the
            // total would grow with the square: 100 times the objects would show about 10000x, not
            // 100x.
            for (eng::Object* o : objects) eng::kill_tweens(*o);
            each.push_back(seconds_since(t0));
        }
        const double s = median(each);
        if (n == sizes[0]) base = s;
        print({"kill_tweens over " + std::to_string(n) + " objects", s * 1e3, "ms", n == sizes[0] ? 1.0 : s / base,
               "1000 objects", n == sizes[0] ? "" : "linear: " + std::to_string(n / sizes[0]) + "x"});
    }
}

// The whole game, headless, with its real scenes and texts.
struct Game {
    std::filesystem::path dir;
    std::unique_ptr<eng::Headless> h;
    explicit Game(const std::filesystem::path& root) : dir(root / "game") {
        // Starts from an empty data directory, so no save from an earlier Game carries over. The
        // instances share this path, so one must be gone before the next is built.
        std::filesystem::remove_all(dir);
        std::filesystem::create_directories(dir);
        eng::HeadlessOptions o;
        o.assets_dir = MUSEUM_ASSETS_DIR;
        o.data_dir = dir;
        o.config.set("device.language", "English");
        h = std::make_unique<eng::Headless>(std::move(o));
        app::register_game(h->engine());
        h->engine().start(app::first_scene());
        h->step();
    }
    ~Game() {
        // The engine goes first, so it no longer uses the directory when that is removed.
        h.reset();
        std::filesystem::remove_all(dir);
    }
    void enter(int scene) {
        h->engine().world().load_scene(scene);
        // Loading and the first frames of the scene run here, before speed() starts its clock.
        h->run_frames(3);
    }
};

// Simulated seconds per wall-clock second over `seconds` of play driven by `poke`.
double speed(Game& g, double seconds, const std::function<void(double)>& poke) {
    const long frames = static_cast<long>(seconds / eng::Headless::kFrame);
    const auto t0 = Clock::now();
    for (long f = 0; f < frames; ++f) {
        // Passes simulated time, not wall time, so the actions fall on the same frames on a fast
        // or slow machine.
        poke(static_cast<double>(f) * eng::Headless::kFrame);
        g.h->step();
    }
    // Above 1 means faster than real time: 120 simulated seconds in 0.05 s give 2400.
    return seconds / seconds_since(t0);
}

void game_speed(const std::filesystem::path& dir) {
    // Two simulated minutes in a full run, half a minute with --quick.
    const double seconds = g_reps >= 5 ? 120 : 30;
    double idle = 0;
    {
        Game g(dir);
        // Set after the Game is built and before enter(), so the value is in place when the scene
        // loads.
        frame::SaveData::Instance().My_Lv = -1;  // an empty room: the baseline
        g.enter(frame::kSceneMuseum);
        idle = speed(g, seconds, [](double) {});
        print({"headless museum, empty room", idle, "x real", 0, "", ""});
    }
    {
        Game g(dir);
        auto& sd = frame::SaveData::Instance();
        sd.My_Lv = 9;  // the largest room, filled at once
        sd.My_Coin = 1000;
        g.enter(frame::kSceneMuseum);
        eng::Engine& e = g.h->engine();
        int next = 0;
        // Starts below zero so the first tap can come at time 0.
        double last_tap = -1;
        // A tap on a shown visitor every half second: it pays, coins fly.
        const double s = speed(g, seconds, [&](double t) {
            auto* houti = e.world().find_component<museum::Houti_Manager>();
            auto* cam = eng::Camera::main(e);
            if (!houti || !cam || t - last_tap < 0.5) return;
            // Set even if no visitor turns out to be shown, so the search too runs at most once
            // per half second.
            last_tap = t;
            const std::size_t count = houti->_kya_obj.size();
            for (std::size_t k = 0; k < count; ++k) {
                // Goes round from the one after the last tapped. With count 5 and next 3 the order
                // is 3, 4, 0, 1, 2; a hit on 0 comes at k = 2 and sets next to 1. An empty list
                // skips the loop, so there is no division by zero.
                eng::Object* v = houti->_kya_obj[(next + k) % count].get();
                if (!v || !v->active_in_hierarchy()) continue;
                const eng::Vec2 at = cam->world_to_screen(v->world_position());
                g.h->press(at);
                // Press and release need a frame between them to be seen as two separate states.
                g.h->step();
                g.h->release(at);
                next = static_cast<int>((next + k + 1) % count);
                break;
            }
        });
        print({"headless museum, full room, coins flying", s, "x real", s / idle, "empty room", "at least 2000x real"});
    }
    {
        Game g(dir);
        auto& sd = frame::SaveData::Instance();
        sd.T_Syuhuku = true;
        sd.T_Miss = true;
        sd.My_Get_Bijyutu = 1;
        sd.My_Lv = 0;
        g.enter(frame::kSceneRestoration);
        // Capped at 40 simulated seconds in a full run; a quick run keeps its 30.
        const double s = speed(g, std::min(seconds, 40.0), [](double) {});
        print({"headless restoration round", s, "x real", s / idle, "empty museum room", ""});
    }
}

#ifdef MUSEUM_WITH_SDL
void rasterise_all(const std::filesystem::path& dir) {
    auto h = engine_for_world(dir);
    std::vector<eng::PictureRef> pictures;
    const std::filesystem::path root = MUSEUM_ASSETS_DIR;
    for (auto& entry : std::filesystem::recursive_directory_iterator(root)) {
        if (!entry.is_regular_file() || entry.path().extension() != ".svg") continue;
        // Resources are looked up by path relative to the root, without extension and with forward
        // slashes: ui/box.svg becomes ui/box.
        auto rel = std::filesystem::relative(entry.path(), root).replace_extension().generic_string();
        if (auto pic = h->engine().resources().try_picture(rel)) pictures.push_back(pic);
    }
    // Without pictures there is nothing to time, and front() below needs at least one.
    if (pictures.empty()) return;
    auto pass = [&] {
        for (const auto& pic : pictures) {
            std::string error;
            // Sizes are cut to whole pixels, with at least 1 so that a picture narrower than a
            // pixel still gets a surface.
            const int w = std::max(1, static_cast<int>(pic->width)), hgt = std::max(1, static_cast<int>(pic->height));
            if (SDL_Surface* s = eng::rasterise_svg(pic->file, w, hgt, error)) SDL_FreeSurface(s);
        }
    };
    std::vector<double> each;
    // A pass over all pictures is slow, so it is repeated less: 5 / 2 gives two passes, 3 / 2
    // gives one.
    for (int r = 0; r < std::max(1, g_reps / 2); ++r) {
        const auto t0 = Clock::now();
        pass();
        each.push_back(seconds_since(t0));
    }
    const double total = median(each);
    // The first picture at a fixed 64 by 64 is the unit, so the ratio tells how many such pictures
    // the whole set is worth.
    const double one = time_per_call([&] {
        std::string error;
        if (SDL_Surface* s = eng::rasterise_svg(pictures.front()->file, 64, 64, error)) SDL_FreeSurface(s);
    });
    print({"rasterise all " + std::to_string(pictures.size()) + " pictures", total * 1e3, "ms", total / one,
           "one picture at 64 px", ""});
}
#endif

}  // namespace

int main(int argc, char** argv) {
    for (int i = 1; i < argc; ++i)
        if (std::string(argv[i]) == "--quick") g_reps = 3;
    // Keeps log lines from mixing with the table.
    eng::Log::get().set_echo(false);
    const auto dir = scratch_dir();
    std::printf("%-44s %12s %-6s %10s  %-25s %s\n", "figure", "value", "unit", "ratio", "baseline", "target");
    per_frame(dir);
    kill_tweens_over_all(dir);
    game_speed(dir);
#ifdef MUSEUM_WITH_SDL
    rasterise_all(dir);
#endif
    // The engines above live inside the functions that made them, so none is left using the
    // directory here.
    std::filesystem::remove_all(dir);
    return 0;
}
