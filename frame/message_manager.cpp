#include "frame/message_manager.hpp"

#include "engine/core/engine.hpp"
#include "engine/util/log.hpp"
#include "engine/ui/canvas.hpp"
#include "frame/screen_fit.hpp"

namespace frame {

Message_Manager::Message_Manager(eng::Object* canvas, eng::PictureRef masage_haikei, eng::PictureRef btn_haikei)
    : _my_Canvas(canvas), _masage_haikei(std::move(masage_haikei)), _btn_haikei(std::move(btn_haikei)) {}

void Message_Manager::on_create() {
    object().set_label(kMessageManagerLabel);
    if (!_my_Canvas) {
        eng::Object* canvas = object().create_child(kMessageCanvasName);
        auto* c = canvas->add<eng::Canvas>();
        c->set_reference_resolution(kMessageCanvasReference);
        c->set_sort_order(kMessageCanvasSortOrder);
        fit_design(*canvas, nullptr);
        _my_Canvas = canvas;
    }
    if (!_masage_haikei) _masage_haikei = engine().resources().try_picture(kMessageFramePicture);
    if (!_btn_haikei) _btn_haikei = engine().resources().try_picture(kMessageButtonPicture);
    _mesageScript = std::make_unique<MessageWindow>();
    _mesageScript->MassageWindow_Syoki(_my_Canvas.get(), _masage_haikei, eng::Color(1, 1, 1, 1), _font, _btn_haikei,
                                       eng::Color(0, 0, 0, 1));
}

MessageWindow* Message_Manager::find(const eng::World& world) {
    eng::Object* holder = world.find_by_label(kMessageManagerLabel);
    Message_Manager* manager = holder ? holder->get<Message_Manager>() : nullptr;
    // Covers both no labelled object and one without this component; callers have to expect null.
    if (!manager) {
        eng::log_warning("[MessageWindow] no Message_Manager in this scene");
        return nullptr;
    }
    return manager->Get_mesageScript();
}

}  // namespace frame
