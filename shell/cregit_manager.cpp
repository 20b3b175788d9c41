/*
 * Runs a window with sound switches, outside links and a way to the review prompt. On start the
 * saved volumes go through the same se_set and bgm_set as the buttons use, so the switch pictures,
 * SaveData and the audio manager are brought in line together. SaveData is the shared state: the
 * setters write it and apply_volumes reads both volumes back from it. The link buttons hand
 * addresses from Kihon or the engine's config to the device.
 */
#include "shell/cregit_manager.hpp"

#include "engine/core/engine.hpp"
#include "engine/ui/image.hpp"
#include "engine/ui/text.hpp"
#include "engine/util/codec.hpp"
#include "frame/audio_manager.hpp"
#include "frame/kihon.hpp"
#include "frame/save_data.hpp"
#include "publisher/vx_core_utils.hpp"
#include "shell/remote_files.hpp"
#include "shell/review_manager.hpp"
#include "shell/window_list.hpp"

namespace shell {

using My_Data_Constants::Kihon;

void set_switch_look(eng::Image* button, const eng::PictureRef& look) {
    if (button) button->set_picture(look);
}

void Cregit_Manager::on_start() {
    set_shown(_canvas, false);
    frame::SaveData& save = frame::SaveData::Instance();
    // The cast cuts off fractions and the setter saves the result: a stored 0.5 becomes 0 and is
    // written back as 0. A stored 2 is refused by set_pair and stays as it is.
    se_set(static_cast<int>(save.Snd_Se));
    bgm_set(static_cast<int>(save.Snd_Bgm));
    set_shown(_language_Serect, false);
    if (!veltrix::VXCoreUtils::GetGameConf(engine()).ShowExternalLinks) {
        set_shown(tobrenny, false);
        set_shown(review, false);
    }
}

// Only 0 and 1 are accepted; for another number the pictures stay unchanged and false tells the
// caller not to save it. With n = 1 the on button gets look 0 and the off button look 1; with n =
// 0 they swap, so look 0 is the selected one.
bool Cregit_Manager::set_pair(std::array<eng::Ref<eng::Image>, 2>& pair, int n) {
    if (n != 0 && n != 1) return false;
    // Button [0] is the on switch, [1] the off switch: the one matching n is selected.
    set_switch_look(pair[0].get(), _Sprite_OnOff[n == 1 ? 0 : 1]);
    set_switch_look(pair[1].get(), _Sprite_OnOff[n == 0 ? 0 : 1]);
    return true;
}

// Sends both volumes each time, since ChangeVolume takes them as a pair. Without an audio manager
// the values are still saved.
void Cregit_Manager::apply_volumes() {
    frame::SaveData& save = frame::SaveData::Instance();
    if (auto* audio = frame::AudioManager::Instance(engine())) audio->ChangeVolume(save.Snd_Bgm, save.Snd_Se);
}

// Saves before applying, because apply_volumes takes its values from SaveData and not from `n`.
void Cregit_Manager::se_set(int n) {
    if (set_pair(_btn_Sprite_Se, n)) frame::SaveData::Instance().Snd_Se = static_cast<float>(n);
    apply_volumes();
}

void Cregit_Manager::bgm_set(int n) {
    if (set_pair(_btn_Sprite_Bgm, n)) frame::SaveData::Instance().Snd_Bgm = static_cast<float>(n);
    apply_volumes();
}

void Cregit_Manager::Btn_Se(int n) {
    // The click is requested before the change, while the old volume is still set.
    play_button_sound(engine());
    se_set(n);
}

void Cregit_Manager::Btn_Bgm(int n) {
    play_button_sound(engine());
    bgm_set(n);
}

void Cregit_Manager::Btn_Language() { set_shown(_language_Serect, true); }

void Cregit_Manager::Btn_Cr() {
    play_button_sound(engine());
    engine().device().open_url(Kihon::Instance().MyGames);
}

void Cregit_Manager::Btn_Privacy() {
    play_button_sound(engine());
    engine().device().open_url(privacy_page(engine()));
}

void Cregit_Manager::Btn_Terms() {
    play_button_sound(engine());
    engine().device().open_url(Kihon::Instance().MyTerms);
}

void Cregit_Manager::Btn_Review() {
    play_button_sound(engine());
    // Without a prompt object the button just closes the window.
    if (Review_Manager* prompt = _review_Manager.get()) prompt->Review_Set();
    set_shown(_canvas, false);
}

void Cregit_Manager::Btn_Mail() { engine().device().open_url(mail_link(engine())); }

void Cregit_Manager::Btn_Open() {
    play_button_sound(engine());
    set_shown(_canvas, true);
}

void Cregit_Manager::Btn_Exit() {
    play_button_sound(engine());
    set_shown(_canvas, false);
}

std::string Cregit_Manager::privacy_page(eng::Engine& engine) {
    return "https://" + engine.config().get(kPublisherHostKey, kPublisherHostDefault) + "/PrivacyPolicy.html";
}

std::string Cregit_Manager::mail_link(eng::Engine& engine) {
    // The subject holds Japanese text, which a link may carry only percent-encoded; encoding also
    // keeps an "&" in the name from starting a new field. The empty body leaves the message blank
    // for the player.
    const std::string subject = std::string("問い合わせ：") + Kihon::App_Nam;
    return "mailto:" + engine.config().get(kContactMailKey, kContactMailDefault) +
           "?subject=" + eng::percent_encode(subject) + "&body=";
}

}  // namespace shell
