#pragma once
// Tweens: values moved over time. A tween starts on the next tween phase
// after it is made, takes its start value then (after its delay), and runs on
// scaled time unless set unscaled. It belongs to its target: when the target
// is deleted the tween is dropped silently (no callbacks). kill(false) stops
// it where it is (on_kill only); kill(true) jumps to the end and runs
// on_update and on_complete first. The default ease is OutQuad. A looping
// sequence fires its callbacks and its tweens' completions once per loop
// played forwards (a yoyo's backward loops fire none); a loop's end is never
// stepped over, however long the frame.
//
//   auto t = eng::do_local_move(obj, {0, 100, 0}, 0.5f);
//   t->set_ease(eng::Ease::Linear).on_complete([&] { ... });
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/graphic.hpp"
#include "engine/core/math.hpp"
#include "engine/core/object.hpp"
#include "engine/core/pool.hpp"
#include "engine/core/ref.hpp"
#include "engine/core/time.hpp"

namespace eng {

enum class Ease {
    Linear, InQuad, OutQuad, InOutQuad, InCubic, OutCubic, InOutCubic,
    InSine, OutSine, InOutSine, InBack, OutBack, OutBounce, OutElastic,
    Count  // not an ease: the number of them
};
float evaluate_ease(Ease ease, float t);

enum class LoopType { Restart, Yoyo };

class TweenManager;
class Sequence;

class Tween : public std::enable_shared_from_this<Tween> {
public:
    virtual ~Tween() = default;

    Tween& set_ease(Ease e) { m_ease = e; return *this; }
    Tween& set_delay(float seconds) { m_delay = seconds; return *this; }
    // -1 loops forever.
    Tween& set_loops(int loops, LoopType type = LoopType::Restart) { m_loops = loops; m_loop_type = type; return *this; }
    Tween& set_unscaled(bool on = true) { m_unscaled = on; return *this; }
    Tween& on_update(std::function<void()> fn) { hooks().on_update = std::move(fn); return *this; }
    Tween& on_complete(std::function<void()> fn) { hooks().on_complete = std::move(fn); return *this; }
    Tween& on_kill(std::function<void()> fn) { hooks().on_kill = std::move(fn); return *this; }
    Tween& set_id(std::string id) { hooks().id = std::move(id); return *this; }

    void kill(bool complete = false);
    void pause() { m_paused = true; }
    void play() { m_paused = false; }
    bool active() const { return !m_killed; }
    bool playing() const { return !m_killed && !m_paused; }
    bool begun() const { return m_begun; }
    float duration() const { return m_duration; }
    // Seconds played (delay excluded), over all loops.
    float elapsed() const { return m_elapsed; }
    const std::string& id() const;
    const void* target_key() const { return m_target_key; }
    bool target_alive() const;
    bool nested() const { return m_parent != nullptr; }

