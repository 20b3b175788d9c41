#include "museum/ad_bijyutukan.hpp"

#include <cmath>
#include <cstdio>

#include "engine/core/engine.hpp"
#include "engine/core/tween.hpp"
#include "engine/ui/animator.hpp"
#include "engine/ui/image.hpp"
#include "engine/ui/particle_emitter.hpp"
#include "engine/util/log.hpp"
#include "frame/audio_manager.hpp"
#include "frame/data_manager.hpp"
#include "frame/game_data.hpp"
#include "frame/localization_manager.hpp"
#include "frame/message_manager.hpp"
#include "frame/palette.hpp"
#include "frame/save_data.hpp"
#include "frame/scene_table.hpp"
#include "frame/web_data.hpp"
#include "frame/window_list.hpp"
#include "museum/houti_manager.hpp"
#include "museum/moyougae.hpp"
#include "publisher/scene_ads.hpp"

namespace museum {

namespace {

using frame::SaveData;
using My_Data_Constants::Game_Data;
using My_Data_Constants::Web_Data;

constexpr const char* kMassageBtnDown = "Massage_Btn_Down";

frame::AudioManager* audio(eng::Engine& engine) { return frame::AudioManager::Instance(engine); }

void play(eng::Engine& engine, const char* se) {
    if (auto* a = audio(engine)) a->PlaySE(se);
}

void music(eng::Engine& engine, const char* name) {
    if (auto* a = audio(engine)) a->PlayBGM(name, 1.5f);
}

// The server's minutes in a wider type: a huge value is a long wait, not a wrapped one.
float minutes_to_seconds(int minutes) { return static_cast<float>(static_cast<std::int64_t>(minutes) * 60); }

// An empty reference is skipped, so a scene object that is not wired does no harm to the callers.
void set_shown(const eng::Ref<eng::Object>& o, bool on) {
    if (eng::Object* obj = o.get()) obj->set_active(on);
}

}  // namespace

// ---------------------------------------------------------------- director and rush

std::string Ad_Bijyutukan_Manager::countdown(float wait_max, float elapsed) {
    // Truncation drops the fraction: with a wait of 180 s and 0.5 s elapsed, 179.5 becomes 179 and
    // prints as 02:59, and the last second reads 00:00. Two digits are a minimum width, so 6000 s
    // would print as 100:00.
    const auto s = static_cast<long long>(std::trunc(wait_max - elapsed));
    char buf[32];
    std::snprintf(buf, sizeof buf, "%02lld:%02lld", s / 60, s % 60);
    return buf;
}

// The delayed calls and the message window reach these methods by name, so the strings must match
// those given to invoke and MassageWindow_Put.
void Ad_Bijyutukan_Manager::on_create() {
    on_message("kantyou_ugoki", [this] { kantyou_ugoki(); });
    on_message("wark_end", [this] { wark_end(); });
    on_message("houti_end", [this] { houti_end(); });
    on_message(kMassageBtnDown, [this](int n) { Massage_Btn_Down(n); });
    on_message("Massage_Btn_Ad", [this](int n) { Massage_Btn_Ad(n); });
}

void Ad_Bijyutukan_Manager::on_start() {
    kantyou_ugoki();
    set_ugoki(kUgokiStart);
    if (!SaveData::Instance().T_CoinGet) {
        set_shown(_btn_ad, false);
        return;
    }
    if (eng::TextGraphic* t = _text.get()) t->set_text("");
    if (eng::Object* k = _kantyou_obj.get()) _startX = k->local_position().x;
    _wait_max = minutes_to_seconds(Web_Data::Instance().Ad_Time);
    start_chk();
}

// Schedules itself again even when the pose is left alone, so idling resumes by itself after a
// rush. _kantyou_wark or _ad_move blocks it from overwriting the poses of the walks and the rush.
void Ad_Bijyutukan_Manager::kantyou_ugoki() {
    if (!_kantyou_wark && !_ad_move) set_ugoki(engine().random().range_int(0, 2) == 0 ? kUgokiIdleA : kUgokiIdleB);
    invoke("kantyou_ugoki", kIdleEvery);
}

void Ad_Bijyutukan_Manager::set_ugoki(int value) {
    if (eng::Animator* a = _anima.get()) a->set_integer(kUgoki, value);
}

// A Bonuss_Time of 0 means there is no wait to resume. Otherwise the wait goes on from the
// recorded end, time with the game closed included; if it is already over, the first on_update
// makes the button ready.
void Ad_Bijyutukan_Manager::start_chk() {
    const std::int64_t bonus = SaveData::Instance().Bonuss_Time;
    if (bonus != 0) {
        _old_time = bonus;
        _time_chk = true;
        off_btn();
    } else {
        on_btn();
    }
}

void Ad_Bijyutukan_Manager::on_btn() {
    set_shown(_btn_ad, true);
    if (eng::Image* h = _hukidashi.get()) h->set_picture(_sprite_ok);
    // Without this, on_update would come back here every frame once the wait is over.
    _time_chk = false;
    _btn_chk = true;
    if (eng::TextGraphic* t = _text.get()) t->set_text("");
}

// Keeps the button visible for the countdown and makes Btn_Ad refuse presses through _btn_chk. It
// does not start the countdown: both callers in this class set _old_time and _time_chk first.
void Ad_Bijyutukan_Manager::off_btn() {
    set_shown(_btn_ad, true);
    if (eng::Image* h = _hukidashi.get()) h->set_picture(_sprite_wait);
    _btn_chk = false;
}

void Ad_Bijyutukan_Manager::on_update(const eng::FrameTime&) {
    if (!_time_chk) return;
    const float elapsed = Houti_Manager::elapsed_seconds(engine().clock().local_ticks(), _old_time);
    if (elapsed >= _wait_max) {
        on_btn();
        return;
    }
    if (eng::TextGraphic* t = _text.get()) t->set_text(countdown(_wait_max, elapsed));
}

void Ad_Bijyutukan_Manager::Btn_Ad() {
    if (!_btn_chk) {
        eng::log_debug("[Ad_Bijyutukan] the rush is not ready yet");
        return;
    }
    play(engine(), "Btn");
    char seconds[16];
    std::snprintf(seconds, sizeof seconds, "%g", static_cast<double>(Game_Data::Bonues_Time));
    const std::string text = frame::GetLocalizedValue("Ad_Bijyutukan") + "\n" + seconds + frame::GetLocalizedValue("Ad_Time");
    frame::open_window(_mesageScript, _mesageWindow, object(), kMassageBtnDown, text, {"Btn_No", "Btn_Sityou"});
}

void Ad_Bijyutukan_Manager::Massage_Btn_Down(int nam) {
    // One answer per window: with none standing, a late answer changes nothing.
    if (!frame::close_newest(_mesageWindow)) return;
    play(engine(), "Btn");
    if (nam == 1) ad_move();
}

void Ad_Bijyutukan_Manager::Massage_Btn_Ad(int) {
    play(engine(), "Btn");
    frame::close_newest(_mesageWindow);
}

void Ad_Bijyutukan_Manager::ad_move() {
    veltrix::SceneAds& ads = veltrix::scene_ads(engine());
    if (ads.IsVideoAdAvaliable()) {
        // An answer that comes after the museum is gone finds no manager.
        eng::Ref<Ad_Bijyutukan_Manager> self = this;
        ads.ShowVideo(
            [self] {
                if (Ad_Bijyutukan_Manager* m = self.get(); m && !m->is_destroying()) m->houti_start();
            },
            [] {});
    }
    set_shown(_btn_ad, false);
}

// With a 15 s rush, the walk in takes 1.5 s, the rush pose follows 1 s after arrival, houti_end
// comes 15 s after arrival and the walk back takes another 1.5 s. Bonues_Time has to stay longer
// than kPoseAfter, or wark_end would overwrite the flags and pose of the way back.
void Ad_Bijyutukan_Manager::houti_start() {
    _kantyou_wark = true;
    set_ugoki(kUgokiIn);
    eng::Object* k = _kantyou_obj.get();
    if (!k) return;
    eng::Ref<Ad_Bijyutukan_Manager> self = this;
    eng::do_local_move_x(*k, 0, kWalkSeconds)->set_ease(eng::Ease::Linear).on_complete([self] {
        Ad_Bijyutukan_Manager* m = self.get();
        if (!m) return;
        music(m->engine(), "Bgm_Ad");
        m->invoke("wark_end", kPoseAfter);
        if (Houti_Manager* h = m->_houti_Manager.get()) h->_time_max = h->_time_bonus;
        m->invoke("houti_end", Game_Data::Bonues_Time);
        if (eng::ParticleEmitter* p = m->_particle.get()) p->play();
    });
}

// Hands over from the walking flag to the rush flag, so the idle poses stay blocked until the walk
// back is finished.
void Ad_Bijyutukan_Manager::wark_end() {
    _ad_move = true;
    _kantyou_wark = false;
    set_ugoki(kUgokiRush);
}

void Ad_Bijyutukan_Manager::houti_end() {
    music(engine(), "Bgm_Bijyutu");
    _kantyou_wark = true;
    set_ugoki(kUgokiBack);
    eng::Object* k = _kantyou_obj.get();
    if (!k) return;
    eng::Ref<Ad_Bijyutukan_Manager> self = this;
    eng::do_local_move_x(*k, _startX, kWalkSeconds)->set_ease(eng::Ease::Linear).on_complete([self] {
        Ad_Bijyutukan_Manager* m = self.get();
        if (!m) return;
        m->_ad_move = false;
        m->_kantyou_wark = false;
        m->set_ugoki(kUgokiIdleA);
        // Restored only on arrival, so visitors still come at the rush pace during the walk back.
        if (Houti_Manager* h = m->_houti_Manager.get()) h->_time_max = h->_time_normal;
        if (eng::ParticleEmitter* p = m->_particle.get()) p->stop();
        SaveData& r = SaveData::Instance();
        // The wait counts from here, not from the purchase. The record's copy serves the next
        // launch, _old_time the countdown in this one.
        r.Bonuss_Time = m->engine().clock().local_ticks();
        m->_old_time = r.Bonuss_Time;
        m->_time_chk = true;
        m->off_btn();
    });
}

// ---------------------------------------------------------------- interstitials

void Ad_Interstitial_Manager::on_start() {
    _old_time = SaveData::Instance().Ad_Interstitial;
    _wait_max = minutes_to_seconds(Web_Data::Instance().Ad_Inter);
}

void Ad_Interstitial_Manager::on_update(const eng::FrameTime&) {
    if (!SaveData::Instance().T_Moyougae || _hyouji_chk) return;
    const std::int64_t now = engine().clock().local_ticks();
    if (Houti_Manager::elapsed_seconds(now, _old_time) < _wait_max) return;
    _hyouji_chk = true;
    veltrix::SceneAds& ads = veltrix::scene_ads(engine());
    if (SaveData::Instance().T_Moyougae && ads.CheckInterstitialTime()) ads.ShowInterstitial();
    _old_time = now;
    _hyouji_chk = false;
}

void Ad_Interstitial_Manager::Ad_Interstitial_End() {
    _old_time = engine().clock().local_ticks();
    _hyouji_chk = false;
}

// ---------------------------------------------------------------- music

void Bijyutukan_Manager::on_create() {
    on_message("bgm_start", [this] { music(engine(), "Bgm_Bijyutu"); });
}

void Bijyutukan_Manager::on_start() { invoke("bgm_start", kMusicAfter); }

// ---------------------------------------------------------------- menu

void Menu_Manager::on_start() {
    _serect_nam = 1;
    show_chosen();
}

void Menu_Manager::show_chosen() {
    for (std::size_t i = 0; i < _mark_obj.size(); ++i) {
        const bool chosen = static_cast<int>(i) == _serect_nam;
        set_shown(_mark_obj[i], chosen);
        if (eng::TextGraphic* t = m_labels[i].get()) t->set_color(chosen ? frame::palette::Ink : frame::palette::Cream);
    }
}

void Menu_Manager::choose(int nam, bool shop_shown) {
    play(engine(), "Btn");
    _serect_nam = nam;
    show_chosen();
    if (Moyougae_Manager* m = _moyougae_Manager.get()) set_shown(m->_canvas_ui, shop_shown);
}

void Menu_Manager::Btn_Syuhuku() {
    choose(0, false);
    frame::Data_Manager::ScreenChange(engine(), frame::kSceneRestoration);
}

void Menu_Manager::Btn_Bijyutu() { choose(1, false); }

void Menu_Manager::Btn_Moyougae() { choose(2, true); }

void Menu_Manager::Btn_Jimusitu() {
    choose(3, false);
    frame::Data_Manager::ScreenChange(engine(), frame::kSceneTitle);
}

}  // namespace museum
