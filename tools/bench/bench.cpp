// What a frame costs as the world grows, and how fast the headless game runs.
// Every figure is printed with a ratio against its own baseline from the same
// run, so machines of any speed read alike: a linear frame shows about 10 at
// 10 000 objects against 1000, and about 10 at 100 000 against 10 000.
//
//   ./run bench            (or build the `bench` target and run it)
//   bench --quick          fewer repetitions, for a look
//   bench --growth         only the rows that grow the world (no game, no window)
//   bench --growth-row ROW N   one growth row at one size, in this process
//                          (ROW: bare idle updating tween ui kill floor2 floor4), for a profiler
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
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
#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>

#include <fstream>
#include <iterator>
#include <thread>

#include "engine/backends/sdl/sdl.hpp"
#include "engine/net/http.hpp"
#include "engine/render/raster_cache.hpp"
#include "engine/render/svg_raster.hpp"
#include "frame/data_manager.hpp"
#include "frame/fade_in_out.hpp"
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

struct FillInfo {
    Fill fill;
    const char* key;  // the row's name on the command line
    const char* name;
};
constexpr FillInfo kFills[] = {
    {Fill::Bare, "bare", "bare objects"},
    {Fill::IdleComponent, "idle", "one idle component each"},
    {Fill::UpdatingComponent, "updating", "one updating component each"},
    {Fill::Tween, "tween", "one endless tween each"},
    {Fill::UiImages, "ui", "UI images, frame built"},
};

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

// A window frame: the step and the draw list built, as the window does.
double frame_seconds(const std::filesystem::path& dir, Fill fill, int n) {
    auto h = engine_for_world(dir);
    populate(h->engine(), fill, n);
    h->step();
    eng::Engine& engine = h->engine();
    eng::DrawList list;  // kept from frame to frame, as the window keeps its lists
    return time_per_call([&] {
        h->step();
        eng::build_frame_into(engine, list);
        if (fill == Fill::UiImages && list.items.empty()) std::fprintf(stderr, "bench: nothing drawn\n");
    });
}

// Seconds to kill the tweens of `n` objects, one object at a time.
double kill_seconds(const std::filesystem::path& dir, int n) {
    std::vector<double> each;
    for (int r = 0; r < g_reps; ++r) {
        auto h = engine_for_world(dir);
        std::vector<eng::Object*> objects;
        for (int i = 0; i < n; ++i) {
            objects.push_back(h->engine().world().create("T"));
            eng::do_local_move_x(*objects.back(), 10, 1);
        }
        h->step();
        const auto t0 = Clock::now();
        for (eng::Object* o : objects) eng::kill_tweens(*o);
        each.push_back(seconds_since(t0));
    }
    return median(each);
}

// Reading `lines` cache lines of each of `n` objects in address order, and
// nothing else: what a row that reads that much of each object cannot go
// under on this machine, once the objects no longer fit its caches.
double floor_seconds(int n, int lines) {
    std::vector<unsigned char> memory(static_cast<std::size_t>(n) * 64 * static_cast<std::size_t>(lines), 1);
    volatile unsigned sink = 0;
    return time_per_call([&] {
        unsigned sum = 0;
        for (std::size_t i = 0; i < memory.size(); i += 64) sum += memory[i];
        sink = sink + sum;
    });
}

// One growth row at one size; negative for an unknown row.
double growth_row_seconds(const std::filesystem::path& dir, std::string_view row, int n) {
    if (row == "kill") return kill_seconds(dir, n);
    if (row == "floor2") return floor_seconds(n, 2);
    if (row == "floor4") return floor_seconds(n, 4);
    for (const FillInfo& f : kFills)
        if (row == f.key) return frame_seconds(dir, f.fill, n);
    return -1;
}

// What this program prints when run as `args`, or empty when it failed.
std::string run_self(const std::vector<std::string>& args, bool quiet) {
    std::string cmd = "'/proc/" + std::to_string(::getpid()) + "/exe'";
    for (const auto& a : args) cmd += " '" + a + "'";
    if (quiet) cmd += " 2>/dev/null";
    std::string out;
    if (FILE* p = ::popen(cmd.c_str(), "r")) {
        char buf[256];
        for (std::size_t got; (got = std::fread(buf, 1, sizeof buf, p)) > 0;) out.append(buf, got);
        if (::pclose(p) != 0) out.clear();
    }
    return out;
}

