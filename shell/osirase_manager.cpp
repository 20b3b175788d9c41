#include "shell/osirase_manager.hpp"

#include "engine/core/engine.hpp"
#include "engine/ui/button.hpp"
#include "engine/ui/text.hpp"
#include "frame/screen_kit.hpp"
#include "shell/title_scene.hpp"
#include "engine/util/log.hpp"
#include "frame/kihon.hpp"
#include "frame/localization_manager.hpp"
#include "frame/save_data.hpp"
#include "shell/settings_address.hpp"
#include "shell/window_list.hpp"

namespace shell {

const char* Osirase_Manager::news_file(int language) {
    return language == frame::kLanguageJapanese ? "news_jp.csv" : "news_en.csv";
}

void Osirase_Manager::on_start() {
    if (My_Data_Constants::Kihon::Instance().Yarrik8) {
        set_shown(_btn_osirase, false);
        return;
    }
    set_shown(_osirase, false);
    if (eng::Text* text = _text.get()) text->set_text("");
    start_routine(fetch());
}

eng::Routine Osirase_Manager::fetch() {
    const std::string url = settings_url(news_file(frame::SaveData::Instance().My_Language));
    eng::HttpHandle request = engine().http().get(with_cache_buster(url, engine().clock()), remote_options());
    co_await eng::wait_request(request);
    if (!request->ok()) {
        eng::log_warning("[Osirase] " + url + ": " + request->error);
        co_return;
    }
    RemoteLines lines = split_remote_lines(request->body);
    if (lines.empty()) {
        eng::log_info("[Osirase] no news");
        co_return;
    }
    if (lines.size() > kMaxRemoteLines) {
        eng::log_info("URLがない");
        co_return;
    }
    _csvDatas = std::move(lines);
    oshirase_set();
    const std::string id = _csvDatas[0][0];
    frame::SaveData& save = frame::SaveData::Instance();
    if (id != save.Osirase) {
        // Storing the id as the panel opens is what keeps it closed at the next start with the
        // same file.
        save.Osirase = id;
        set_shown(_osirase, true);
    }
}

void Osirase_Manager::oshirase_set() {
    std::string text;
    for (std::size_t i = 1; i < _csvDatas.size(); ++i) text += _csvDatas[i][0] + "\n";
    show_server_text(_text.get(), std::move(text));
}

Osirase_Manager* build_news(eng::Engine& engine, eng::Object& canvas, eng::Object& corner_row) {
    namespace kit = frame::kit;
    using frame::GetLocalizedValue;
    auto* news = engine.world().create("Osirase_Manager")->add<Osirase_Manager>();
    eng::Object* button = &kit::button(corner_row, title::kNewsButton, GetLocalizedValue("Title_News"), {220, 84}, {},
                                       kit::guarded(news, [](Osirase_Manager& m) { m.Btn_Osirase(1); }),
                                       kit::style::secondary())
                               ->object();
    const kit::Modal panel = kit::modal(canvas, title::kNewsPanel, {560, 760}, {0, 20});
    kit::label(*panel.card, "Heading", GetLocalizedValue("Title_News"), {460, 60}, {0, 320}, kit::style::heading());
    news->_text = kit::label(*panel.card, "Text", "", {470, 520}, {0, 20},
                             kit::style::body(26, eng::TextAnchor::UpperLeft));
    kit::button(*panel.card, "Btn_Close", GetLocalizedValue("Btn_Exit"), {240, 84}, {0, -300},
                kit::guarded(news, [](Osirase_Manager& m) { m.Btn_Osirase(0); }), kit::style::quiet());
    // Closed until there is news to show: the publisher edition never fetches any.
    panel.layer->set_active(false);
    news->_osirase = panel.layer;
    news->_btn_osirase = button;
    return news;
}

void Osirase_Manager::Btn_Osirase(int chk) {
    play_button_sound(engine());
    if (chk == 1) set_shown(_osirase, true);
    if (chk == 0) set_shown(_osirase, false);
}

}  // namespace shell
