#include "shell/shell.hpp"

#include "frame/developer_tools.hpp"
#include "frame/localization_manager.hpp"
#include "frame/localization_manager_starter.hpp"
#include "engine/ui/image.hpp"
#include "engine/ui/rect_transform.hpp"
#include "frame/palette.hpp"
#include "frame/screen_kit.hpp"
#include "frame/scenes.hpp"
#include "publisher/yarrik_rec.hpp"
#include "shell/title_scene.hpp"

namespace shell {

namespace {

void build_boot_look(eng::Object& canvas);

void build_logo(eng::Engine& engine) {
    eng::World& world = engine.world();
    frame::build_root_objects(engine);
    // After the root record: the publisher start-up reads the preference store.
    world.create("YarrikRec")->add<veltrix::YarrikRec>();
    world.create("LocalizationManager")->add<frame::LocalizationManager>();
    build_boot_look(*frame::build_canvas(engine));
    auto* www = world.create("WWW_Chk_Manager")->add<WWW_Chk_Manager>();
    auto* starter = world.create("LocalizationManagerStarter")->add<frame::LocalizationManagerStarter>();
    // Comes after www and starter because the constructor takes both pointers; Logo_Manager then
    // polls them until each is done.
    world.create("Logo_Manager")->add<Logo_Manager>(www, starter);
    frame::build_developer_tools(engine);
}

// The studio's name, the same in every language, set under its mark.
constexpr const char* kStudioName = "Honeyquill Studio";

// The boot screens' look: the studio mark and name on cream.
void build_boot_look(eng::Object& canvas) {
    eng::Object* back = canvas.create_child("Haikei");
    back->add<eng::RectTransform>()->stretch();
    auto* fill = back->add<eng::Image>();
    fill->set_color(frame::palette::Cream);
    fill->set_raycast_target(false);
    eng::Object* logo = canvas.create_child("Logo");
    logo->add<eng::RectTransform>()->set_size({280, 280});
    auto* emblem = logo->add<eng::Image>();
    emblem->set_picture(std::string_view("UI/Logo"));
    emblem->set_raycast_target(false);
    frame::kit::LabelStyle name_style{36, frame::palette::DeepTeal, eng::TextAnchor::MiddleCenter, true};
    frame::kit::label(canvas, "Studio", kStudioName, {480, 60}, {0, -180}, name_style);
}

void build_loding(eng::Engine& engine, eng::Object& canvas) {
    eng::World& world = engine.world();
    build_boot_look(canvas);
    // Loding_Manager is given no pointer to the starter: its routine looks it up in the world, so
    // it has to be in this scene.
    world.create("LocalizationManagerStarter")->add<frame::LocalizationManagerStarter>();
    world.create("Loding_Manager")->add<Loding_Manager>();
}

}  // namespace

void register_shell(eng::Engine& engine) {
    // This scene's builder receives only the engine and makes its own canvas, while the two
    // screens below are handed one by the frame.
    engine.world().register_scene(frame::kLogoScene, frame::kLogoSceneNumber, build_logo);
    frame::register_screen(engine, frame::kSceneLoding, build_loding);
    frame::register_screen(engine, frame::kSceneTitle, build_title);
}

}  // namespace shell
