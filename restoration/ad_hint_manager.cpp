#include "restoration/ad_hint_manager.hpp"

#include "engine/core/engine.hpp"
#include "engine/core/tween.hpp"
#include "frame/audio_manager.hpp"
#include "frame/localization_manager.hpp"
#include "frame/message_manager.hpp"
#include "frame/message_window.hpp"
#include "publisher/scene_ads.hpp"
#include "restoration/bijyutu_chk_manager.hpp"
#include "restoration/round_parts.hpp"
#include "frame/window_list.hpp"
#include "restoration/round_windows.hpp"

namespace restoration {

namespace {
// Each name serves both on_message and invoke; a mismatch would leave the delayed call without a
// handler.
constexpr const char* kMoveStart = "move_start";
constexpr const char* kHintGet = "hint_get";
}  // namespace

// Windows and timers reach this component by message name, so the handlers are set up at
// construction, before anything can be sent.
Ad_Hint_Manager::Ad_Hint_Manager() {
    on_message(kHandler, [this](int n) { Massage_Btn_Down(n); });
    on_message("Massage_Btn_Null", [this](int n) { Massage_Btn_Null(n); });
    on_message("Massage_Btn_Hint", [this](int n) { Massage_Btn_Hint(n); });
    on_message(kMoveStart, [this] { move_start(); });
    on_message(kHintGet, [this] { hint_get(); });
}

void Ad_Hint_Manager::on_start() {
    if (eng::Object* back = _ad_haikei.get()) back->set_active(false);
    // The round shows the button when play begins, two seconds on at the earliest.
    Set_btn_ad(false);
}

void Ad_Hint_Manager::Set_btn_ad(bool on) {
    if (eng::Object* btn = _btn_ad.get()) btn->set_active(on);
}

void Ad_Hint_Manager::move_stop() {
    m_paused = true;
    if (auto* chk = _bijyutu_Chk_Manager.get()) chk->enter_pause();
    if (eng::Object* back = _ad_haikei.get()) back->set_active(true);
    if (eng::Object* down = _b_down.get()) down->set_active(false);
    // Neither a dialog nor a video costs the player time, whatever the round was doing.
    if (auto* hart = _hart_Manager.get()) hart->Set_move(false);
}

void Ad_Hint_Manager::move_start() {
    m_paused = false;
    if (eng::Object* back = _ad_haikei.get()) back->set_active(false);
    if (auto* chk = _bijyutu_Chk_Manager.get()) chk->leave_pause();
    // The clock runs again at once, also for a round restarted in place that
    // still waits for its start banner.
    if (auto* hart = _hart_Manager.get()) hart->Set_move(true);
    if (eng::Object* down = _b_down.get()) down->set_active(true);
}

void Ad_Hint_Manager::hint_get() {
    if (auto* chk = _bijyutu_Chk_Manager.get()) chk->Hint_Set();
}

void Ad_Hint_Manager::Btn_Ad_Hint() {
    auto* chk = _bijyutu_Chk_Manager.get();
    // A hint belongs to a round in play; a judgement or a dialog must not be paused over.
    if (!chk || chk->state() != RoundState::Playing) return;
    play_se(engine(), "Btn");
    frame::open_window(_mesageScript, _mesageWindow, object(), kHandler, frame::GetLocalizedValue("Ad_Reword"),
                       {"Btn_Yes", "Btn_No"});
    move_stop();
}

void Ad_Hint_Manager::Massage_Btn_Down(int nam) {
    play_se(engine(), "Btn");
    // The question goes first, so a window the answer opens stays.
    frame::close_newest(_mesageWindow);
    if (nam == 1) {
        invoke(kMoveStart, _wait_time);
        return;
    }
    if (nam != 0) return;
    veltrix::SceneAds& ads = veltrix::scene_ads(engine());
    if (!ads.IsVideoAdAvaliable()) {
        // Nothing to watch: the round goes on rather than waiting for the exit button.
        invoke(kMoveStart, _wait_time);
        return;
    }
    eng::Ref<Ad_Hint_Manager> self(this);
    ads.ShowVideo(
        [self] {
            if (auto* me = self.get()) me->Ad_Get();
        },
        [self] {
            if (auto* me = self.get()) me->Ad_Close();
        });
}

// The hint is scheduled ahead of the resume with the same delay. Should Ad_Close also follow, its
// extra resume does no harm, because pauses are not counted.
void Ad_Hint_Manager::Ad_Get() {
    invoke(kHintGet, _wait_time);
    invoke(kMoveStart, _wait_time);
}

void Ad_Hint_Manager::Ad_Close() { invoke(kMoveStart, _wait_time); }

void Ad_Hint_Manager::Massage_Btn_Null(int) {
    play_se(engine(), "Btn");
    invoke(kMoveStart, _wait_time);
    frame::close_newest(_mesageWindow);
}

void Ad_Hint_Manager::Massage_Btn_Hint(int nam) { Massage_Btn_Null(nam); }

}  // namespace restoration
