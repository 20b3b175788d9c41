#pragma once
// Tark_Story: the base of every episode. It holds the stage shared by all
// episodes, shows and hides the speech bubbles, runs the blackout, and ends
// an episode through one of two exits: the interstitial step (after a
// payment: 0.5 s later, always to the museum) or at once by Screen_Nex.
//
// An episode ends once: later calls of story_end, and every wait or walk
// still pending, do nothing.
#include <functional>

#include "engine/core/object.hpp"
#include "engine/core/ref.hpp"
#include "engine/ui/image.hpp"
#include "story/actors.hpp"
#include "story/bijyutu_gloop_tark.hpp"
#include "story/serect_manager.hpp"
#include "story/serifu_manager.hpp"
#include "story/tark_manager.hpp"

namespace story {

// The episode's named messages and delayed calls.
inline constexpr const char* kSerifuStart = "Serifu_Start";
inline constexpr const char* kSerifuEnd = "Serifu_End";
inline constexpr const char* kAllEnd = "All_End";
inline constexpr const char* kSerectAnswer = "Serect_Answer_1";
inline constexpr const char* kAdStart = "ad_start";

class Tark_Story : public eng::Component {
public:
    eng::Ref<Bijyutu_Gloop_Tark> _bijyutu_Gloop_Tark;
    eng::Ref<eng::Object> _kyaku_obj;
    eng::Ref<eng::Object> _dontyou;
    eng::Ref<eng::Object> _dontyou_L;
    eng::Ref<eng::Object> _dontyou_R;
    eng::Ref<Kantyou> _kantyou;
    eng::Ref<Sagishi> _sagishi;
    eng::Ref<Plyaer> _plyaer;
    eng::Ref<eng::Object> _hukidashi_kantyou;
    eng::Ref<eng::Object> _hukidashi_sagishi;
    eng::Ref<eng::Object> _hukidashi_player;
    eng::Ref<Tark_Manager> _tark_Manager;
    eng::Ref<Serifu_Manager> _serifu_Manager;
    eng::Ref<Serect_Manager> _serect_Manager;
    eng::Ref<eng::Object> _btn_skip;
    eng::Ref<eng::Image> _anten_image;
    int _turn_cnt = 0;
    int _serect_nam = -1;

    void hukidashi_kesu();
    // 0 the director's, 1 the player's, 2 the swindler's; others none.
    void hukidashi_on(int nam);
    // The episode's end effects, then story_end.
    virtual void Tark_End() {}
    void story_end();
    void ad_start();
    void Ad_Interstitial_End();
    // Leaves without the end effects.
    void Btn_Skip();
    // The fade in; `done` runs once the overlay is opaque.
    void Anten_Start(float time, std::function<void()> done = {});
    // The fade out; `done` runs once the overlay is hidden.
    void Anten_End(float time, std::function<void()> done = {});

    bool ended() const { return m_ended; }
    // Takes every stage field from another episode of the same scene.
    void copy_stage_from(const Tark_Story& other);

protected:
    // Registers the story's own messages, then the episode's.
    void on_create() final;
    // The episode's message handlers; the story's own are registered already.
    virtual void register_episode_messages() {}
    // The episode object's first frame.
    void on_start() override { start_up(); }
    // Hides the black overlay and the bubbles; an episode runs this first.
    virtual void start_up();

private:
    void fade_overlay(float from, float to, float time, bool hide_after, std::function<void()> done);
    bool m_ended = false;
};

}  // namespace story
