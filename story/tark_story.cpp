#include "story/tark_story.hpp"

#include "engine/core/tween.hpp"
#include "engine/util/log.hpp"
#include "frame/data_manager.hpp"
#include "frame/game_data.hpp"
#include "frame/save_data.hpp"
#include "frame/scene_table.hpp"
#include "publisher/game_ad_manager.hpp"

namespace story {

void Tark_Story::on_create() {
    on_message(kAdStart, [this] { ad_start(); });
    register_episode_messages();
}

// Both episodes then refer to the same stage objects, while _turn_cnt, _serect_nam and m_ended
// stay their own. A stage field added to the class must be added here too, or the copies lack it.
void Tark_Story::copy_stage_from(const Tark_Story& o) {
    _bijyutu_Gloop_Tark = o._bijyutu_Gloop_Tark;
    _kyaku_obj = o._kyaku_obj;
    _dontyou = o._dontyou;
    _dontyou_L = o._dontyou_L;
    _dontyou_R = o._dontyou_R;
    _kantyou = o._kantyou;
    _sagishi = o._sagishi;
    _plyaer = o._plyaer;
    _hukidashi_kantyou = o._hukidashi_kantyou;
    _hukidashi_sagishi = o._hukidashi_sagishi;
    _hukidashi_player = o._hukidashi_player;
    _tark_Manager = o._tark_Manager;
    _serifu_Manager = o._serifu_Manager;
    _serect_Manager = o._serect_Manager;
    _btn_skip = o._btn_skip;
    _anten_image = o._anten_image;
}

void Tark_Story::start_up() {
    if (_anten_image) _anten_image->object().set_active(false);
    hukidashi_kesu();
}

void Tark_Story::hukidashi_kesu() {
    for (auto* o : {_hukidashi_kantyou.get(), _hukidashi_player.get(), _hukidashi_sagishi.get()})
        if (o) o->set_active(false);
}

void Tark_Story::hukidashi_on(int nam) {
    // Any other number, such as -1, lights nothing. Bubbles already on stay on, so a turn can show
    // two speakers.
    eng::Object* bubble = nam == 0 ? _hukidashi_kantyou.get()
                          : nam == 1 ? _hukidashi_player.get()
                          : nam == 2 ? _hukidashi_sagishi.get()
                                     : nullptr;
    if (bubble) bubble->set_active(true);
}

void Tark_Story::story_end() {
    if (m_ended) return;
    // Set before the exit is chosen, so a second call during the 0.5 s delay cannot start another
    // scene change.
    m_ended = true;
    if (_btn_skip) _btn_skip->set_active(false);
    if (_serect_Manager) _serect_Manager->object().set_active(false);
    if (My_Data_Constants::Game_Data::Instance().Tark_Ad)
        invoke(kAdStart, 0.5f);
    else
        Ad_Interstitial_End();
}

void Tark_Story::ad_start() {
    // The tutorial flag is asked first: no interval is used up before it is done.
    if (frame::SaveData::Instance().T_Moyougae) {
        auto& ads = veltrix::PersistentSingleton<veltrix::GameAdManager>::Instance(engine());
        if (ads.CheckInterstitialTime()) ads.ShowInterstitial();
    }
    // Reached whether or not an ad was due.
    frame::Data_Manager::ScreenChange(engine(), frame::kSceneMuseum);
}

void Tark_Story::Ad_Interstitial_End() {
    eng::log_info("\xE2\x91\xA0" "ADInterstital_End");
    const int next = My_Data_Constants::Game_Data::Instance().Screen_Nex;
    // Only 1 leads to the restoration scene; 0, 2 or any other value goes to the museum.
    frame::Data_Manager::ScreenChange(engine(), next == 1 ? frame::kSceneRestoration : frame::kSceneMuseum);
}

void Tark_Story::Btn_Skip() { story_end(); }

void Tark_Story::Anten_Start(float time, std::function<void()> done) { fade_overlay(0, 1, time, false, std::move(done)); }

void Tark_Story::Anten_End(float time, std::function<void()> done) { fade_overlay(1, 0, time, true, std::move(done)); }

void Tark_Story::fade_overlay(float from, float to, float time, bool hide_after, std::function<void()> done) {
    eng::Image* image = _anten_image.get();
    if (!image) {
        // With no overlay there is nothing to wait for; done must still run, or the steps behind
        // the fade would never resume.
        if (done) done();
        return;
    }
    // A new fade replaces the running one, so an old completion never hides
    // the overlay in the middle of the next fade.
    eng::kill_tweens(*image, false);
    image->object().set_active(true);
    // The start alpha is set outright, so a fade out begins fully black even if the fade it
    // replaced had only reached 0.4.
    image->set_color(eng::Color::black().with_alpha(from));
    eng::Ref<eng::Image> ref(image);
    auto tween = eng::do_fade(*image, to, time);
    tween->set_ease(eng::Ease::Linear);
    tween->on_complete([ref, hide_after, done = std::move(done)] {
        // Hidden before done runs, because done may start another fade that shows the overlay
        // again; in the other order that fade would be hidden at its start.
        if (ref && hide_after) ref->object().set_active(false);
        if (done) done();
    });
}

}  // namespace story
