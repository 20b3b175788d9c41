#include "shell/shell.hpp"

#include "frame/localization_manager.hpp"
#include "frame/localization_manager_starter.hpp"
#include "frame/scenes.hpp"

namespace shell {

namespace {

void build_logo(eng::Engine& engine) {
    eng::World& world = engine.world();
    frame::build_root_objects(engine);
    world.create("LocalizationManager")->add<frame::LocalizationManager>();
    frame::build_canvas(engine);
    auto* www = world.create("WWW_Chk_Manager")->add<WWW_Chk_Manager>();
    auto* starter = world.create("LocalizationManagerStarter")->add<frame::LocalizationManagerStarter>();
    world.create("Logo_Manager")->add<Logo_Manager>(www, starter);
}

void build_loding(eng::Engine& engine) {
    eng::World& world = engine.world();
    frame::build_canvas(engine);
    world.create("LocalizationManagerStarter")->add<frame::LocalizationManagerStarter>();
    world.create("Loding_Manager")->add<Loding_Manager>();
}

}  // namespace

void register_shell(eng::Engine& engine) {
    eng::World& world = engine.world();
    world.register_scene(frame::kLogoScene, frame::kLogoSceneNumber, build_logo);
    world.register_scene(frame::kSceneNames[0], 0, build_loding);
}

}  // namespace shell
