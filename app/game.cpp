#include "app/game.hpp"

#include "device/device.hpp"
#include "frame/scenes.hpp"
#include "museum/museum_scene.hpp"
#include "publisher/publisher.hpp"
#include "restoration/restoration.hpp"
#include "shell/shell.hpp"
#include "story/story.hpp"

namespace app {

void register_game(eng::Engine& engine) {
    // Stand-ins first: the framework asks them for its packed configuration.
    device::register_device(engine);
    veltrix::register_publisher(engine);
    frame::register_frame(engine);
    // The shell's boot scenes replace the frame's placeholders.
    shell::register_shell(engine);
    museum::register_museum(engine);
    restoration::register_restoration(engine);
    story::register_story(engine);
}

const char* first_scene() { return "Logo"; }

}  // namespace app
