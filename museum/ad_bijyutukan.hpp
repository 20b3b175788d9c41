#pragma once
// The museum's four small managers around its loop:
// - Ad_Bijyutukan_Manager: the director and the visitor rush. After a
//   rewarded video the director walks to the middle, and for 15 s visitors
//   come every 0.5 s; the rush can be bought again Web_Data.Ad_Time minutes
//   after it ended (Bonuss_Time in the record), counted on the wall clock.
// - Ad_Interstitial_Manager: an interstitial every Web_Data.Ad_Inter minutes
//   from the launch, once the redecoration tutorial is done.
// - Bijyutukan_Manager: the museum's music.
// - Menu_Manager: the bottom menu (restoration, museum, redecoration, office).
#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/object.hpp"
#include "engine/core/ref.hpp"
#include "frame/window_list.hpp"
#include "engine/core/resources.hpp"

namespace eng {
class Animator;
class Image;
class ParticleEmitter;
class TextGraphic;
}  // namespace eng

namespace frame {
class MessageWindow;
}

namespace museum {

class Houti_Manager;
class Moyougae_Manager;

// The director's animator parameter and its values.
inline constexpr const char* kUgoki = "Ugoki";
enum Ugoki : int { kUgokiStart = 0, kUgokiBack = 2, kUgokiIn = 3, kUgokiIdleA = 12, kUgokiIdleB = 13, kUgokiRush = 20 };

class Ad_Bijyutukan_Manager : public eng::Component {
public:
    static constexpr float kWalkSeconds = 1.5f;
    static constexpr float kIdleEvery = 3.0f;
    static constexpr float kPoseAfter = 1.0f;

    eng::PictureRef _sprite_ok;
    eng::PictureRef _sprite_wait;
    eng::Ref<eng::Image> _hukidashi;
    eng::Ref<eng::TextGraphic> _text;
    eng::Ref<eng::Object> _btn_ad;
    eng::Ref<Houti_Manager> _houti_Manager;
    eng::Ref<eng::ParticleEmitter> _particle;
    eng::Ref<eng::Animator> _anima;
    eng::Ref<eng::Object> _kantyou_obj;
    float _startX = 0;
    bool _ad_move = false;
    bool _kantyou_wark = false;
    frame::MessageScript _mesageScript;  // the scene's window builder
    frame::WindowList _mesageWindow;
    std::int64_t _old_time = 0;
    bool _time_chk = false;
    float _wait_max = 0;
    bool _btn_chk = false;

    void Btn_Ad();
    void Massage_Btn_Down(int nam);
    void Ad_Get() { houti_start(); }
    void Ad_Close() {}
    void Ad_NG() {}
    void off_btn();
    void Massage_Btn_Ad(int nam);

    // The countdown as the button shows it: minutes and seconds, two digits each.
    static std::string countdown(float wait_max, float elapsed);

protected:
    void on_create() override;
    void on_start() override;
    void on_update(const eng::FrameTime& t) override;

private:
    void kantyou_ugoki();
    void start_chk();
    void on_btn();
    void ad_move();
    void houti_start();
    void wark_end();
    void houti_end();
    void set_ugoki(int value);
};

class Ad_Interstitial_Manager : public eng::Component {
public:
    std::int64_t _old_time = 0;
    float _wait_max = 0;
    bool _hyouji_chk = false;

    void Ad_Interstitial_End();

protected:
    void on_start() override;
    void on_update(const eng::FrameTime& t) override;
};

class Bijyutukan_Manager : public eng::Component {
public:
    static constexpr float kMusicAfter = 0.3f;

protected:
    void on_create() override;
    void on_start() override;
};

class Menu_Manager : public eng::Component {
public:
    std::array<eng::Ref<eng::Object>, 4> _mark_obj;
    // The tabs' labels: cream on the bar, ink on the chosen tab's mark.
    std::array<eng::Ref<eng::TextGraphic>, 4> m_labels;
    eng::Ref<Moyougae_Manager> _moyougae_Manager;
    int _serect_nam = 1;

    void Btn_Syuhuku();
    void Btn_Bijyutu();
    void Btn_Moyougae();
    void Btn_Jimusitu();

protected:
    void on_start() override;

private:
    void choose(int nam, bool shop_shown);
    void show_chosen();
};

}  // namespace museum