    // Moves the tween by `dt` seconds; returns false once it has ended.
    bool advance(float dt);
    // Full length over all loops (infinite: -1).
    float full_duration() const;

protected:
    Tween(std::shared_ptr<LifeToken> target, const void* target_key, float duration);
    // Takes the start value (called once, when the tween first plays).
    virtual void on_begin() {}
    // Writes the value for eased progress 0..1.
    virtual void apply(float eased) = 0;
    // Sets the tween to `position` seconds into one loop.
    virtual void go_to(float position);
    void begin_if_needed();
    // Moving from `before` to `after` seconds into a new loop first passes
    // through the end of the loop just left.
    void pass_loop_end(float before, float after);
    Ease m_ease = Ease::OutQuad;

private:
    friend class TweenManager;
    friend class Sequence;
    void finish(bool run_complete);
    // Marks the tween ended and tells the manager whose list holds it.
    void end();
    // Callbacks and the id live apart, made when first set: most tweens have
    // none, and a world of thousands of tweens then reads less memory a frame.
    struct Hooks {
        std::function<void()> on_update, on_complete, on_kill;
        std::string id;
    };
    // What a kill reads comes first, together: killing the tweens of
    // thousands of objects then reads one line of each tween.
    bool m_has_target;
    bool m_killed = false;
    bool m_completing = false;  // inside kill(true): its on_update may ask again
    bool m_unscaled = false;
    bool m_paused = false;
    bool m_begun = false;
    const void* m_target_key;
    const LifeToken* m_target_token = nullptr;  // read only while m_target has not expired
    Sequence* m_parent = nullptr;
    // The manager whose list holds the tween (null once out of it): an ended
    // tween tells it, so a frame where none ended does not walk them all again.
    TweenManager* m_manager = nullptr;
    std::unique_ptr<Hooks> m_hooks;
    std::weak_ptr<LifeToken> m_target;
    float m_duration;
    float m_delay = 0;
    float m_delay_left = -1;
    float m_elapsed = 0;
    int m_loops = 1;
    LoopType m_loop_type = LoopType::Restart;
    Hooks& hooks() {
        if (!m_hooks) m_hooks = std::make_unique<Hooks>();
        return *m_hooks;
    }
    // The hook that is set, or null.
    const std::function<void()>* on_update_hook() const {
        return m_hooks && m_hooks->on_update ? &m_hooks->on_update : nullptr;
    }
    const std::function<void()>* on_complete_hook() const {
        return m_hooks && m_hooks->on_complete ? &m_hooks->on_complete : nullptr;
    }
    const std::function<void()>* on_kill_hook() const {
        return m_hooks && m_hooks->on_kill ? &m_hooks->on_kill : nullptr;
    }
};

using TweenPtr = std::shared_ptr<Tween>;

// A tween of any value through a getter and a setter.
template <class T>
class ValueTween : public Tween {
public:
    ValueTween(std::shared_ptr<LifeToken> target, const void* key, std::function<T()> get,
               std::function<void(const T&)> set, T to, float duration)
        : Tween(std::move(target), key, duration), m_get(std::move(get)), m_set(std::move(set)), m_to(to) {}
    ValueTween& from(T value) { m_from = value; m_has_from = true; return *this; }

protected:
    void on_begin() override {
        if (!m_has_from) m_from = m_get();
    }
    void apply(float e) override { m_set(lerp(m_from, m_to, e)); }

private:
    std::function<T()> m_get;
    std::function<void(const T&)> m_set;
    T m_from{};
    T m_to;
    bool m_has_from = false;
};

class Sequence : public Tween {
public:
    Sequence(std::shared_ptr<LifeToken> target, const void* key);
    // Adds after everything so far.
    Sequence& append(TweenPtr tween);
    // Starts together with the last appended item.
    Sequence& join(TweenPtr tween);
    Sequence& insert(float at, TweenPtr tween);
    Sequence& append_interval(float seconds);
    Sequence& append_callback(std::function<void()> fn);
    Sequence& insert_callback(float at, std::function<void()> fn);

protected:
    void apply(float) override {}
    void go_to(float position) override;

private:
    struct Item {
        float start;
        TweenPtr tween;
        std::function<void()> callback;
        bool fired = false;
    };
    void add(float at, TweenPtr tween);
    std::vector<Item> m_items;
    float m_last_start = 0;
    float m_position = 0;
};
using SequencePtr = std::shared_ptr<Sequence>;

class TweenManager {
public:
    TweenManager() = default;
    ~TweenManager();
    TweenManager(const TweenManager&) = delete;
    TweenManager& operator=(const TweenManager&) = delete;
    // Adds a made tween; it plays from the next tween phase.
    void add(const TweenPtr& tween);
    void update(const FrameTime& time);
    // Kills every tween of a target (an object or a component).
    // `live`: the token of the target when the caller holds it alive (not
    // being destroyed), so its tweens need not read the token to know it.
    int kill_target(const void* target_key, bool complete = false, const LifeToken* live = nullptr);
    bool is_tweening(const void* target_key) const;
    void kill_all();
    std::size_t count() const;

private:
    // A target's tweens in the order they were added: the first kept in the
    // slot itself, as most targets have one.
    struct TargetSlot {
        const void* key = nullptr;
        Tween* first = nullptr;
        // Made with a target's second tween: a slot stays half a cache line.
        std::unique_ptr<std::vector<Tween*>> more;
        bool used = false;
        bool has_more() const { return more && !more->empty(); }
    };
    std::size_t home_of(const void* key) const;
    const TargetSlot* find_slot(const void* key) const;
    TargetSlot& slot_for(const void* key);
    void erase_slot(std::size_t at);
    void drop_from_index(const Tween* tween);
    std::vector<TweenPtr> m_tweens;
    // The same tweens by target, in one open-addressed table (a power of two
    // long, at most half full): finding a target is one probe in one array.
    std::vector<TargetSlot> m_by_target;
    std::size_t m_targets = 0;
    // Kill snapshots keep their storage; kill hooks may kill more, one buffer per depth.
    std::vector<std::unique_ptr<std::vector<TweenPtr>>> m_kill_buffers;
    std::size_t m_kill_depth = 0;
    int m_walking = 0;  // inside update: the list keeps its entries until the walk ends
    bool m_ended = false;  // a tween of the list has ended or joined a sequence since it was last swept
    friend class Tween;
    friend class Sequence;
};

// Makers. Each adds the tween to the engine's manager and returns it.
TweenPtr do_move(Object& o, Vec3 to, float duration);        // world position
TweenPtr do_local_move(Object& o, Vec3 to, float duration);
TweenPtr do_move_x(Object& o, float to, float duration);
TweenPtr do_move_y(Object& o, float to, float duration);
TweenPtr do_local_move_x(Object& o, float to, float duration);
TweenPtr do_local_move_y(Object& o, float to, float duration);
TweenPtr do_scale(Object& o, Vec3 to, float duration);
TweenPtr do_scale(Object& o, float to, float duration);
TweenPtr do_rotate(Object& o, Vec3 euler_to, float duration);  // local Euler degrees
TweenPtr do_color(Graphic& g, Color to, float duration);
TweenPtr do_fade(Graphic& g, float alpha_to, float duration);
// Writes the rounded integer into the text as it counts.
TweenPtr do_counter(TextGraphic& t, int from, int to, float duration);
// Types `to` into the text: at progress p, the first round(p * n) 16-bit
// units of `to` show; rich-text tags are written whole and count in n.
TweenPtr do_text(TextGraphic& t, std::string to, float duration, bool rich = true);
TweenPtr do_char_fade(TextGraphic& t, std::size_t index, float alpha_to, float duration);
TweenPtr do_char_color(TextGraphic& t, std::size_t index, Color to, float duration);
TweenPtr do_char_offset(TextGraphic& t, std::size_t index, Vec2 to, float duration);
TweenPtr do_char_rotate(TextGraphic& t, std::size_t index, float degrees_to, float duration);
TweenPtr do_char_scale(TextGraphic& t, std::size_t index, Vec2 to, float duration);
// A call after `delay` seconds, as a tween killed with its `owner`; a
// sequence belongs to `target` the same way. Game code always names the
// owner. The detached forms belong to nothing and outlive every object:
// the rare case of a call that must run whatever goes in between.
TweenPtr delayed_call(Engine& engine, float delay, std::function<void()> fn, Component* owner);
SequencePtr make_sequence(Engine& engine, Object* target);
TweenPtr detached_delayed_call(Engine& engine, float delay, std::function<void()> fn);
SequencePtr make_detached_sequence(Engine& engine);
template <class T>
std::shared_ptr<ValueTween<T>> do_value(Component& owner, std::function<T()> get, std::function<void(const T&)> set,
                                        T to, float duration);

bool is_tweening(const Object& o);
bool is_tweening(const Component& c);
int kill_tweens(const Object& o, bool complete = false);
int kill_tweens(const Component& c, bool complete = false);

TweenManager& tween_manager_of(Engine& engine);

template <class T>
std::shared_ptr<ValueTween<T>> do_value(Component& owner, std::function<T()> get, std::function<void(const T&)> set,
                                        T to, float duration) {
    auto t = make_pooled<ValueTween<T>>(owner.life_token(), &owner, std::move(get), std::move(set), to, duration);
    tween_manager_of(owner.engine()).add(t);
    return t;
}

}  // namespace eng
