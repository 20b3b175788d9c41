/*
 * Starts the log console and an object that, by one setting, either stays for good with both
 * counters or removes itself.
 */
#include "frame/developer_tools.hpp"

#include "engine/core/engine.hpp"
#include "frame/kihon.hpp"
#include "frame/log_menu.hpp"
#include "frame/polygon_counter.hpp"
#include "frame/uni_fps_counter.hpp"

namespace frame {

void DeveloperCounters::on_create() {
    if (!My_Data_Constants::Kihon::Instance().Debug_Log_Screen) {
        object().destroy();
        return;
    }
    object().set_persistent();
    object().add<UniFPSCounter>();
    object().add<PolygonCounter>();
}

// Needs the settings loaded first, because DeveloperCounters tests Debug_Log_Screen once.
void build_developer_tools(eng::Engine& engine) {
    build_log_menu(engine);
    engine.world().create("DeveloperCounters")->add<DeveloperCounters>();
}

}  // namespace frame
