#include "shell/version_chk_manager.hpp"

#include "engine/core/engine.hpp"
#include "engine/util/codec.hpp"
#include "engine/util/log.hpp"
#include "frame/csv_loader.hpp"
#include "frame/kihon.hpp"
#include "frame/localization_manager.hpp"
#include "frame/message_manager.hpp"
#include "frame/message_window.hpp"
#include "shell/remote_files.hpp"
#include "shell/settings_address.hpp"
#include "shell/window_list.hpp"

namespace shell {

using My_Data_Constants::Kihon;

VersionChk_Manager::VersionChk_Manager(eng::Object* start_obj) : _startObj(start_obj) {}

// These names must match the handler strings that check() hands to open_window, or a press finds
// no receiver.
void VersionChk_Manager::on_create() {
    on_message("Massage_End", [this](int n) { Massage_End(n); });
    on_message("Massage_VersionNg", [this](int n) { Massage_VersionNg(n); });
    on_message("Massage_VersionUp_Kyousei", [this](int n) { Massage_VersionUp_Kyousei(n); });
    on_message("Massage_VersionUp_Serect", [this](int n) { Massage_VersionUp_Serect(n); });
}

void VersionChk_Manager::on_start() {
    if (eng::Object* start = _startObj.get()) start->set_active(false);
    _retry_cnt = 0;
    start_routine(check());
}

std::optional<int> VersionChk_Manager::read_version(std::string_view body) {
    const std::vector<std::string> cells = frame::CSVLoader::Parse(std::string(body)).GetEnumerator();
    if (cells.empty()) return std::nullopt;
    return eng::parse_int(eng::trim(cells[0]));
}

eng::Routine VersionChk_Manager::check() {
    const std::string url = settings_url(kVersionFile);
    while (true) {
        ++_retry_cnt;
        eng::HttpHandle request = engine().http().get(with_cache_buster(url, engine().clock()), remote_options());
        co_await eng::wait_request(request);
        std::optional<int> version;
        if (request->ok()) {
            version = read_version(remote_text(request->body));
            if (!version) eng::log_warning("[VersionChk] " + std::string(kVersionFile) + " holds no version number");
        } else {
            eng::log_warning("[VersionChk] " + url + ": " + request->error);
        }
        if (!version) {
            if (_retry_cnt < _retry_max) continue;
            open_window("VersionChkNg", "Massage_VersionNg", {"Btn_Exit"});
            co_return;
        }
        if (*version == -1) {
            open_window("End_Service", "Massage_End", {"Btn_Exit"});
        } else if (*version <= Kihon::Ver_Nam) {
            start_set();
        } else if (_startObj) {
            open_window("UpData", "Massage_VersionUp_Kyousei", {"Btn_UpData"});
        } else {
            open_window("UpData", "Massage_VersionUp_Serect", {"Btn_Exit", "Btn_UpData"});
        }
        co_return;
    }
}

void VersionChk_Manager::open_window(std::string_view text_key, std::string_view handler,
                                     const std::vector<std::string>& button_keys) {
    shell::open_centred(_mesageScript, _mesageWindow, object(), handler, text_key, button_keys);
}

void VersionChk_Manager::close_newest() { frame::close_newest(_mesageWindow); }

void VersionChk_Manager::Massage_End(int) { close_newest(); }

void VersionChk_Manager::Massage_VersionNg(int) { close_newest(); }

void VersionChk_Manager::Massage_VersionUp_Kyousei(int n) {
    if (n == 0) update_set();
    close_newest();
}

void VersionChk_Manager::Massage_VersionUp_Serect(int n) {
    // The update is button 1 here because Btn_Exit comes first in the list; in
    // Massage_VersionUp_Kyousei it is the only button, index 0.
    if (n == 1) update_set();
    close_newest();
}

void VersionChk_Manager::start_set() {
    if (eng::Object* start = _startObj.get()) start->set_active(true);
}

void VersionChk_Manager::update_set() { engine().device().open_url(store_page()); }

std::string VersionChk_Manager::store_page() { return "market://details?id=" + Kihon::Instance().Package_Android; }

}  // namespace shell
