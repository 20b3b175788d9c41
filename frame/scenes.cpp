/*
 * Tells the engine's world how to build each scene: the first gets the root objects and a canvas,
 * the numbered ones a canvas plus whatever their screen builder adds. register_screen flags the
 * scene's slot in the per-engine ScreenBuilders, and register_frame reads those flags to give
 * unflagged slots a bare canvas. Both only hand over lambdas; objects appear when the world runs
 * them.
 */
#include "frame/scenes.hpp"

#include "engine/core/state_home.hpp"
#include "engine/ui/canvas.hpp"
#include "frame/audio_manager.hpp"
#include "frame/data_manager.hpp"
#include "frame/fade_in_out.hpp"
#include "frame/game_data.hpp"
#include "frame/kihon.hpp"
#include "frame/save_data.hpp"
#include "frame/web_data.hpp"

namespace frame {

namespace {

// Which numbered scenes have a real builder, per engine.
struct ScreenBuilders {
    explicit ScreenBuilders(eng::Engine&) {}
    std::array<bool, kScenes.size()> registered{};
};

// Gives kScenes.size() for a number outside the table, such as -1 for the first scene, so test the
// result before indexing with it.
std::size_t index_of(int number) {
    for (std::size_t i = 0; i < kScenes.size(); ++i)
        if (kScenes[i].number == number) return i;
    return kScenes.size();
}

}  // namespace

eng::Object* build_canvas(eng::Engine& engine) {
    eng::Object* canvas = engine.world().create(kCanvasLabel);
    canvas->set_label(kCanvasLabel);
    canvas->add<eng::Canvas>();
    return canvas;
}

void register_screen(eng::Engine& engine, int number, ScreenBuilder builder) {
    const std::size_t i = index_of(number);
    if (i == kScenes.size()) return;
    // The flag keeps a later register_frame from replacing this builder with the bare canvas. It
    // is set for an empty builder too.
    engine.service<ScreenBuilders>().registered[i] = true;
    engine.world().register_scene(kScenes[i].name, number, [builder = std::move(builder)](eng::Engine& e) {
        eng::Object* canvas = build_canvas(e);
        if (builder) builder(e, *canvas);
    });
}

void build_root_objects(eng::Engine& engine) {
    eng::World& world = engine.world();
    world.create("Data_Manager")->add<Data_Manager>();
    world.create("AudioManager")->add<AudioManager>();
    world.create("FadeInOut")->add<FadeInOut>();
}

void register_frame(eng::Engine& engine) {
    eng::World& world = engine.world();
    world.register_scene(kLogoScene, kLogoSceneNumber, [](eng::Engine& e) {
        build_root_objects(e);
        build_canvas(e);
    });
    const auto& registered = engine.service<ScreenBuilders>().registered;
    for (std::size_t i = 0; i < kScenes.size(); ++i)
        if (!registered[i]) world.register_scene(kScenes[i].name, kScenes[i].number, [](eng::Engine& e) { build_canvas(e); });
}

void reset_process_state() { eng::StateHome::reset_all(); }

}  // namespace frame
