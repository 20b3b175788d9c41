#include "shell/review_manager.hpp"

#include "engine/core/engine.hpp"
#include "engine/util/log.hpp"
#include "frame/kihon.hpp"
#include "frame/localization_manager.hpp"
#include "frame/message_manager.hpp"
#include "frame/save_data.hpp"
#include "frame/screen_kit.hpp"
#include "frame/web_data.hpp"
#include "shell/remote_files.hpp"
#include "shell/title_scene.hpp"
#include "shell/window_list.hpp"

namespace shell {

using My_Data_Constants::Kihon;
using My_Data_Constants::Web_Data;

Review_Manager* build_review(eng::Engine& engine, eng::Object& canvas) {
    namespace kit = frame::kit;
    using frame::GetLocalizedValue;
    auto* review = engine.world().create("Review_Manager")->add<Review_Manager>();
    const kit::Modal rv = kit::modal(canvas, title::kReviewCanvas, {540, 420});
    rv.card->set_name(title::kReviewPanel);
    kit::label(*rv.card, "Text", GetLocalizedValue("Review_1"), {460, 190}, {0, 70},
               kit::style::body(30, eng::TextAnchor::MiddleCenter));
    kit::button(*rv.card, "Btn_NG", GetLocalizedValue("Review_Later"), {210, 90}, {-120, -120},
                kit::guarded(review, [](Review_Manager& m) { m.Btn_NG(); }), kit::style::quiet());
    kit::button(*rv.card, "Btn_Ok", GetLocalizedValue("Review_Rate"), {210, 90}, {120, -120},
                kit::guarded(review, [](Review_Manager& m) { m.Btn_Ok(); }), kit::style::primary());
    review->_canvas = rv.layer;
    review->_review = rv.card;
    return review;
}

void Review_Manager::on_create() {
    // These names must equal the strings given to open_window below, or an answer finds no
    // handler.
    on_message("Massage_Serect", [this](int n) { Massage_Serect(n); });
    on_message("Massage_Exit", [this](int n) { Massage_Exit(n); });
}

void Review_Manager::on_start() {
    set_shown(_canvas, false);
    set_shown(_review, false);
    if (Kihon::Instance().Yarrik8) return;
    if (!Web_Data::Instance().Review_On) {
        eng::log_info("レビュー停止中");
        return;
    }
    frame::SaveData& save = frame::SaveData::Instance();
    if (save.Review_On) {
        save.Review_On = false;
        Message_Set();
    }
}

void Review_Manager::Message_Set() {
    open_centred(_mesageScript, _mesageWindow, object(), "Massage_Serect", "Review_0", {"Btn_No", "Btn_Yes"});
}

void Review_Manager::close_newest() { frame::close_newest(_mesageWindow); }

void Review_Manager::Massage_Serect(int n) {
    play_button_sound(engine());
    close_newest();
    if (n == 1)
        Review_Set();
    else if (n == 0)
        open_centred(_mesageScript, _mesageWindow, object(), "Massage_Exit", "Review_3", {"Btn_Exit"});
}

void Review_Manager::Massage_Exit(int) {
    play_button_sound(engine());
    close_newest();
}

void Review_Manager::Btn_Ok() {
    play_button_sound(engine());
    set_shown(_canvas, false);
    engine().device().open_url(Kihon::Instance().ReviewAndroid);
}

void Review_Manager::Btn_NG() {
    play_button_sound(engine());
    set_shown(_canvas, false);
}

void Review_Manager::Review_Set() {
    set_shown(_canvas, true);
    set_shown(_review, true);
}

}  // namespace shell
