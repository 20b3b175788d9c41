/*
 * Takes the save record from start-up to exit. Creation claims the root label and makes settings
 * and record available; the first frame pads the record's lists, fills in first-run values and
 * stamps it; pause, quit and scene changes write it out. A duplicate keeps m_root false, and the
 * engine hooks test that flag, so it leaves the shared record alone. ScreenChange is static and
 * needs no root object at hand.
 */
#include "frame/data_manager.hpp"

#include <vector>

#include "engine/util/log.hpp"
#include "frame/audio_manager.hpp"
#include "frame/fade_in_out.hpp"
#include "frame/game_data.hpp"
#include "frame/kihon.hpp"
#include "frame/localization_manager.hpp"
#include "frame/save_data.hpp"
#include "frame/scenes.hpp"

namespace frame {

using My_Data_Constants::Game_Data;
using My_Data_Constants::Kihon;

void Data_Manager::on_create() {
    // The search comes before set_label; the other way round the object could find itself and be
    // destroyed.
    if (world().find_by_label(kRootLabel)) {
        object().destroy();
        return;
    }
    m_root = true;
    object().set_label(kRootLabel);
    object().set_persistent();
    // Settings are read at creation, not on the first frame, because DeveloperCounters tests them
    // in its own on_create.
    Kihon::Instance().load_settings(engine().config());
    SaveData::attach(engine().storage(), engine().config());
}

void Data_Manager::on_start() {
    if (!m_root) return;
    engine().device().set_keep_awake(true);
    eng::Log::get().set_enabled(Kihon::Debug_Log_Engine);

    SaveData& data = SaveData::Instance();
    // Flg is false until Data_syoki has run once. Both branches pad the lists first, because
    // Data_syoki marks item 0 only in lists that are not empty.
    if (data.Flg) {
        eng::log_info("データあり");
        list_data_set();
    } else {
        eng::log_info("データなし");
        list_data_set();
        Data_syoki();
    }
    // After the start-up write: the stamp reaches the file at the next save point.
    data.Ad_Interstitial = engine().clock().local_ticks();
    Kihon::Instance().LoadCheck = true;
}

// A saved list of 5 with a maximum of 8 gains three false entries; one of 9 keeps all 9.
void Data_Manager::list_data_set() {
    SaveData& d = SaveData::Instance();
    const std::pair<std::vector<bool>*, int> lists[] = {
        {&d.Gakubuti, Game_Data::Gakubuti_Max}, {&d.Light, Game_Data::Light_Max}, {&d.Porl, Game_Data::Porl_Max},
        {&d.Isu, Game_Data::Isu_Max},           {&d.Ueki, Game_Data::Ueki_Max},   {&d.Kazari, Game_Data::Kazari_Max},
        {&d.Kabe, Game_Data::Kabe_Max},         {&d.Yuka, Game_Data::Yuka_Max},
    };
    // Lists only grow: an older game gains the new items, unowned.
    for (auto& [list, size] : lists)
        if (list->size() < static_cast<std::size_t>(size)) list->resize(static_cast<std::size_t>(size), false);
    // Writes nothing on a first run, since Flg is still false; Data_syoki then does the first
    // write.
    DateSaveAll();
}

void Data_Manager::Data_syoki() {
    language_chk();
    SaveData& d = SaveData::Instance();
    d.ReviewCnt = 0;
    d.Snd_Bgm = 1;
    d.Snd_Se = 1;
    // Must be set before DateSaveAll below, which returns without writing while Flg is false.
    d.Flg = true;
    // Item 0 of every furnishing kind is owned from the start.
    for (auto* list : {&d.Gakubuti, &d.Light, &d.Porl, &d.Isu, &d.Ueki, &d.Kazari, &d.Kabe, &d.Yuka})
        if (!list->empty()) (*list)[0] = true;
    DateSaveAll();
}

void Data_Manager::DateSaveAll() {
    SaveData& d = SaveData::Instance();
    if (!d.Flg) return;
    eng::log_info("全データ保存：初期設定時");
    d.Save();
}

void Data_Manager::language_chk() {
    SaveData& d = SaveData::Instance();
    // 0 stands for no language chosen yet; any other value is kept.
    if (d.My_Language != 0) {
        eng::log_info("言語設定済");
        return;
    }
    // With Yarrik8 on, each device language but simplified Chinese, English included, gives
    // traditional Chinese.
    if (Kihon::Instance().Yarrik8) {
        d.My_Language = engine().device().language() == eng::SystemLanguage::ChineseSimplified
                            ? kLanguageChineseSimplified
                            : kLanguageChineseTraditional;
    } else {
        eng::log_info("■現在日本語のみ■");
        d.My_Language = kLanguageJapanese;
    }
}

void Data_Manager::android_Exit() {
    if (engine().device().is_android() && engine().input().key_held(eng::Key::Back)) engine().request_quit();
}

void Data_Manager::date_clear() { eng::log_info("★データ全クリア★"); }

void Data_Manager::test_set() { eng::log_info("★テストデータ★"); }

void Data_Manager::on_update(const eng::FrameTime&) {
    if (m_root) android_Exit();
}

void Data_Manager::on_pause(bool paused) {
    if (!m_root) return;
    if (paused) {
        eng::log_info("!アプリケーション停止");
        SaveData::Instance().Save();
    } else {
        eng::log_info("!アプリケーション停止から復帰");
    }
}

void Data_Manager::on_quit() {
    if (!m_root) return;
    eng::log_info("!アプリケーション終了");
    SaveData::Instance().Save();
}

void Data_Manager::on_destroy() {
    // A duplicate must not detach: the living root still uses the attachment.
    if (m_root) SaveData::detach(engine().storage());
}

// The scene is not loaded here: FadeInOut loads it once the screen is dark, so code after this
// call still runs in the old scene. Without a FadeInOut the scene stays as it is.
void Data_Manager::ScreenChange(eng::Engine& engine, int stg) {
    if (AudioManager* audio = AudioManager::Instance(engine)) audio->StopBGM();
    SaveData::Instance().Save();
    const char* name = scene_name(stg);
    if (!name) return;
    if (FadeInOut* fade = FadeInOut::Instance(engine)) fade->FadeIn_Start(name);
}

}  // namespace frame