// Each size in child processes of its own: a row is judged on a fresh heap,
// not on how the rows before it left memory. Where a process lands in memory
// moves its figure by up to half again, so the middle of three counts.
double growth_row_in_child(std::string_view row, int n) {
    std::vector<std::string> args{"--growth-row", std::string(row), std::to_string(n)};
    if (g_reps < 5) args.emplace_back("--quick");
    std::vector<double> each;
    for (int child = 0; child < 3; ++child) {
        const std::string out = run_self(args, false);
        double s = 0;
        if (std::sscanf(out.c_str(), "%lf", &s) != 1) return -1;
        each.push_back(s);
    }
    return median(each);
}

// The rows that grow the world: 1000, 10000 and 100000 objects. From 10000
// to 100000 a row may cost at most 1.2 times linear (12x), which is what the
// largest row's ratio is against. `most_ns` is the largest row's own bound
// per object, `most_us` its bound for the whole frame (0: none). A floor row
// has no target of its own: `floor_note` says what it bounds instead.
void growth_rows(const std::string& name, std::string_view key, const std::string& what, const char* unit,
                 double scale, double most_ns = 0, double most_us = 0, const char* floor_note = nullptr) {
    const int sizes[] = {1000, 10000, 100000};
    double at[3] = {};
    for (int k = 0; k < 3; ++k) {
        const int n = sizes[k];
        const double s = at[k] = growth_row_in_child(key, n);
        const std::string label = name + " " + std::to_string(n) + " objects" + what;
        if (s < 0) {
            print({label, 0, "", 0, "", "failed to run"});
            continue;
        }
        Row r{label, s * scale, unit, 1.0, "1000 objects", "the baseline"};
        if (k == 1) {
            r.ratio = at[0] > 0 ? s / at[0] : 0;
            r.target = "linear: 10x";
        } else if (k == 2) {
            r.ratio = at[1] > 0 ? s / at[1] : 0;
            r.base = "10000 objects";
            r.target = floor_note ? floor_note : "at most 12x (1.2 x linear)";
            char more[96] = "";
            if (most_ns > 0)
                std::snprintf(more, sizeof more, ", at most %.0f ns/object (%.0f)", most_ns, s * 1e9 / n);
            else if (most_us > 0)
                std::snprintf(more, sizeof more, ", under %.0f us", most_us);
            r.target += more;
        }
        print(r);
    }
}

