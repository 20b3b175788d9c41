#pragma once
// Ad_Hint_Manager: the hint button with its video question, and the pause
// and resume of the round that every window of the scene uses.
//
// Rules:
// - Pause and resume do not count or nest: one resume ends any number of
//   pauses. A resume brings back the state the round was paused in and
//   runs the countdown; a pause stops it.
// - The hint question never leaves the round stuck: "No", no video, or a
//   failed video resume it 0.1 s later; a watched video places the hint
//   0.1 s later and resumes it. The countdown stands still meanwhile.
#include <vector>

#include "engine/core/object.hpp"
#include "engine/core/ref.hpp"
#include "frame/window_list.hpp"

namespace frame {
class MessageWindow;
}

namespace restoration {

class Bijyutu_Chk_Manager;
class Hart_Manager;

class Ad_Hint_Manager : public eng::Component {
public:
    static constexpr const char* kHandler = "Massage_Btn_Down";
    eng::Ref<eng::Object> _ad_haikei;
    eng::Ref<eng::Object> _btn_ad;
    eng::Ref<Bijyutu_Chk_Manager> _bijyutu_Chk_Manager;
    eng::Ref<Hart_Manager> _hart_Manager;
    eng::Ref<eng::Object> _b_down;
    frame::MessageScript _mesageScript;  // the scene's window builder
    frame::WindowList _mesageWindow;
    float _wait_time = 0.1f;

    Ad_Hint_Manager();
    void Btn_Ad_Hint();
    void Massage_Btn_Down(int nam);
    void move_stop();
    void move_start();
    void hint_get();
    void Ad_Move_Stop() { move_stop(); }
    void Ad_Move_Start() { move_start(); }
    void B_Down_Set(eng::Object* obj) { _b_down = obj; }
    void Set_btn_ad(bool on);
    void Ad_Get();
    void Ad_Close();
    void Ad_NG() {}
    void Massage_Btn_Null(int nam);
    void Massage_Btn_Hint(int nam);
    bool paused() const { return m_paused; }

protected:
    void on_start() override;

private:
    bool m_paused = false;
};

}  // namespace restoration
