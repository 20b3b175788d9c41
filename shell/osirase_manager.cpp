#include "shell/osirase_manager.hpp"

#include "engine/core/engine.hpp"
#include "engine/ui/text.hpp"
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
        save.Osirase = id;
        set_shown(_osirase, true);
    }
}

void Osirase_Manager::oshirase_set() {
    std::string text;
    for (std::size_t i = 1; i < _csvDatas.size(); ++i) text += _csvDatas[i][0] + "\n";
    show_server_text(_text.get(), std::move(text));
}

void Osirase_Manager::Btn_Osirase(int chk) {
    play_button_sound(engine());
    if (chk == 1) set_shown(_osirase, true);
    if (chk == 0) set_shown(_osirase, false);
}

}  // namespace shell