void per_frame() {
    for (const FillInfo& f : kFills)
        growth_rows("frame,", f.key, std::string(", ") + f.name, "us", 1e6, f.fill == Fill::UiImages ? 100 : 0,
                    f.fill == Fill::IdleComponent ? 16700 : 0);
    growth_rows("kill_tweens over", "kill", "", "ms", 1e3);
    // An updating component or a tween reads about two lines of its object
    // and itself; a kill reads four (the list, the object, its index slot,
    // the tween).
    growth_rows("memory floor,", "floor2", ", two lines each", "us", 1e6, 0, 0,
                "no target: the growth of two lines an object");
    growth_rows("memory floor,", "floor4", ", four lines each", "us", 1e6, 0, 0,
                "no target: the growth of four lines an object");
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

// Simulated seconds per wall-clock second over at least `seconds` of play
// and at least 2 s of wall time, driven by `poke`.
double speed(Game& g, double seconds, const std::function<void(double)>& poke) {
    long frames = 0;
    const auto t0 = Clock::now();
    double wall = 0;
    while (frames * eng::Headless::kFrame < seconds || wall < 2.0) {
        for (int i = 0; i < 600; ++i, ++frames) {
            poke(static_cast<double>(frames) * eng::Headless::kFrame);
            g.h->step();
        }
        wall = seconds_since(t0);
    }
    return static_cast<double>(frames) * eng::Headless::kFrame / wall;
}

void game_speed(const std::filesystem::path& dir) {
    const double seconds = g_reps >= 5 ? 120 : 30;
    double idle = 0;
    {
        Game g(dir);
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
        double last_tap = -1;
        // A tap on a shown visitor every half second: it pays, coins fly.
        const double s = speed(g, seconds, [&](double t) {
            if (t - last_tap < 0.5) return;
            last_tap = t;
            // Looked up at each tap: a room kept from the start of the run can be
            // gone by now (the run crashed on it).
            auto* houti = e.world().find_component<museum::Houti_Manager>();
            auto* cam = eng::Camera::main(e);
            if (!houti || !cam) return;
            const std::size_t count = houti->_kya_obj.size();
            for (std::size_t k = 0; k < count; ++k) {
                eng::Object* v = houti->_kya_obj[(next + k) % count].get();
                if (!v || !v->active_in_hierarchy()) continue;
                const eng::Vec2 at = cam->world_to_screen(v->world_position());
                g.h->press(at);
                g.h->step();
                g.h->release(at);
                next = static_cast<int>((next + k + 1) % count);
                break;
            }
        });
        print({"headless museum, full room, coins flying", s, "x real", s / idle, "empty room", "at least 10000x real"});
    }
    {
        Game g(dir);
        auto& sd = frame::SaveData::Instance();
        sd.T_Syuhuku = true;
        sd.T_Miss = true;
        sd.My_Get_Bijyutu = 1;
        sd.My_Lv = 0;
        g.enter(frame::kSceneRestoration);
        const double s = speed(g, std::min(seconds, 40.0), [](double) {});
        print({"headless restoration round", s, "x real", s / idle, "empty museum room", ""});
    }
}

#ifdef MUSEUM_WITH_SDL
double raster_seconds(const std::string& svg, int w, int h) {
    return time_per_call([&] {
        eng::Raster r;
        std::string error;
        eng::rasterise_svg_bytes(svg, w, h, r, error);
    });
}

std::string read_all(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Every shipped picture at its natural size against a plain SVG of the same
// pixel count, slowest first, and the totals: on one thread, then through the
// game's raster workers with an empty disk cache and with a full one.
void rasterise_all(const std::filesystem::path& dir) {
    auto h = engine_for_world(dir);
    std::vector<eng::PictureRef> pictures;
    const std::filesystem::path root = MUSEUM_ASSETS_DIR;
    for (auto& entry : std::filesystem::recursive_directory_iterator(root)) {
        if (!entry.is_regular_file() || entry.path().extension() != ".svg") continue;
        auto rel = std::filesystem::relative(entry.path(), root).replace_extension().generic_string();
        if (auto pic = h->engine().resources().try_picture(rel)) pictures.push_back(pic);
    }
    if (pictures.empty()) return;
    auto size_of = [](const eng::Picture& p) {
        return std::pair{std::max(1, static_cast<int>(p.width)), std::max(1, static_cast<int>(p.height))};
    };
    struct Each {
        std::string path;
        int w, h;
        double seconds, plain;
    };
    std::vector<Each> each;
    const int saved_reps = g_reps;
    g_reps = 1;
    double total = 0, plain_total = 0;
    for (const auto& pic : pictures) {
        const auto [w, hgt] = size_of(*pic);
        const std::string plain = "<svg xmlns='http://www.w3.org/2000/svg' width='" + std::to_string(w) + "' height='" +
                                  std::to_string(hgt) + "'><rect width='100%' height='100%' fill='#8a6'/></svg>";
        const auto t0 = Clock::now();
        eng::Raster r;
        std::string error;
        eng::rasterise_svg_bytes(read_all(pic->file), w, hgt, r, error);
        const double sec = seconds_since(t0);
        const double plain_sec = raster_seconds(plain, w, hgt);
        total += sec;
        plain_total += plain_sec;
        each.push_back({pic->path, w, hgt, sec, plain_sec});
    }
    g_reps = saved_reps;
    std::sort(each.begin(), each.end(), [](const Each& a, const Each& b) { return a.seconds > b.seconds; });
    std::printf("raster, each picture at its natural size (ms; x a plain SVG of the same pixels):\n");
    for (const Each& e : each)
        std::printf("  %-46s %4dx%-4d %9.2f ms %8.1fx\n", e.path.c_str(), e.w, e.h, e.seconds * 1e3,
                    e.seconds / e.plain);
    std::fflush(stdout);
    print({"rasterise all " + std::to_string(pictures.size()) + " pictures, one thread", total * 1e3, "ms",
           total / plain_total, "plain SVGs, same pixels", ""});

    // Through the workers, as the window does: a first start, then a second.
    const int threads = eng::RasterWorkers::machine_threads();
    const auto cache = dir / "rasters";
    std::filesystem::remove_all(cache);
    for (int start = 1; start <= 2; ++start) {
        eng::RasterWorkers workers(eng::RasterStore(cache), threads);
        const auto t0 = Clock::now();
        std::uint64_t id = 0;
        for (const auto& pic : pictures) {
            const auto [w, hgt] = size_of(*pic);
            workers.submit(++id, pic->file, w, hgt);
        }
        int rasterised = 0;
        std::size_t got = 0;
        while (got < pictures.size()) {
            for (auto& d : workers.take_done()) {
                ++got;
                if (!d.from_cache) ++rasterised;
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        const double sec = seconds_since(t0);
        print({std::string(start == 1 ? "first" : "second") + " start, all pictures, " + std::to_string(threads) +
                   " workers",
               sec * 1e3, "ms", 0, "",
               start == 1 ? "within 2000 ms" : "0 rasterised: " + std::to_string(rasterised) + " were"});
    }
    std::filesystem::remove_all(cache);
}

// ---- The window, in child processes of this program (so each has its own
// CPU time and memory), under Xvfb when there is no display.

long rss_kib() {
    std::ifstream in("/proc/self/status");
    for (std::string line; std::getline(in, line);)
        if (line.rfind("VmRSS:", 0) == 0) return std::stol(line.substr(6));
    return 0;
}

double cpu_seconds() {
    rusage u{};
    getrusage(RUSAGE_SELF, &u);
    return static_cast<double>(u.ru_utime.tv_sec + u.ru_stime.tv_sec) +
           static_cast<double>(u.ru_utime.tv_usec + u.ru_stime.tv_usec) * 1e-6;
}

constexpr double kIdleSeconds = 5;

// The bare loop: a 720 x 1280 window cleared and shown at the game's pacing.
int bare_child() {
    SDL_Init(SDL_INIT_VIDEO);
    SDL_Window* w = SDL_CreateWindow("bare", 0, 0, 720, 1280, 0);
    SDL_Renderer* r = SDL_CreateRenderer(w, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC);
    if (!r) r = SDL_CreateRenderer(w, -1, SDL_RENDERER_SOFTWARE);
    auto frame = [&] {
        const auto t0 = Clock::now();
        SDL_Event e;
        while (SDL_PollEvent(&e)) {
        }
        SDL_SetRenderDrawColor(r, 0, 0, 0, 255);
        SDL_RenderClear(r);
        SDL_RenderPresent(r);
        const double spent = seconds_since(t0);
        if (spent < 1.0 / 60) SDL_Delay(static_cast<Uint32>((1.0 / 60 - spent) * 1000.0));
    };
    for (int i = 0; i < 60; ++i) frame();
    const double c0 = cpu_seconds();
    const auto t0 = Clock::now();
    long frames = 0;
    while (seconds_since(t0) < kIdleSeconds) frame(), ++frames;
    const double wall = seconds_since(t0);
    std::printf("%f %ld %f 0\n", (cpu_seconds() - c0) / wall, rss_kib(), frames / wall);
    SDL_DestroyRenderer(r);
    SDL_DestroyWindow(w);
    SDL_Quit();
    return 0;
}

// The game in its window: boots to the title, enters `scene` (1 title, 2
// museum, 3 round) with a pinned record and no input, and idles there.
// Prints CPU seconds per second, resident KiB, frames a second, and the
// longest frame (ms) from the scene change until its curtain is gone.
int window_child(int scene, const std::filesystem::path& data) {
    double longest = 0;
    {
        eng::EngineOptions eo;
        eo.assets_dir = MUSEUM_ASSETS_DIR;
        eo.data_dir = data;
        eo.transport = std::make_unique<eng::FakeTransport>();
        eo.headless = false;
        eo.config.set("device.language", "English");
        eng::Engine engine(std::move(eo));
        eng::SdlAppOptions ao;
        ao.build_frame = [](eng::Engine& e, eng::DrawList& list) { eng::build_frame_into(e, list); };
        eng::SdlApp app(engine, std::move(ao));
        if (!app.ok()) {
            std::fprintf(stderr, "bench: %s\n", app.error().c_str());
            return 1;
        }
        app::register_game(engine);
        engine.start(app::first_scene());
        app.frame();
        auto& sd = frame::SaveData::Instance();
        sd.My_Get_Bijyutu = 1;  // the prologue seen: the boot goes to the title
        sd.T_Syuhuku = true;
        sd.T_Miss = true;
        sd.My_Lv = scene == frame::kSceneMuseum ? 9 : 0;
        auto timed = [&](auto&& until, double most) {
            const auto t0 = Clock::now();
            while (seconds_since(t0) < most) {
                const auto f0 = Clock::now();
                if (!app.frame()) break;
                longest = std::max(longest, seconds_since(f0));
                if (until()) break;
            }
        };
        auto settled = [&](const char* name) {
            return [&engine, name] {
                auto* fade = frame::FadeInOut::Instance(engine);
                return engine.world().active_scene() == name && fade && !fade->fading();
            };
        };
        if (scene == frame::kSceneTitle) {
            // The title's own entry, from the boot's logo.
            timed([] { return false; }, 0.5);
            longest = 0;
            timed(settled("Title"), 20);
        } else {
            timed(settled("Title"), 20);
            timed([] { return false; }, 0.5);
            longest = 0;
            frame::Data_Manager::ScreenChange(engine, scene);
            timed(settled(frame::scene_name(scene)), 20);
        }
        timed([] { return false; }, 1);  // the scene's first second
        const double c0 = cpu_seconds();
        const auto t0 = Clock::now();
        const long f0 = app.frames();
        while (seconds_since(t0) < kIdleSeconds && app.frame()) {
        }
        const double wall = seconds_since(t0);
        std::printf("%f %ld %f %f\n", (cpu_seconds() - c0) / wall, rss_kib(), (app.frames() - f0) / wall,
                    longest * 1e3);
        engine.request_quit();
        engine.finish_now();
    }
    SDL_Quit();
    return 0;
}

struct ChildFigures {
    double cpu = 0, fps = 0, longest_ms = 0;
    long rss_kib = 0;
    bool ok = false;
};

ChildFigures run_child(const std::vector<std::string>& args) {
    ChildFigures f;
    const std::string out = run_self(args, true);
    f.ok = std::sscanf(out.c_str(), "%lf %ld %lf %lf", &f.cpu, &f.rss_kib, &f.fps, &f.longest_ms) == 4;
    return f;
}

// Starts Xvfb on a free display for the children when there is no display.
struct OwnXvfb {
    pid_t pid = -1;
    bool start() {
        if (std::getenv("DISPLAY")) return true;
        int fds[2];
        if (::pipe(fds) != 0) return false;
        pid = ::fork();
        if (pid == 0) {
            ::dup2(fds[1], 3);
            ::execlp("Xvfb", "Xvfb", "-displayfd", "3", "-screen", "0", "720x1280x24", "-nolisten", "tcp",
                     static_cast<char*>(nullptr));
            ::_exit(127);
        }
        ::close(fds[1]);
        std::string number;
        char c;
        while (::read(fds[0], &c, 1) == 1 && c != '\n') number += c;
        ::close(fds[0]);
        if (number.empty()) return false;
        ::setenv("DISPLAY", (":" + number).c_str(), 1);
        return true;
    }
    ~OwnXvfb() {
        if (pid > 0) {
            ::kill(pid, SIGTERM);
            ::waitpid(pid, nullptr, 0);
        }
    }
};

void window_rows(const std::filesystem::path& dir) {
    OwnXvfb x;
    if (!x.start()) {
        print({"window rows", 0, "", 0, "", "skipped: no display and no Xvfb"});
        return;
    }
    ::setenv("SDL_AUDIODRIVER", "dummy", 1);
    const ChildFigures bare = run_child({"--bare-child"});
    if (!bare.ok) {
        print({"window rows", 0, "", 0, "", "skipped: no window could be opened"});
        return;
    }
    print({"bare SDL2 loop, CPU per second", bare.cpu, "CPU-s", 1.0, "bare loop",
           std::to_string(static_cast<int>(bare.fps)) + " fps, " + std::to_string(bare.rss_kib / 1024) + " MiB"});
    struct Scene {
        int number;
        const char* name;
        double cpu_target;
    };
    for (const Scene& sc : {Scene{frame::kSceneTitle, "title, idle", 1.5}, Scene{frame::kSceneMuseum, "museum, idle", 1.5},
                            Scene{frame::kSceneRestoration, "restoration round", 4}}) {
        const auto data = dir / ("window-" + std::to_string(sc.number));
        std::filesystem::remove_all(data);
        std::filesystem::create_directories(data);
        for (int start = 1; start <= 2; ++start) {
            const ChildFigures f = run_child({"--window-child", std::to_string(sc.number), data.string()});
            const std::string when = start == 1 ? ", empty raster cache" : ", full raster cache";
            if (!f.ok) {
                print({std::string("window, ") + sc.name + when, 0, "", 0, "", "failed to run"});
                continue;
            }
            print({std::string("window, ") + sc.name + ", longest entry frame" + when, f.longest_ms, "ms", 0, "",
                   "at most 50 ms"});
            if (start == 1) continue;
            char target[64];
            std::snprintf(target, sizeof target, "at most %.1fx (%.0f fps)", sc.cpu_target, f.fps);
            print({std::string("window, ") + sc.name + ", CPU per second", f.cpu, "CPU-s", f.cpu / bare.cpu,
                   "bare loop", target});
            print({std::string("window, ") + sc.name + ", resident memory", f.rss_kib / 1024.0, "MiB",
                   static_cast<double>(f.rss_kib) / static_cast<double>(bare.rss_kib), "bare loop", "at most 1.8x"});
        }
        std::filesystem::remove_all(data);
    }
}
#endif

}  // namespace

int main(int argc, char** argv) {
    eng::Log::get().set_echo(false);
#ifdef MUSEUM_WITH_SDL
    if (argc >= 2 && std::string(argv[1]) == "--bare-child") return bare_child();
    if (argc >= 4 && std::string(argv[1]) == "--window-child") return window_child(std::atoi(argv[2]), argv[3]);
#endif
    bool growth_only = false;
    for (int i = 1; i < argc; ++i) {
        if (std::string(argv[i]) == "--quick") g_reps = 3;
        if (std::string(argv[i]) == "--growth") growth_only = true;
    }
    const auto dir = scratch_dir();
    if (argc >= 4 && std::string(argv[1]) == "--growth-row") {
        const double s = growth_row_seconds(dir, argv[2], std::atoi(argv[3]));
        std::filesystem::remove_all(dir);
        if (s < 0) {
            std::fprintf(stderr, "bench: no growth row %s\n", argv[2]);
            return 2;
        }
        std::printf("%.9g\n", s);
        return 0;
    }
    std::printf("%-44s %12s %-6s %10s  %-25s %s\n", "figure", "value", "unit", "ratio", "baseline", "target");
    per_frame();
    if (growth_only) {
        std::filesystem::remove_all(dir);
        return 0;
    }
    game_speed(dir);
#ifdef MUSEUM_WITH_SDL
    rasterise_all(dir);
    window_rows(dir);
#endif
    std::filesystem::remove_all(dir);
    return 0;
}
