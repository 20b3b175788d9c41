/*
 * Keeps the one episode the scene is to play and routes the skip button to it. on_create reads
 * Tark_Serect, enables the match and destroys the other episodes it holds; on_start then deals
 * with a number that matched nothing. Next_Stage reads Tark_Serect again, so the number has to
 * stay the same while the scene runs.
 */
#include "story/tark.hpp"

#include <string>

#include "engine/util/log.hpp"
#include "frame/audio_manager.hpp"
#include "frame/data_manager.hpp"
#include "frame/game_data.hpp"
#include "frame/scene_table.hpp"
#include "story/episode_tables.hpp"

namespace story {

void Tark::on_create() {
    on_message(kBgmStart, [this] { bgm_start(); });
    invoke(kBgmStart, 0.3f);
    const int sel = My_Data_Constants::Game_Data::Instance().Tark_Serect;
    if (sel == kEnding && _tark_update) {
        _tark_update->set_enabled(true);
        m_chosen = true;
    } else if (_tark_update) {
        _tark_update->object().destroy();
    }
    for (std::size_t i = 0; i < _tark_store.size(); ++i) {
        Tark_Story* each = _tark_store[i].get();
        if (!each) continue;
        if (static_cast<int>(i) == sel) {
            each->set_enabled(true);
            m_chosen = true;
        } else {
            each->object().destroy();
        }
    }
}

void Tark::on_start() {
    // m_chosen is still false when the number is out of range or names an empty slot, for example
    // 40 with a store of 26.
    if (m_chosen) return;
    const int sel = My_Data_Constants::Game_Data::Instance().Tark_Serect;
    eng::log_warning("No story episode " + std::to_string(sel) + "; back to the museum");
    frame::Data_Manager::ScreenChange(engine(), frame::kSceneMuseum);
}

void Tark::bgm_start() {
    auto* audio = frame::AudioManager::Instance(engine());
    if (!audio) return;
    const bool prologue = My_Data_Constants::Game_Data::Instance().Tark_Serect == kPrologue;
    audio->PlayBGM(prologue ? "Bgm_Bijyutu" : "Bgm_Tark", 1.5f);
}

void Tark_Next_Manager::Btn_Skip() { Next_Stage(); }

void Tark_Next_Manager::Next_Stage() {
    const int sel = My_Data_Constants::Game_Data::Instance().Tark_Serect;
    Tark_Story* running = nullptr;
    // The ending is tested first because its number is not an index into _tark_story.
    if (sel == kEnding)
        running = _tark_story_100.get();
    else if (sel >= 0 && sel < static_cast<int>(_tark_story.size()))
        running = _tark_story[static_cast<std::size_t>(sel)].get();
    if (running)
        running->Tark_End();
    else
        eng::log_warning("Skip: no story episode " + std::to_string(sel));
}

}  // namespace story
