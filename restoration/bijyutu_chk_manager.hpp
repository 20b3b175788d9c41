#pragma once
// Bijyutu_Chk_Manager: the restoration round. The scene's tutorial manager
// calls Syoki_Set on its first frame; from there the round runs through one
// explicit state:
//
//   SetUp    -> Playing    Game_Start, 2 s after the start banner
//   Playing  -> Judging    a right or wrong tap (1.1 s)
//   Judging  -> Playing    the judgement ends while the round still plays
//   Judging  -> Cleared    the last spot's judgement ends
//   Playing, Judging -> TimedOut   the countdown runs out
//   TimedOut -> Playing    a continue (Hart_Get)
//   any but Cleared -> Paused -> the state before   pause and resume
//
// Rules:
// - Input is open (_move_chk false) only while Playing; the countdown runs
//   while Playing and while Judging until the last spot is found. set_state
//   enters a state and sets both, and is the only writer of the state.
// - Time over, the clear and the hand-over to the next scene each run once a round.
// - Every answer closes the window it answers, then acts, so a window the
//   answer opens (a synchronous "Ad_Ng") stays open.
// - A record whose artwork index is outside the table, or whose artwork
//   cannot be built, never starts a round: the scene logs it and offers the
//   way back to the museum.
#include <string>
#include <vector>

#include "engine/core/math.hpp"
#include "engine/core/object.hpp"
#include "engine/core/ref.hpp"
#include "frame/window_list.hpp"
#include "restoration/artwork_data.hpp"

namespace frame {
class MessageWindow;
}

namespace restoration {

class Ad_Hint_Manager;
class Bijyutu_Override;
class DaikinSiharai_Manager;
class Hart_Manager;
class Hit_Eria;
class Hude_Manager;
class Pinchi_InOut_Manager;
class Pre_Hint;
class StartEnd_Manager;
class Tutorial_Manager;

inline constexpr const char* kChkManagerLabel = "Bijyutu_Chk_Manager";

enum class RoundState { SetUp, Playing, Judging, Paused, TimedOut, Cleared };
const char* round_state_name(RoundState s);

class Bijyutu_Chk_Manager : public eng::Component {
public:
    static constexpr float kStartDelay = 2;
    static constexpr float kEndWait = 3;

    eng::Ref<Tutorial_Manager> _tutorial_Manager;
    eng::Ref<Pinchi_InOut_Manager> _pinchi_InOut_Manager;
    eng::Ref<eng::Object> _target_put;
    eng::Ref<eng::Object> _target_obj[2];
    eng::Ref<DaikinSiharai_Manager> _daikinSiharai_Manager;
    eng::Ref<eng::Object> _my_money_obj;
    eng::Ref<StartEnd_Manager> _startEnd_Manager;
    eng::Ref<Ad_Hint_Manager> _ad_Hint_Manager;
    eng::Ref<eng::Object> _bijyutu_obj[2];
    std::vector<int> _down_nam;
    std::vector<eng::Ref<Hit_Eria>> _down_hit;
    eng::Ref<Hude_Manager> _hude_Manager;
    int _hude_max = 0;
    int _hude_cnt = 0;
    int _bijyutu_nam = 0;
    eng::Ref<Hart_Manager> _hart_Manager;
    std::vector<std::string> _obj_name{kTopName, kDownName};
    bool _move_chk = true;
    eng::Ref<Bijyutu_Override> _bijyutu_Override;
    float _dougu_time_max = 0.6f;
    float _move_time_max = 0.5f;
    frame::MessageScript _mesageScript;  // the scene's window builder
    frame::WindowList _mesageWindow;
    eng::Ref<Pre_Hint> _pre_hint;
    int _hint_nam = -1;

    // The bar of time, marks and round buttons, shown only with a round.
    eng::Ref<eng::Object> m_round_bar;

    Bijyutu_Chk_Manager();

    void Syoki_Set();
    void Game_Star_Moji();
    void Game_Start();
    void Hart_Get();
    void Down_List_Hit_Eria(const std::vector<Hit_Eria*>& hit, const std::vector<int>& nam);
    // `hit` names the tapped area itself; without it the first area with
    // that number still holding its collider is taken.
    void Tap_Chk_OK(eng::Vec2 serect_transform, int nam, Hit_Eria* hit = nullptr);
    void Tap_Chk_NG(eng::Vec2 serect_transform);
    void Time_Over();
    void Hint_Set();
    void Btn_Eixt();
    void next_stage();
    void Re_Start_Get();
    void hint_destroy();
    void Hart_Close() { next_stage(); }
    void Re_Start_Close();
    bool Get_move_chk() const { return _move_chk; }
    void Set_move_chk(bool chk) { _move_chk = chk; }

    // The pause and resume of Ad_Hint_Manager report here.
    void enter_pause();
    void leave_pause();

    RoundState state() const { return m_state; }
    // A round is set up and waits for its start (tutorial 1 may run first).
    bool round_ready() const { return m_round_ready; }
    // The world object of spot `nam` on the damaged copy, or null.
    Hit_Eria* spot(int nam) const;

    // Handler names of the windows.
    static constexpr const char* kExit = "Massage_Btn_Exit";
    static constexpr const char* kTuika = "Massage_Tuika";
    static constexpr const char* kRe = "Massage_Btn_Re";
    static constexpr const char* kAd = "Massage_Btn_Ad";
    static constexpr const char* kHart = "Massage_Btn_Hart";
    static constexpr const char* kDown = "Massage_Btn_Down";
    static constexpr const char* kError = "Massage_Btn_Error";

protected:

private:
    void Massage_Btn_Exit(int nam);
    void Massage_Tuika(int nam);
    void Massage_Btn_Re(int nam);
    void Massage_Btn_Ad(int nam);
    void Massage_Btn_Hart(int nam);
    void Massage_Btn_Down(int nam);
    void Massage_Btn_Error(int nam);
    void Re_Start_NG();
    void Hart_NG();
    // A video offer's answer: 0 goes straight on with `then`; 1 plays a video,
    // then `granted` and `then` on success, `failed` otherwise.
    using Step = void (Bijyutu_Chk_Manager::*)();
    void offer_video(int nam, Step then, Step granted, Step failed);
    void Ad_Interstitial_End();

    bool bijyutuhin_set(int nam);
    void round_error(const std::string& why);
    eng::Routine set_up_input();
    void syuhuku_start(eng::Vec2 at);
    eng::Routine ok_routine(eng::Vec2 at, int mark);
    eng::Routine ng_routine(eng::Vec2 at);
    eng::Routine time_over_routine();
    eng::Routine clear_routine();
    void clear();
    void open(std::string_view handler, const std::string& text, std::vector<std::string> labels);
    // Plays "Btn" and closes the newest window, as every answer does first.
    void answer();
    void go_museum();
    void change_scene(int number);
    // The end of a judgement: back to playing if the round still plays.
    void judgement_done();
    void set_hint_button(bool on);
    void pause();
    void resume();
    void set_state(RoundState s);

    RoundState m_state = RoundState::SetUp;
    RoundState m_before_pause = RoundState::SetUp;
    bool m_round_ready = false;
    bool m_leaving = false;  // a scene change is under way
    bool m_all_found = false;
    eng::Ref<eng::Object> m_copies[2];
};

}  // namespace restoration
