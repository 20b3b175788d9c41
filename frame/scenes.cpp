#include "frame/scenes.hpp"

#include "engine/ui/canvas.hpp"
#include "frame/audio_manager.hpp"
#include "frame/data_manager.hpp"
#include "frame/fade_in_out.hpp"
#include "frame/game_data.hpp"
#include "frame/kihon.hpp"
#include "frame/save_data.hpp"
#include "frame/web_data.hpp"

namespace frame {

eng::Object* build_canvas(eng::Engine& engine) {
    eng::Object* canvas = engine.world().create(kCanvasLabel);
    canvas->set_label(kCanvasLabel);
    canvas->add<eng::Canvas>();
    return canvas;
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
    // Empty until the parts of the game that own them register their own.
    for (std::size_t i = 0; i < kSceneNames.size(); ++i)
        world.register_scene(kSceneNames[i], static_cast<int>(i), [](eng::Engine& e) { build_canvas(e); });
}

void reset_process_state() {
    SaveData::reset_for_tests();
    My_Data_Constants::Kihon::reset_for_tests();
    My_Data_Constants::Game_Data::reset_for_tests();
    My_Data_Constants::Web_Data::reset_for_tests();
}

}  // namespace frame
