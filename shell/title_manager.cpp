/*
 * Carries out the title's start and age-rating buttons and fills the version label; nothing here
 * keeps state.
 */
#include "shell/title_manager.hpp"

#include <stdexcept>

#include "engine/core/engine.hpp"
#include "engine/ui/text.hpp"
#include "engine/util/log.hpp"
#include "frame/data_manager.hpp"
#include "frame/kihon.hpp"
#include "frame/scene_table.hpp"
#include "publisher/vx_core_utils.hpp"
#include "shell/remote_files.hpp"

namespace shell {

namespace {
constexpr int kCadpaCode = 1000;
}

void Title_Manager::Btn_Start() {
    play_button_sound(engine());
    frame::Data_Manager::ScreenChange(engine(), frame::kSceneMuseum);
}

void Title_Manager::OnClickCadpa() {
    try {
        // A std::exception from the publisher's command is logged and goes no further, so a failed
        // notice does not break the button press.
        veltrix::VXCoreUtils::BroadcastCommand(engine(), kCadpaCode, "OnClickCadpa");
    } catch (const std::exception& e) {
        eng::log_warning(std::string("[Title] age-rating notice: ") + e.what());
    }
}

void Version_Text::on_start() {
    // An object without a Text is left as it is.
    if (auto* text = object().get<eng::Text>()) text->set_text(My_Data_Constants::Kihon::Ver);
}

}  // namespace shell
