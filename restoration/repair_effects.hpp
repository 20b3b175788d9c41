#pragma once
// What a found spot looks like: the repair behaviour of each artwork, the row
// of progress marks, and the small effects that flash at a tap.
//
// Rules:
// - Both copies of a round carry the artwork's repair behaviour; on the
//   reference copy ("B_Top") it shows the clean picture on its first frame.
// - A repair only fades: an ordinary spot's damage fades out over 0.5 s; a
//   special spot fades out over 0.3 s, swaps its pair's repaired picture in,
//   then fades back in over 0.3 s.
// - Effects remove themselves (brush and hammer after 0.6 s, judgement marks
//   after 0.5 s); the hint marker stays until the round removes it.
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/object.hpp"
#include "engine/core/ref.hpp"
#include "engine/core/resources.hpp"
#include "restoration/artwork_data.hpp"

namespace eng {
class Engine;
class Image;
class SpriteRenderer;
}  // namespace eng

namespace restoration {

class Hit_Eria;

// Base of the repair behaviours: plain spots only.
class Bijyutu_Override : public eng::Component {
public:
    // Logs, then repairs the spot.
    void Tap_Set(Hit_Eria* hit);
    static constexpr float kFadeSeconds = 0.5f;
    static constexpr float kSwapFadeSeconds = 0.3f;

protected:
    virtual void move_set(Hit_Eria* hit);
};

// One special spot: the renderer that gets the repaired picture, and the picture.
struct RepairPair {
    eng::Ref<eng::SpriteRenderer> renderer;
    eng::PictureRef sprite;
};

// A behaviour with a reference picture and special spots with their pairs.
class Bijyutu_Member : public Bijyutu_Override {
public:
    eng::Ref<eng::SpriteRenderer> _top_spriteRenderer;
    eng::PictureRef _top_sprite;

    const std::vector<int>& special_spots() const { return m_special; }
    bool is_special(int nam) const;
    // The pair of a special spot (null for any other number).
    RepairPair* pair(int nam);
    void set_pair(int nam, RepairPair p);
    void top_set();
    const std::string& member_name() const { return m_name; }

protected:
    // The special spots are the member's own, from the artwork data.
    Bijyutu_Member(std::string name, bool log_spots, bool log_start);
    void on_start() override;
    void move_set(Hit_Eria* hit) override;

private:
    std::string m_name;
    std::vector<int> m_special;
    bool m_log_spots, m_log_start;
    std::map<int, RepairPair> m_pairs;
};

class Bijyutu_4 : public Bijyutu_Member {
public:
    Bijyutu_4() : Bijyutu_Member("Bijyutu_4", true, true) {}
};
class Bijyutu_13 : public Bijyutu_Member {
public:
    Bijyutu_13() : Bijyutu_Member("Bijyutu_13", true, false) {}
};
class Bijyutu_15 : public Bijyutu_Member {
public:
    Bijyutu_15() : Bijyutu_Member("Bijyutu_15", false, false) {}
};
class Bijyutu_19 : public Bijyutu_Member {
public:
    Bijyutu_19() : Bijyutu_Member("Bijyutu_19", true, false) {}
};
class Bijyutu_20 : public Bijyutu_Member {
public:
    Bijyutu_20() : Bijyutu_Member("Bijyutu_20", false, false) {}
};
class Bijyutu_21 : public Bijyutu_Member {
public:
    Bijyutu_21() : Bijyutu_Member("Bijyutu_21", false, false) {}
};
class Bijyutu_22 : public Bijyutu_Member {
public:
    Bijyutu_22() : Bijyutu_Member("Bijyutu_22", false, false) {}
};
class Bijyutu_23 : public Bijyutu_Member {
public:
    Bijyutu_23() : Bijyutu_Member("Bijyutu_23", false, false) {}
};
class Bijyutu_24 : public Bijyutu_Member {
public:
    Bijyutu_24() : Bijyutu_Member("Bijyutu_24", false, false) {}
};

// Every spot plain; no reference picture of its own.
class Bijyutu_Sinple : public Bijyutu_Override {
protected:
    void move_set(Hit_Eria* hit) override;
};

// Adds the behaviour named `member` ("Bijyutu_15", "Bijyutu_Sinple", ...) to
// `root`; an unknown name is logged and gets the plain one.
Bijyutu_Override* add_override(eng::Object& root, std::string_view member);

// A scale bounce: to 1.2 and back to 1, 0.1 s each, linear.
class BigSmall : public eng::Component {
public:
    void BigSmall_Start();
};

// The row of progress marks.
class Cnt_Override : public eng::Component {
public:
    eng::Ref<eng::Object> _pre;
    eng::PictureRef _sprite_on, _sprite_off;
    std::vector<eng::Ref<BigSmall>> _bigSmall;
    std::vector<eng::Ref<eng::Image>> _image;
    int _max = 0;
    float _haba_x = 22;

    // Builds `max` marks, centred, from the template; a second set-up
    // replaces the marks of the first.
    void Syoki_Set(int max, bool on_chk);
    void Sprite_On(int nam);
    void Sprite_Off(int nam);
    // The x of mark a in a row of max.
    static float mark_x(float haba_x, int a, int max);

protected:
    void on_start() override;

private:
    eng::Ref<eng::Object> m_template;  // kept hidden for the next set-up
    std::vector<eng::Ref<eng::Object>> m_marks;
};

class Hude_Manager : public Cnt_Override {};

// Self-removing effects.
class Pre_Hude : public eng::Component {
public:
    static constexpr float kLife = 0.6f;

protected:
    void on_start() override;
};
class Pre_OK : public eng::Component {
public:
    static constexpr float kLife = 0.5f;

protected:
    void on_start() override;
};
class Pre_NG : public eng::Component {
public:
    static constexpr float kLife = 0.5f;

protected:
    void on_start() override;
};

// The hint marker: follows its spot while the pictures move.
class Pre_Hint : public eng::Component {
public:
    eng::Ref<eng::Object> _target_obj;
    void Target_Set(eng::Object* obj) { _target_obj = obj; }
    void My_OnDestroy() { object().destroy(); }

protected:
    void on_late_update(const eng::FrameTime&) override;
};

// Sound hooks of the tool animations, which send "Se_Start" on the strike.
inline constexpr const char* kSeStart = "Se_Start";
class Hanmer : public eng::Component {
public:
    Hanmer();
    void Se_Start();
};
class Hude : public eng::Component {
public:
    Hude();
    void Se_Start();
};

// Registers the effect templates "Ohter/Pre_Hanmer", "Ohter/Pre_Hude",
// "Ohter/Pre_OK", "Ohter/Pre_NG" and "Ohter/Pre_Hint".
void register_effect_templates(eng::Engine& engine);

}  // namespace restoration
