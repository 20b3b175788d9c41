#include "restoration/repair_effects.hpp"

#include <algorithm>
#include <cmath>

#include "engine/core/engine.hpp"
#include "engine/core/tween.hpp"
#include "engine/ui/image.hpp"
#include "engine/ui/rect_transform.hpp"
#include "engine/ui/sprite_renderer.hpp"
#include "engine/util/log.hpp"
#include "frame/audio_manager.hpp"
#include "restoration/artwork_templates.hpp"
#include "restoration/round_input.hpp"
#include "restoration/round_windows.hpp"

namespace restoration {

namespace {

constexpr const char* kDestroyMessage = "obj_destroy";

// Removes its object `life` seconds after its first frame.
void destroy_later(eng::Component& c, float life) {
    // The timer finds this handler by its message name, so both lines must use the same constant.
    c.on_message(kDestroyMessage, [&c] { c.object().destroy(); });
    c.invoke(kDestroyMessage, life);
}

}  // namespace

// ---- repair behaviours ----

void Bijyutu_Override::Tap_Set(Hit_Eria* hit) {
    // The null test here is what lets the move_set overrides use hit without checking it.
    eng::log_debug("Tap_Set " + object().name());
    if (hit) move_set(hit);
}

void Bijyutu_Override::move_set(Hit_Eria*) {}

Bijyutu_Member::Bijyutu_Member(std::string name, bool log_spots, bool log_start)
    : m_name(std::move(name)), m_log_spots(log_spots), m_log_start(log_start) {
    if (const ArtworkMember* m = find_artwork_member(m_name)) m_special = m->special_spots;
}

bool Bijyutu_Member::is_special(int nam) const {
    return std::find(m_special.begin(), m_special.end(), nam) != m_special.end();
}

// Uses find rather than the index operator, so asking about an unset spot adds no empty entry. The
// pointer stays good while other pairs are added, because map nodes do not move.
RepairPair* Bijyutu_Member::pair(int nam) {
    auto it = m_pairs.find(nam);
    return it == m_pairs.end() ? nullptr : &it->second;
}

// A pair for a number outside the special list is dropped, which keeps pair() null for ordinary
// spots.
void Bijyutu_Member::set_pair(int nam, RepairPair p) {
    if (is_special(nam)) m_pairs[nam] = std::move(p);
}

void Bijyutu_Member::top_set() {
    if (auto* r = _top_spriteRenderer.get()) r->set_picture(_top_sprite);
}

// Both copies run this, so the object's name decides which one shows the clean picture; it must be
// set before the first frame.
void Bijyutu_Member::on_start() {
    if (m_log_start) eng::log_debug(m_name + " " + object().name());
    if (object().name() == kTopName) top_set();
}

// An ordinary spot ends invisible after 0.5 s. A special spot takes 0.3 s out and 0.3 s in, 0.6 s
// in all, and ends visible.
void Bijyutu_Member::move_set(Hit_Eria* hit) {
    const int k = hit->_nam;
    if (m_log_spots) eng::log_debug(m_name + " spot " + std::to_string(k));
    auto* damage = hit->object().get<eng::SpriteRenderer>();
    if (!damage) return;
    if (!is_special(k)) {
        eng::do_fade(*damage, 0, kFadeSeconds);
        return;
    }
    // The callback runs 0.3 s later, when the round's objects may be gone, so it holds Refs and
    // checks both before use.
    eng::Ref<Bijyutu_Member> self(this);
    eng::do_fade(*damage, 0, kSwapFadeSeconds)->on_complete([self, k, damage_ref = eng::Ref<eng::SpriteRenderer>(damage)] {
        Bijyutu_Member* me = self.get();
        eng::SpriteRenderer* d = damage_ref.get();
        if (!me || !d) return;
        // The swap waits until the tapped spot has faded to 0, so the change is not seen there.
        // The picture goes to the pair's renderer, while the fade back in acts on the tapped
        // spot's own renderer.
        if (RepairPair* p = me->pair(k))
            if (auto* r = p->renderer.get()) r->set_picture(p->sprite);
        eng::do_fade(*d, 1, kSwapFadeSeconds);
    });
}

void Bijyutu_Sinple::move_set(Hit_Eria* hit) {
    eng::log_debug("Bijyutu_Sinple spot " + std::to_string(hit->_nam));
    if (auto* damage = hit->object().get<eng::SpriteRenderer>()) eng::do_fade(*damage, 0, kFadeSeconds);
}

// The plain behaviour has no branch of its own: its name falls through to the last line, and the
// warning is skipped for it.
Bijyutu_Override* add_override(eng::Object& root, std::string_view member) {
    if (member == "Bijyutu_4") return root.add<Bijyutu_4>();
    if (member == "Bijyutu_13") return root.add<Bijyutu_13>();
    if (member == "Bijyutu_15") return root.add<Bijyutu_15>();
    if (member == "Bijyutu_19") return root.add<Bijyutu_19>();
    if (member == "Bijyutu_20") return root.add<Bijyutu_20>();
    if (member == "Bijyutu_21") return root.add<Bijyutu_21>();
    if (member == "Bijyutu_22") return root.add<Bijyutu_22>();
    if (member == "Bijyutu_23") return root.add<Bijyutu_23>();
    if (member == "Bijyutu_24") return root.add<Bijyutu_24>();
    if (member != "Bijyutu_Sinple") eng::log_warning("Unknown repair behaviour: " + std::string(member));
    return root.add<Bijyutu_Sinple>();
}

// ---- marks ----

void BigSmall::BigSmall_Start() {
    // The second tween starts when the first completes, 0.2 s in all. It returns to a scale of
    // exactly 1, not to whatever scale the object had before.
    eng::Ref<eng::Object> self(&object());
    eng::do_scale(object(), 1.2f, 0.1f)->set_ease(eng::Ease::Linear).on_complete([self] {
        if (eng::Object* o = self.get()) eng::do_scale(*o, 1.0f, 0.1f)->set_ease(eng::Ease::Linear);
    });
}

// Centres the row on 0 with haba_x between neighbours. With 22 and three marks the positions are
// -22, 0 and 22; with four they are -33, -11, 11 and 33.
float Cnt_Override::mark_x(float haba_x, int a, int max) {
    return haba_x * (static_cast<float>(a) + 0.5f - static_cast<float>(max) / 2.0f);
}

void Cnt_Override::on_start() {
    if (eng::Object* pre = _pre.get()) pre->set_active(false);
}

// The first template found is remembered and reused by later set-ups. Old marks are destroyed
// before new ones are made, so the index of a mark is its position in the current row.
void Cnt_Override::Syoki_Set(int max, bool on_chk) {
    if (!m_template.get()) m_template = _pre.get();
    eng::Object* pre = m_template.get();
    for (auto& m : m_marks)
        if (eng::Object* o = m.get()) o->destroy();
    m_marks.clear();
    _max = std::max(0, max);
    // Both lists get their full length even when there is no template. Sprite_On then passes its
    // range check, finds empty Refs and does nothing.
    _image.assign(_max, {});
    _bigSmall.assign(_max, {});
    if (!pre) return;
    const auto* pre_rect = pre->get<eng::RectTransform>();
    // Marks copy the template's size, or use 20 by 20 if it has no rectangle.
    const eng::Vec2 size = pre_rect ? pre_rect->size() : eng::Vec2{20, 20};
    for (int a = 0; a < _max; ++a) {
        eng::Object* mark = object().create_child("Obj_" + std::to_string(a));
        mark->add<eng::RectTransform>()->set_size(size);
        mark->set_local_position({mark_x(_haba_x, a, _max), 0, 0});
        mark->set_local_scale({1, 1, 0});
        auto* img = mark->add<eng::Image>();
        // Marks are display only, so they must not catch taps meant for what lies beneath.
        img->set_raycast_target(false);
        img->set_preserve_aspect(true);
        img->set_picture(on_chk ? _sprite_on : _sprite_off);
        _image[a] = img;
        _bigSmall[a] = mark->add<BigSmall>();
        m_marks.push_back(mark);
    }
    // The template stays, hidden, for the next set-up.
    pre->set_active(false);
}

// Marks count from 0, so a row of five takes 0 to 4; other numbers are ignored.
void Cnt_Override::Sprite_On(int nam) {
    if (nam < 0 || nam >= static_cast<int>(_image.size())) return;
    if (auto* img = _image[nam].get()) img->set_picture(_sprite_on);
    if (auto* b = _bigSmall[nam].get()) b->BigSmall_Start();
}

void Cnt_Override::Sprite_Off(int nam) {
    eng::log_debug("Sprite_Off " + std::to_string(nam));
    if (nam < 0 || nam >= static_cast<int>(_image.size())) return;
    if (auto* img = _image[nam].get()) img->set_picture(_sprite_off);
}

// ---- effects ----

void Pre_Hude::on_start() { destroy_later(*this, kLife); }
void Pre_OK::on_start() { destroy_later(*this, kLife); }
void Pre_NG::on_start() { destroy_later(*this, kLife); }

// Runs in the late update so that the marker takes the spot's position after this frame's ordinary
// updates. It keeps its own z, and so its depth, and stays where it is once the target is gone.
void Pre_Hint::on_late_update(const eng::FrameTime&) {
    eng::Object* target = _target_obj.get();
    if (!target) return;
    const eng::Vec3 at = target->world_position();
    object().set_world_position({at.x, at.y, object().world_position().z});
}

Hanmer::Hanmer() {
    on_message(kSeStart, [this] { Se_Start(); });
}
void Hanmer::Se_Start() { play_se(engine(), "Hunmer"); }

Hude::Hude() {
    on_message(kSeStart, [this] { Se_Start(); });
}
void Hude::Se_Start() { play_se(engine(), "Peta"); }

// Each template builds its visual first, then adds the behaviours. The hammer shares Pre_Hude with
// the brush for its 0.6 s life and differs in its sound, while the hint gets no timer.
void register_effect_templates(eng::Engine& engine) {
    eng::Resources& res = engine.resources();
    res.register_template("Ohter/Pre_Hanmer", [](eng::Engine& e, eng::Object& root) {
        build_effect_visual(e, root, "Ohter/Pre_Hanmer");
        root.add<Pre_Hude>();
        root.add<Hanmer>();
    });
    res.register_template("Ohter/Pre_Hude", [](eng::Engine& e, eng::Object& root) {
        build_effect_visual(e, root, "Ohter/Pre_Hude");
        root.add<Pre_Hude>();
        root.add<Hude>();
    });
    res.register_template("Ohter/Pre_OK", [](eng::Engine& e, eng::Object& root) {
        build_effect_visual(e, root, "Ohter/Pre_OK");
        root.add<Pre_OK>();
    });
    res.register_template("Ohter/Pre_NG", [](eng::Engine& e, eng::Object& root) {
        build_effect_visual(e, root, "Ohter/Pre_NG");
        root.add<Pre_NG>();
    });
    res.register_template("Ohter/Pre_Hint", [](eng::Engine& e, eng::Object& root) {
        build_effect_visual(e, root, "Ohter/Pre_Hint");
        root.add<Pre_Hint>();
    });
}

}  // namespace restoration
