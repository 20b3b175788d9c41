#include "shell/title_manager.hpp"

#include <stdexcept>

#include "engine/core/engine.hpp"
#include "engine/ui/button.hpp"
#include "engine/ui/image.hpp"
#include "engine/ui/rect_transform.hpp"
#include "engine/ui/text.hpp"
#include "engine/util/log.hpp"
#include "frame/data_manager.hpp"
#include "frame/kihon.hpp"
#include "frame/localization_manager.hpp"
#include "frame/save_data.hpp"
#include "frame/screen_kit.hpp"
#include "frame/scene_table.hpp"
#include "publisher/vx_core_utils.hpp"
#include "shell/remote_files.hpp"
#include "shell/title_scene.hpp"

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

TitleFront build_title_front(eng::Engine& engine, eng::Object& canvas) {
    namespace kit = frame::kit;
    TitleFront front;
    front.manager = engine.world().create("Title_Manager")->add<Title_Manager>();
    kit::backdrop(canvas, "Haikei", "UI/Title_Back");
    eng::Image* logo = kit::image(canvas, "Title", frame::title_image_path(frame::SaveData::Instance().My_Language),
                                  {580, 290}, {0, 330});
    logo->set_preserve_aspect(true);
    kit::LabelStyle version = kit::style::body(22, eng::TextAnchor::MiddleRight);
    version.best_fit = false;
    kit::label(canvas, "Version_Text", "", {200, 36}, {200, -540}, version)->object().add<Version_Text>();

    front.start = &kit::button(canvas, title::kStart, frame::GetLocalizedValue("Title_Start"), {380, 120}, {0, -300},
                               kit::guarded(front.manager, [](Title_Manager& t) { t.Btn_Start(); }),
                               kit::style::tinted(frame::palette::Coral, 44))
                       ->object();
    front.corner_row = kit::node(canvas, "Corner_Buttons", {500, 84}, {0, -440});
    front.corner_row->add<kit::Stack>(kit::Stack::Axis::Horizontal, 40);

    if (My_Data_Constants::Kihon::Instance().Yarrik8) {
        // Bottom left, across from the version: the publisher's age-rating notice.
        // The badge is deep teal: its figure is light.
        kit::ButtonStyle badge_style = kit::style::icon("UI/Age_Rating");
        badge_style.label.color = frame::palette::Cream;
        eng::Button* badge = kit::button(canvas, title::kAgeRating, "12+", {84, 98}, {-262, -515},
                                         kit::guarded(front.manager, [](Title_Manager& t) { t.OnClickCadpa(); }),
                                         badge_style);
        if (auto* text = badge->object().find_child("Text")) {
            text->get<eng::Text>()->set_font_size(30);
            text->get<eng::RectTransform>()->set_anchored_position({0, 6});
        }
    }
    return front;
}

}  // namespace shell
