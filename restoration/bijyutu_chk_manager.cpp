#include "restoration/bijyutu_chk_manager.hpp"

#include <algorithm>

#include "engine/core/engine.hpp"
#include "engine/util/log.hpp"
#include "frame/audio_manager.hpp"
#include "frame/data_manager.hpp"
#include "frame/game_data.hpp"
#include "frame/kihon.hpp"
#include "frame/localization_manager.hpp"
#include "frame/message_manager.hpp"
#include "frame/message_window.hpp"
#include "frame/save_data.hpp"
#include "frame/scene_table.hpp"
#include "publisher/scene_ads.hpp"
#include "restoration/ad_hint_manager.hpp"
#include "restoration/daikin_siharai_manager.hpp"
#include "restoration/repair_effects.hpp"
#include "restoration/round_input.hpp"
#include "restoration/round_parts.hpp"
#include "frame/window_list.hpp"
#include "restoration/round_windows.hpp"
#include "restoration/tutorial_manager.hpp"

namespace restoration {

using My_Data_Constants::Game_Data;
using My_Data_Constants::Kihon;

namespace {

constexpr const char* kArtworkPrefix = "Bijyutuhin/Bijyutu_";
constexpr const char* kErrorKey = "Syuhuku_Err";
constexpr const char* kGameStart = "Game_Start";

// Joins the localized texts with line breaks, so two keys give two lines. No break is added while
// the result is still empty, so there is none at the start.
std::string text_of(std::initializer_list<const char*> keys) {
    std::string out;
    for (const char* k : keys) {
        if (!out.empty()) out += "\n";
        out += frame::GetLocalizedValue(k);
    }
    return out;
}


}  // namespace

const char* round_state_name(RoundState s) {
    switch (s) {
        case RoundState::SetUp: return "SetUp";
        case RoundState::Playing: return "Playing";
        case RoundState::Judging: return "Judging";
        case RoundState::Paused: return "Paused";
        case RoundState::TimedOut: return "TimedOut";
        case RoundState::Cleared: return "Cleared";
    }
    return "?";
}

// The Game_Start message is sent by the delayed invoke in Game_Star_Moji. The others are window
// answers, and n is the position of the pressed button in the labels given to open: with Btn_Yes
// and Btn_No, 0 is yes and 1 is no.
Bijyutu_Chk_Manager::Bijyutu_Chk_Manager() {
    on_message(kGameStart, [this] { Game_Start(); });
    on_message(kExit, [this](int n) { Massage_Btn_Exit(n); });
    on_message(kTuika, [this](int n) { Massage_Tuika(n); });
    on_message(kRe, [this](int n) { Massage_Btn_Re(n); });
    on_message(kAd, [this](int n) { Massage_Btn_Ad(n); });
    on_message(kHart, [this](int n) { Massage_Btn_Hart(n); });
    on_message(kDown, [this](int n) { Massage_Btn_Down(n); });
    on_message(kError, [this](int n) { Massage_Btn_Error(n); });
}

// ---- entry ----

void Bijyutu_Chk_Manager::Syoki_Set() {
    _down_nam.clear();
    _down_hit.clear();
    _hude_cnt = 0;
    _hude_max = 0;
    m_all_found = false;
    m_round_ready = false;
    set_state(RoundState::SetUp);
    cancel_invoke(kGameStart);
    hint_destroy();
    for (auto& copy : m_copies)
        if (eng::Object* o = copy.get()) o->destroy();
    if (auto* pay = _daikinSiharai_Manager.get()) pay->Hihyouji_Set();
    if (eng::Object* bar = m_round_bar.get()) bar->set_active(false);

    frame::SaveData& sd = frame::SaveData::Instance();
    const int owned = sd.My_Get_Bijyutu;
    if (owned < 0 || owned >= Game_Data::Bijyutuhin_Max) {
        round_error("no artwork to restore (index " + std::to_string(owned) + ")");
        return;
    }
    if (sd.My_Lv == owned) {
        sd.Syuhuku_Miss = false;
        if (sd.My_Lv + 1 != Game_Data::Bijyutuhin_Max) {
            if (auto* pay = _daikinSiharai_Manager.get()) pay->Hyouji_Set();
            if (eng::Object* money = _my_money_obj.get()) money->set_active(true);
            return;
        }
        if (eng::Object* money = _my_money_obj.get()) money->set_active(false);
        open(kExit, text_of({"Up_date"}), {"Btn_Exit"});
        return;
    }
    if (!sd.Syuhuku_Miss) {
        if (auto* hart = _hart_Manager.get()) hart->Syoki_Set();
        if (!bijyutuhin_set(owned)) {
            round_error("artwork " + std::to_string(owned) + " could not be built");
            return;
        }
        if (eng::Object* money = _my_money_obj.get()) money->set_active(false);
        if (eng::Object* bar = m_round_bar.get()) bar->set_active(true);
        m_round_ready = true;
        if (sd.T_Syuhuku) Game_Star_Moji();
        return;
    }
    if (eng::Object* money = _my_money_obj.get()) money->set_active(false);
    pause();
    open(kTuika, text_of({"Ad_3", "Ad_4"}), {"Btn_Ad_Exit", "Btn_Ad_Syuhuku"});
}

void Bijyutu_Chk_Manager::round_error(const std::string& why) {
    eng::log_error("Restoration: " + why);
    if (eng::Object* money = _my_money_obj.get()) money->set_active(false);
    open(kError, text_of({kErrorKey}), {"Btn_Exit"});
}

// Builds the copies under _target_put: index 0 is the one with its drag component shut off, index
// 1 the damaged one that takes taps. Returns false if the template is absent or a copy lacks its
// picture or drag component.
bool Bijyutu_Chk_Manager::bijyutuhin_set(int nam) {
    eng::log_debug("bijyutuhin_set " + std::to_string(nam));
    _bijyutu_nam = nam;
    const std::string path = kArtworkPrefix + std::to_string(nam);
    eng::Resources& res = engine().resources();
    if (!res.has_template(path)) return false;
    for (int i = 0; i < 2; ++i) {
        eng::Object* copy = res.instantiate(engine(), path, _target_put.get());
        eng::Object* picture = copy ? copy->find_child("Bijyutu") : nullptr;
        if (!picture || !copy->get<Bijyutu_Drag_Move>()) {
            if (copy) copy->destroy();
            // When the second copy fails, the first is removed as well, so a failed build leaves
            // no half-finished board.
            if (eng::Object* first = m_copies[0].get(); i == 1 && first) first->destroy();
            return false;
        }
        copy->set_name(_obj_name[i]);
        if (eng::Object* anchor = _target_obj[i].get()) copy->set_local_position(anchor->local_position());
        _bijyutu_obj[i] = picture;
        m_copies[i] = copy;
        // Only the damaged copy can be tapped.
        if (i == 0) copy->get<Bijyutu_Drag_Move>()->Syoki_Destroy();
    }
    eng::Object* down = m_copies[1].get();
    _bijyutu_Override = down->get<Bijyutu_Override>();
    if (auto* hint = _ad_Hint_Manager.get()) hint->_b_down = down;
    // Input is wired in a routine, so this method returns true before the drag and pinch
    // components know their pictures.
    start_routine(set_up_input());
    return true;
}

eng::Routine Bijyutu_Chk_Manager::set_up_input() {
    co_await eng::end_of_frame();
    // Looked up after the wait, since the copy may have been destroyed during the frame; then
    // there is nothing to wire.
    eng::Object* down = m_copies[1].get();
    if (!down) co_return;
    if (auto* drag = down->get<Bijyutu_Drag_Move>()) drag->Syoki_Set(_bijyutu_obj[1].get(), _bijyutu_obj[0].get(), 1);
    if (auto* pinch = _pinchi_InOut_Manager.get()) pinch->Syoki_Set(_bijyutu_obj[0].get(), _bijyutu_obj[1].get());
}

// ---- start ----

void Bijyutu_Chk_Manager::Game_Star_Moji() {
    // A start banner with no round behind it would open input on nothing.
    if (!m_round_ready || m_state == RoundState::Cleared || m_state == RoundState::TimedOut) return;
    eng::log_debug("Game_Star_Moji");
    if (auto* banners = _startEnd_Manager.get()) banners->Start_Set();
    invoke(kGameStart, kStartDelay);
}

void Bijyutu_Chk_Manager::Game_Start() {
    if (!m_round_ready) return;
    if (m_state == RoundState::Paused) {
        if (m_before_pause == RoundState::SetUp) m_before_pause = RoundState::Playing;
        set_hint_button(true);
        return;
    }
    if (m_state != RoundState::SetUp) return;
    set_state(RoundState::Playing);
    set_hint_button(true);
}

// Takes the list of damaged spots. hit and nam are parallel and must have the same length, because
// Tap_Chk_OK reads _down_nam with an index into _down_hit. The list size also becomes the number
// of finds needed to clear.
void Bijyutu_Chk_Manager::Down_List_Hit_Eria(const std::vector<Hit_Eria*>& hit, const std::vector<int>& nam) {
    _down_hit.clear();
    for (Hit_Eria* h : hit) _down_hit.emplace_back(h);
    _down_nam = nam;
    _hude_max = static_cast<int>(_down_hit.size());
    if (auto* marks = _hude_Manager.get()) marks->Syoki_Set(_hude_max, false);
}

Hit_Eria* Bijyutu_Chk_Manager::spot(int nam) const {
    for (const auto& h : _down_hit)
        if (Hit_Eria* area = h.get(); area && area->_nam == nam) return area;
    return nullptr;
}

// ---- taps ----

void Bijyutu_Chk_Manager::syuhuku_start(eng::Vec2 at) {
    const char* tool = uses_hammer(_bijyutu_nam) ? "Ohter/Pre_Hanmer" : "Ohter/Pre_Hude";
    if (eng::Object* fx = engine().resources().instantiate(engine(), tool, _target_obj[1].get()))
        fx->set_local_position({at.x, at.y, 0});
}

void Bijyutu_Chk_Manager::Tap_Chk_OK(eng::Vec2 serect_transform, int nam, Hit_Eria* hit) {
    // A verdict that arrives after the round stopped playing is stale.
    if (m_state != RoundState::Playing) return;
    int k = -1;
    for (std::size_t i = 0; i < _down_hit.size(); ++i) {
        Hit_Eria* area = _down_hit[i].get();
        if (!area) continue;
        if (hit ? area == hit : (_down_nam[i] == nam && area->has_collider())) {
            k = static_cast<int>(i);
            break;
        }
    }
    if (k < 0) return;
    set_state(RoundState::Judging);
    if (_pre_hint.get() && nam == _hint_nam) hint_destroy();
    Hit_Eria* area = _down_hit[k].get();
    area->Hit_OK();
    syuhuku_start(serect_transform);
    if (auto* repair = _bijyutu_Override.get()) repair->Tap_Set(area);
    _hude_cnt += 1;
    // The mark is the one this tap earned, whatever happens during the wait.
    const int mark = _hude_cnt - 1;
    if (_hude_cnt >= _hude_max) {
        // The last spot stops the countdown for the rest of the judgement.
        m_all_found = true;
        set_state(RoundState::Judging);
    }
    start_routine(ok_routine(serect_transform, mark));
}

eng::Routine Bijyutu_Chk_Manager::ok_routine(eng::Vec2 at, int mark) {
    co_await eng::wait_seconds(_dougu_time_max);
    // A correct find is shown on both copies at the same place, while the tool and the wrong mark
    // appear on the damaged one alone.
    for (auto& anchor : _target_obj)
        if (eng::Object* fx = engine().resources().instantiate(engine(), "Ohter/Pre_OK", anchor.get()))
            fx->set_local_position({at.x, at.y, 0});
    play_se(engine(), "OK");
    co_await eng::wait_seconds(_move_time_max);
    if (auto* marks = _hude_Manager.get()) marks->Sprite_On(mark);
    // This does not look at m_state: a round whose last spot was found is cleared even if it was
    // paused during the waits.
    if (m_all_found)
        clear();
    else
        judgement_done();
}

void Bijyutu_Chk_Manager::Tap_Chk_NG(eng::Vec2 serect_transform) {
    if (_move_chk || m_state != RoundState::Playing) return;
    set_state(RoundState::Judging);
    syuhuku_start(serect_transform);
    start_routine(ng_routine(serect_transform));
}

eng::Routine Bijyutu_Chk_Manager::ng_routine(eng::Vec2 at) {
    co_await eng::wait_seconds(_dougu_time_max);
    eng::log_debug("Tap NG");
    if (eng::Object* fx = engine().resources().instantiate(engine(), "Ohter/Pre_NG", _target_obj[1].get()))
        fx->set_local_position({at.x, at.y, 0});
    play_se(engine(), "NG");
    co_await eng::wait_seconds(_move_time_max);
    float left = 0;
    if (auto* hart = _hart_Manager.get()) left = hart->Miss_Set();
    // With nothing left after the penalty, play is not reopened and _move_chk stays true. Without
    // a heart manager, left stays 0 and the result is the same.
    if (left > 0) judgement_done();
}

void Bijyutu_Chk_Manager::judgement_done() {
    if (m_state == RoundState::Judging) {
        set_state(RoundState::Playing);
    } else if (m_state == RoundState::Paused && m_before_pause == RoundState::Judging) {
        m_before_pause = RoundState::Playing;
    }
}

// ---- clear ----

void Bijyutu_Chk_Manager::clear() {
    if (m_state == RoundState::Cleared) return;
    eng::log_debug("Clear " + std::to_string(_bijyutu_nam));
    set_state(RoundState::Cleared);
    set_hint_button(false);
    if (auto* banners = _startEnd_Manager.get()) banners->End_Set();
    frame::SaveData& sd = frame::SaveData::Instance();
    sd.My_Lv = sd.My_Get_Bijyutu;
    sd.Bijyutuhin_Serect = sd.My_Get_Bijyutu;
    start_routine(clear_routine());
    for (int lv : Kihon::Lv_Chk)
        if (sd.My_Lv == lv) {
            eng::log_debug("Review_On " + std::to_string(lv));
            sd.Review_On = true;
        }
}

eng::Routine Bijyutu_Chk_Manager::clear_routine() {
    co_await eng::wait_seconds(kEndWait);
    if (frame::SaveData::Instance().My_Lv == 0) {
        Game_Data::Instance().Tark_Serect = 1;
        change_scene(frame::kSceneStory);
    } else {
        next_stage();
    }
}

void Bijyutu_Chk_Manager::next_stage() {
    if (m_leaving) return;
    if (frame::SaveData::Instance().T_Moyougae) veltrix::scene_ads(engine()).ShowInterstitial();
    Ad_Interstitial_End();
}

void Bijyutu_Chk_Manager::Ad_Interstitial_End() {
    if (frame::SaveData::Instance().My_Lv + 1 != Game_Data::Bijyutuhin_Max) {
        change_scene(frame::kSceneMuseum);
    } else {
        Game_Data::Instance().Tark_Serect = 100;
        change_scene(frame::kSceneStory);
    }
}

void Bijyutu_Chk_Manager::change_scene(int number) {
    // The first request wins. Buttons, routines and ad callbacks can each ask to leave, and later
    // requests are dropped.
    if (m_leaving) return;
    m_leaving = true;
    frame::Data_Manager::ScreenChange(engine(), number);
}

void Bijyutu_Chk_Manager::go_museum() { change_scene(frame::kSceneMuseum); }

void Bijyutu_Chk_Manager::Re_Start_Close() { go_museum(); }

// ---- time over and continue ----

void Bijyutu_Chk_Manager::Time_Over() {
    if (m_all_found || m_state == RoundState::Cleared || m_state == RoundState::TimedOut) return;
    if (m_state == RoundState::Paused) {
        if (m_before_pause == RoundState::TimedOut || m_before_pause == RoundState::Cleared) return;
        m_before_pause = RoundState::TimedOut;
    } else {
        set_state(RoundState::TimedOut);
    }
    set_hint_button(false);
    start_routine(time_over_routine());
}

eng::Routine Bijyutu_Chk_Manager::time_over_routine() {
    if (auto* banners = _startEnd_Manager.get()) banners->Miss_Set();
    frame::SaveData& sd = frame::SaveData::Instance();
    if (sd.T_Miss) {
        // Recorded before the wait, so that leaving during it still makes the next Syoki_Set offer
        // the retry instead of a fresh round.
        sd.Syuhuku_Miss = true;
        co_await eng::wait_seconds(kEndWait);
        if (m_leaving) co_return;
        open(kAd, text_of({"Ad_1", "Ad_2"}), {"Btn_Ad_Exit", "Btn_Ad_Syuhuku"});
        pause();
    } else {
        if (auto* tutorial = _tutorial_Manager.get()) tutorial->Syuhuku_Miss();
        pause();
    }
}

void Bijyutu_Chk_Manager::Hart_Get() {
    if (m_leaving || m_state == RoundState::Cleared || !m_round_ready) return;
    frame::SaveData::Instance().Syuhuku_Miss = false;
    if (auto* hart = _hart_Manager.get()) hart->Time_Plus_Set();
    if (m_state == RoundState::Paused)
        m_before_pause = RoundState::Playing;
    else
        set_state(RoundState::Playing);
    resume();
    set_hint_button(true);
}

void Bijyutu_Chk_Manager::Re_Start_Get() {
    frame::SaveData::Instance().Syuhuku_Miss = false;
    Syoki_Set();
    resume();  // the restarted round's clock runs from here
    if (m_round_ready && frame::SaveData::Instance().T_Syuhuku) return;
    // No round to time, or its explanation comes first: the clock waits for play.
    if (auto* hart = _hart_Manager.get()) hart->Set_move(false);
    if (!m_round_ready) return;
    // Set-up starts the round itself only once it was explained; otherwise the
    // explanation runs first, as on entry, and starts it when it ends.
    if (auto* tutorial = _tutorial_Manager.get())
        tutorial->start_tutorial(1);
    else
        Game_Star_Moji();
}

// ---- hint ----

void Bijyutu_Chk_Manager::hint_destroy() {
    if (Pre_Hint* marker = _pre_hint.get()) marker->My_OnDestroy();
    _pre_hint = nullptr;
    // -1 stands for no hinted spot.
    _hint_nam = -1;
}

void Bijyutu_Chk_Manager::Hint_Set() {
    _hint_nam = -1;
    Hit_Eria* found = nullptr;
    // Picks the first spot in list order that still has a collider, which is how an unfound spot
    // is recognised here. If there is none, no marker appears and the pictures keep their pan and
    // zoom.
    for (const auto& h : _down_hit)
        if (Hit_Eria* area = h.get(); area && area->has_collider()) {
            found = area;
            break;
        }
    if (!found) return;
    _hint_nam = found->_nam;
    const eng::Vec3 at = found->object().local_position();
    for (auto& picture : _bijyutu_obj)
        if (eng::Object* p = picture.get()) {
            // Both pictures go back to the centre at scale 1, because a spot's local position
            // matches its place under the anchor only on an unmoved, unzoomed picture. The depth
            // is kept, as it decides which collider a press reaches first.
            p->set_local_position({0, 0, p->local_position().z});
            p->set_local_scale({1, 1, 0});
        }
    eng::Object* marker = engine().resources().instantiate(engine(), "Ohter/Pre_Hint", _target_obj[1].get());
    if (!marker) return;
    marker->set_local_position({at.x, at.y, 0});
    // The old marker is removed only after the new one exists, so a failed instantiate leaves it
    // in place.
    if (Pre_Hint* old = _pre_hint.get()) old->My_OnDestroy();
    _pre_hint = marker->get<Pre_Hint>();
    if (Pre_Hint* p = _pre_hint.get()) p->_target_obj = &found->object();
}

// ---- exit ----

void Bijyutu_Chk_Manager::Btn_Eixt() {
    // Once every spot is found the hand-over to the next scene must not be lost.
    if (m_leaving || m_all_found || m_state == RoundState::Cleared) return;
    play_se(engine(), "Btn");
    pause();
    open(kDown, text_of({"Syuhuku_Eixt"}), {"Btn_Yes", "Btn_No"});
}

// ---- pause ----

void Bijyutu_Chk_Manager::pause() {
    if (auto* hint = _ad_Hint_Manager.get())
        hint->move_stop();
    else
        enter_pause();
}

void Bijyutu_Chk_Manager::resume() {
    if (auto* hint = _ad_Hint_Manager.get())
        hint->move_start();
    else
        leave_pause();
}

void Bijyutu_Chk_Manager::enter_pause() {
    if (m_state == RoundState::Paused) return;
    m_before_pause = m_state;
    set_state(RoundState::Paused);
}

void Bijyutu_Chk_Manager::leave_pause() {
    if (m_state == RoundState::Paused) set_state(m_before_pause);
}

void Bijyutu_Chk_Manager::set_state(RoundState s) {
    m_state = s;
    _move_chk = s != RoundState::Playing;
    if (auto* hart = _hart_Manager.get())
        hart->Set_move(s == RoundState::Playing || (s == RoundState::Judging && !m_all_found));
}

void Bijyutu_Chk_Manager::set_hint_button(bool on) {
    if (auto* hint = _ad_Hint_Manager.get()) hint->Set_btn_ad(on);
}

// ---- windows ----

void Bijyutu_Chk_Manager::open(std::string_view handler, const std::string& text, std::vector<std::string> labels) {
    frame::open_window(_mesageScript, _mesageWindow, object(), handler, text, labels);
}

void Bijyutu_Chk_Manager::answer() {
    play_se(engine(), "Btn");
    frame::close_newest(_mesageWindow);
}

void Bijyutu_Chk_Manager::Massage_Btn_Exit(int) {
    answer();
    go_museum();
}

void Bijyutu_Chk_Manager::Massage_Btn_Error(int) {
    answer();
    go_museum();
}

void Bijyutu_Chk_Manager::Massage_Tuika(int nam) {
    answer();
    offer_video(nam, &Bijyutu_Chk_Manager::go_museum, &Bijyutu_Chk_Manager::Re_Start_Get,
                &Bijyutu_Chk_Manager::Re_Start_NG);
}

void Bijyutu_Chk_Manager::offer_video(int nam, Step then, Step granted, Step failed) {
    if (nam == 0) {
        (this->*then)();
        return;
    }
    if (nam != 1) return;
    eng::Ref<Bijyutu_Chk_Manager> self(this);
    veltrix::scene_ads(engine()).ShowVideo(
        [self, then, granted] {
            if (auto* me = self.get()) {
                (me->*granted)();
                (me->*then)();
            }
        },
        [self, failed] {
            if (auto* me = self.get()) (me->*failed)();
        });
}

void Bijyutu_Chk_Manager::Re_Start_NG() { open(kRe, text_of({"Ad_Ng"}), {"Btn_Exit"}); }

void Bijyutu_Chk_Manager::Massage_Btn_Re(int) {
    answer();
    // This window follows a failed video, and its single button still grants the restart.
    // Massage_Btn_Hart, the answer to a failed continue video, leaves through next_stage instead.
    Re_Start_Get();
}

void Bijyutu_Chk_Manager::Massage_Btn_Ad(int nam) {
    answer();
    offer_video(nam, &Bijyutu_Chk_Manager::next_stage, &Bijyutu_Chk_Manager::Hart_Get, &Bijyutu_Chk_Manager::Hart_NG);
}

void Bijyutu_Chk_Manager::Hart_NG() { open(kHart, text_of({"Ad_Ng"}), {"Btn_Exit"}); }

void Bijyutu_Chk_Manager::Massage_Btn_Hart(int) {
    answer();
    next_stage();
}

void Bijyutu_Chk_Manager::Massage_Btn_Down(int nam) {
    answer();
    // No returns to the state held before the window opened, including a judgement still under
    // way; yes gives up the round and goes to the museum.
    if (nam == 1)
        resume();
    else if (nam == 0)
        go_museum();
}

}  // namespace restoration
