#include "shell/ad_jisya_manager.hpp"

#include <algorithm>

#include "engine/core/engine.hpp"
#include "engine/ui/button.hpp"
#include "engine/ui/image.hpp"
#include "engine/ui/raw_image.hpp"
#include "engine/ui/text.hpp"
#include "engine/util/codec.hpp"
#include "engine/util/log.hpp"
#include "frame/fade_in_out.hpp"
#include "frame/kihon.hpp"
#include "frame/localization_manager.hpp"
#include "frame/save_data.hpp"
#include "frame/screen_kit.hpp"
#include "frame/web_data.hpp"
#include "shell/remote_files.hpp"
#include "shell/settings_address.hpp"
#include "shell/title_scene.hpp"
#include "shell/window_list.hpp"

namespace shell {

using My_Data_Constants::Kihon;

namespace {

constexpr const char* kLog = "[Ad_Jisya] ";

eng::HttpHandle get(eng::Engine& engine, const std::string& path) {
    return engine.http().get(with_cache_buster(settings_url(path), engine.clock()), remote_options());
}

void count_visit() {
    if (!Kihon::Instance().Debug_Log_Screen) frame::SaveData::Instance().Ad_Jisya_Cnt += 1;
}

// Puts a downloaded picture in place; false (logged) when it fails the check.
bool place_picture(eng::RawImage* image, const std::string& body, const std::string& path) {
    std::string why;
    if (!picture_acceptable(body, &why)) {
        eng::log_warning(kLog + path + ": " + why);
        return false;
    }
    return image && image->set_texture(eng::to_bytes(body));
}

// The text for the player's language: field 1 of the line of the language code.
std::optional<std::string> language_text(const RemoteLines& lines, const std::string& path) {
    const int language = frame::SaveData::Instance().My_Language;
    std::optional<std::string> text;
    // The sign is checked before the cast, because a negative code would turn into a huge index.
    // Language 2 reads field 1, the second one, of line index 2.
    if (language >= 0) text = remote_field(lines, static_cast<std::size_t>(language), 1);
    if (!text) eng::log_warning(kLog + path + ": no text for language " + std::to_string(language));
    return text;
}

}  // namespace

// Both download buttons pass their links through here because those come from downloaded files; a
// refused link is logged and nothing opens.
void open_server_link(eng::Engine& engine, const std::string& url) {
    if (!is_openable_link(url)) {
        eng::log_warning(std::string(kLog) + "link not opened: \"" + url + "\"");
        return;
    }
    engine.device().open_url(url);
}

// ---- the big banner ----

Ad_Jisya_Big_Manager* build_banner(eng::Engine& engine, eng::Object& canvas) {
    namespace kit = frame::kit;
    using frame::GetLocalizedValue;
    auto* big = engine.world().create("Ad_Jisya_Big_Manager")->add<Ad_Jisya_Big_Manager>();
    const kit::Modal banner = kit::modal(canvas, title::kBannerCanvas, {560, 640});
    eng::Object* group = kit::node(*banner.card, "Ad_Jisya", {520, 600});
    big->_ad_RawImage = kit::node(*group, "Banner", {480, 180}, {0, 150})->add<eng::RawImage>();
    big->_text = kit::label(*group, "Text", "", {470, 130}, {0, -25}, kit::style::body(28, eng::TextAnchor::MiddleCenter));
    kit::button(*group, "Btn_DL", GetLocalizedValue("Ad_Jisya_DL"), {300, 88}, {0, -150},
                kit::guarded(big, [](Ad_Jisya_Big_Manager& m) { m.Bnt_DL(); }), kit::style::primary());
    kit::button(*banner.card, "Btn_Exit", GetLocalizedValue("Btn_Exit"), {210, 80}, {0, -265},
                kit::guarded(big, [](Ad_Jisya_Big_Manager& m) { m.Btn_Exit(); }), kit::style::quiet());
    big->_canvas = banner.layer;
    big->_ad_jisya = group;
    return big;
}

void Ad_Jisya_Big_Manager::on_start() {
    // Only hides the window and counts; the banner is fetched when something calls ad_set.
    set_shown(_canvas, false);
    count_visit();
}

void Ad_Jisya_Big_Manager::ad_set() {
    set_shown(_canvas, true);
    set_shown(_ad_jisya, false);
    // The window is shown before this check, so reopening it during a fetch works: the running
    // fetch will reveal the banner when it ends.
    if (fetching()) {
        eng::log_info(std::string(kLog) + "banner fetch already running");
        return;
    }
    m_fetch = start_routine(fetch());
}

eng::Routine Ad_Jisya_Big_Manager::fetch() {
    eng::HttpHandle request = get(engine(), "ad_big/url_text.csv");
    co_await eng::wait_request(request);
    if (!request->ok()) {
        eng::log_info("CSV：" + request->error);
        set_shown(_canvas, false);
        co_return;
    }
    const RemoteLines urls = split_remote_lines(request->body);
    if (urls.size() > kMaxRemoteLines) {
        eng::log_info("URLがない");
        co_return;
    }
    if (urls.empty()) {
        eng::log_info(std::string(kLog) + "no banners");
        co_return;
    }
    const int n = engine().random().range_int(0, static_cast<int>(urls.size()));
    _ad_nam = n;
    _ad_url = remote_field(urls, static_cast<std::size_t>(n), 1).value_or("");

    const std::string picture = "ad_big/banner_" + std::to_string(n) + ".png";
    request = get(engine(), picture);
    co_await eng::wait_request(request);
    if (!request->ok()) {
        eng::log_info("画像：" + request->error);
        co_return;
    }
    if (!place_picture(_ad_RawImage.get(), request->body, picture)) co_return;

    const std::string texts = "ad_big/mesage_text_" + std::to_string(n) + ".csv";
    request = get(engine(), texts);
    co_await eng::wait_request(request);
    if (!request->ok()) {
        eng::log_info("説明：" + request->error);
        set_shown(_canvas, false);
        co_return;
    }
    const RemoteLines lines = split_remote_lines(request->body);
    if (lines.size() > kMaxRemoteLines) {
        eng::log_info("url_setumeiがない");
        co_return;
    }
    const std::optional<std::string> text = language_text(lines, texts);
    if (!text) co_return;
    show_server_text(_text.get(), *text);
    set_shown(_ad_jisya, true);
}

void Ad_Jisya_Big_Manager::Bnt_DL() {
    play_button_sound(engine());
    open_server_link(engine(), _ad_url);
}

// Does not stop a running fetch; it carries on behind the hidden window.
void Ad_Jisya_Big_Manager::Btn_Exit() {
    play_button_sound(engine());
    set_shown(_canvas, false);
}

// ---- the list ----

Ad_Jisya_List_Manager::Ad_Jisya_List_Manager()
    : _ad_jisya(kAdListSlots), _ad_RawImage(kAdListSlots), _text(kAdListSlots) {}

Ad_Jisya_List_Manager* build_list(eng::Engine& engine, eng::Object& canvas) {
    namespace kit = frame::kit;
    using frame::GetLocalizedValue;
    auto* list = engine.world().create("Ad_Jisya_List_Manager")->add<Ad_Jisya_List_Manager>();
    const kit::Modal ads = kit::modal(canvas, title::kListCanvas, {580, 880});
    kit::label(*ads.card, "Heading", GetLocalizedValue("Ad_Jisya_Title"), {480, 60}, {0, 375}, kit::style::heading());
    kit::ButtonStyle slot_style = kit::style::tinted(frame::palette::Sand);
    slot_style.picture = "UI/Panel";
    slot_style.borders = kit::kPanelBorders;
    for (int i = 0; i < kAdListSlots; ++i) {
        const float y = 225 - 190.0f * static_cast<float>(i);
        eng::Button* slot = kit::button(*ads.card, "Ad_" + std::to_string(i), "", {500, 170}, {0, y},
                                        kit::guarded(list, [i](Ad_Jisya_List_Manager& m) { m.Bnt_DL(i); }), slot_style);
        const auto idx = static_cast<std::size_t>(i);
        list->_ad_RawImage[idx] = kit::node(slot->object(), "Icon", {124, 124}, {-165, 4})->add<eng::RawImage>();
        list->_text[idx] = kit::label(slot->object(), "Text", "", {300, 130}, {70, 4}, kit::style::body(24));
        list->_ad_jisya[idx] = &slot->object();
    }
    kit::button(*ads.card, "Btn_Other", GetLocalizedValue("Ad_Jisya_Other"), {250, 84}, {-130, -360},
                kit::guarded(list, [](Ad_Jisya_List_Manager& m) { m.Bnt_Other(); }), kit::style::secondary());
    kit::button(*ads.card, "Btn_Exit", GetLocalizedValue("Btn_Exit"), {210, 84}, {140, -360},
                kit::guarded(list, [](Ad_Jisya_List_Manager& m) { m.Btn_Exit(); }), kit::style::quiet());
    list->_canvas = ads.layer;
    return list;
}

void Ad_Jisya_List_Manager::on_start() {
    set_shown(_canvas, false);
    ad_set();
    count_visit();
    // An interval below 1 in the remote settings counts as 1.
    const int every = std::max(1, My_Data_Constants::Web_Data::Instance().Ad_jisya_Kankaku);
    if (frame::SaveData::Instance().Ad_Jisya_Cnt % every == 0) ad_set();
}

void Ad_Jisya_List_Manager::ad_set() {
    set_shown(_canvas, true);
    if (fetching()) {
        eng::log_info(std::string(kLog) + "list fetch already running");
        return;
    }
    for (const auto& slot : _ad_jisya) set_shown(slot, false);
    m_fetch = start_routine(fetch());
    // Opened as the title comes in: the title stays dark until the entries are
    // in, so the player never meets an empty list.
    eng::Ref<Ad_Jisya_List_Manager> self(this);
    frame::FadeInOut::hold_reveal(engine(), [self] {
        const Ad_Jisya_List_Manager* me = self.get();
        return me && me->fetching();
    });
}

eng::Routine Ad_Jisya_List_Manager::fetch() {
    eng::HttpHandle request = get(engine(), "ad_list/url_text.csv");
    co_await eng::wait_request(request);
    if (!request->ok()) {
        eng::log_info(std::string(kLog) + "list: " + request->error);
        set_shown(_canvas, false);
        co_return;
    }
    const RemoteLines urls = split_remote_lines(request->body);
    if (urls.size() > kMaxRemoteLines) {
        eng::log_info(std::string(kLog) + "list: over " + std::to_string(kMaxRemoteLines) + " lines");
        co_return;
    }
    if (urls.empty()) {
        eng::log_info(std::string(kLog) + "list: no entries");
        co_return;
    }
    _ad_url.clear();
    for (std::size_t i = 0; i < urls.size(); ++i) _ad_url.push_back(remote_field(urls, i, 1).value_or(""));

    const std::size_t shown = std::min(urls.size(), _ad_jisya.size());
    std::vector<bool> pictured(shown, false);
    for (std::size_t i = 0; i < shown; ++i) {
        const std::string picture = "ad_list/" + std::to_string(i) + ".png";
        request = get(engine(), picture);
        co_await eng::wait_request(request);
        if (!request->ok()) {
            eng::log_info(std::string(kLog) + picture + ": " + request->error);
            co_return;
        }
        pictured[i] = place_picture(i < _ad_RawImage.size() ? _ad_RawImage[i].get() : nullptr, request->body, picture);
    }
    for (std::size_t i = 0; i < shown; ++i) {
        const std::string texts = "ad_list/mesage_text_" + std::to_string(i) + ".csv";
        request = get(engine(), texts);
        co_await eng::wait_request(request);
        if (!request->ok()) {
            eng::log_info(std::string(kLog) + texts + ": " + request->error);
            set_shown(_canvas, false);
            co_return;
        }
        const RemoteLines lines = split_remote_lines(request->body);
        if (lines.size() > kMaxRemoteLines) {
            eng::log_info(std::string(kLog) + texts + ": over " + std::to_string(kMaxRemoteLines) + " lines");
            co_return;
        }
        const std::optional<std::string> text = language_text(lines, texts);
        if (!text || !pictured[i]) continue;
        if (i < _text.size()) show_server_text(_text[i].get(), *text);
        set_shown(_ad_jisya[i], true);
    }
}

void Ad_Jisya_List_Manager::Bnt_DL(int nam) {
    play_button_sound(engine());
    // Before the first list has arrived _ad_url is empty, so this refuses every index. The sign is
    // tested first because the cast would hide it.
    if (nam < 0 || static_cast<std::size_t>(nam) >= _ad_url.size()) {
        eng::log_warning(std::string(kLog) + "no link for entry " + std::to_string(nam));
        return;
    }
    open_server_link(engine(), _ad_url[static_cast<std::size_t>(nam)]);
}

void Ad_Jisya_List_Manager::Bnt_Other() {
    play_button_sound(engine());
    // This address comes from Kihon, not from a download, and does not pass the link check.
    engine().device().open_url(Kihon::Instance().MyGames);
}

void Ad_Jisya_List_Manager::Btn_Exit() {
    play_button_sound(engine());
    set_shown(_canvas, false);
}

}  // namespace shell
