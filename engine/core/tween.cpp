#include "engine/core/tween.hpp"

#include <algorithm>
#include <cstdint>
#include <cfenv>
#include <cmath>

#include "engine/core/engine.hpp"
#include "engine/util/codec.hpp"

namespace eng {

// Progress is clamped first, so time outside the tween holds an end value. The result itself may
// leave 0 to 1: OutBack at t = 0.5 has f = -0.5 and gives 0.25 * (2.70158 * -0.5 + 1.70158) + 1,
// about 1.088.
float evaluate_ease(Ease ease, float t) {
    t = clamp01(t);
    constexpr float kPi = 3.14159265358979f;
    switch (ease) {
        case Ease::Linear: return t;
        case Ease::InQuad: return t * t;
        case Ease::OutQuad: return -t * (t - 2);
        case Ease::InOutQuad: return t < 0.5f ? 2 * t * t : -1 + (4 - 2 * t) * t;
        case Ease::InCubic: return t * t * t;
        case Ease::OutCubic: {
            const float f = t - 1;
            return f * f * f + 1;
        }
        case Ease::InOutCubic: return t < 0.5f ? 4 * t * t * t : (t - 1) * (2 * t - 2) * (2 * t - 2) + 1;
        case Ease::InSine: return 1 - std::cos(t * kPi / 2);
        case Ease::OutSine: return std::sin(t * kPi / 2);
        case Ease::InOutSine: return -0.5f * (std::cos(kPi * t) - 1);
        case Ease::InBack: {
            const float s = 1.70158f;
            return t * t * ((s + 1) * t - s);
        }
        case Ease::OutBack: {
            const float s = 1.70158f;
            const float f = t - 1;
            return f * f * ((s + 1) * f + s) + 1;
        }
        // Four parabolas that reach 1 where they meet. The later three dip to 0.75, 0.9375 and
        // 0.984375, each dip shallower than the one before.
        case Ease::OutBounce: {
            if (t < 1 / 2.75f) return 7.5625f * t * t;
            if (t < 2 / 2.75f) {
                const float f = t - 1.5f / 2.75f;
                return 7.5625f * f * f + 0.75f;
            }
            if (t < 2.5f / 2.75f) {
                const float f = t - 2.25f / 2.75f;
                return 7.5625f * f * f + 0.9375f;
            }
            const float f = t - 2.625f / 2.75f;
            return 7.5625f * f * f + 0.984375f;
        }
        case Ease::OutElastic: {
            // The ends are returned as they are: at t = 1 the formula would give 1 + 0.5 / 1024,
            // about 1.0005, and the tween would stop slightly off its target.
            if (t == 0 || t == 1) return t;
            return std::pow(2.0f, -10 * t) * std::sin((t - 0.075f) * (2 * kPi) / 0.3f) + 1;
        }
        case Ease::Count: break;
    }
    return t;
}

// ---- Tween ----

Tween::Tween(std::shared_ptr<LifeToken> target, const void* target_key, float duration)
    : m_has_target(target != nullptr),
      m_target_key(target_key),
      m_target_token(target.get()),
      m_target(target),
      m_duration(std::max(0.0f, duration)) {}

const std::string& Tween::id() const {
    static const std::string none;
    return m_hooks ? m_hooks->id : none;
}

bool Tween::target_alive() const {
    if (!m_has_target) return true;
    // Checked every frame for every tween: no lock, as nothing else can
    // release the token between the check and the read.
    return !m_target.expired() && m_target_token->alive && !m_target_token->dying;
}

// A negative loop count means endless and is reported as -1, which callers must test for; 0 loops
// count as one. The delay is not included.
float Tween::full_duration() const {
    if (m_loops < 0) return -1;
    return m_duration * static_cast<float>(std::max(1, m_loops));
}

// on_begin runs once, at the first step that really plays and not at creation, so anything it
// reads is read after the delay.
void Tween::begin_if_needed() {
    if (m_begun) return;
    m_begun = true;
    on_begin();
}

// A zero duration maps to progress 1, so such a tween shows its end value and nothing is divided
// by zero.
void Tween::go_to(float position) { apply(evaluate_ease(m_ease, m_duration > 0 ? position / m_duration : 1.0f)); }

namespace {
// Time within the current loop. With duration 2 and elapsed 2.5, loop is 1 and local 0.5; Yoyo
// plays odd loops backwards and gives 1.5 instead.
float loop_position(float elapsed, float duration, LoopType type) {
    if (duration <= 0) return 0;
    const float loop = std::floor(elapsed / duration);
    float local = elapsed - loop * duration;
    if (type == LoopType::Yoyo && static_cast<long long>(loop) % 2 == 1) local = duration - local;
    return local;
}
// An even number of yoyo loops ends back at the start: 2 loops give 0, 3 give the duration. An
// endless count is taken as one loop.
float final_position(float duration, int loops, LoopType type) {
    if (type == LoopType::Yoyo && std::max(1, loops) % 2 == 0) return 0;
    return duration;
}
}  // namespace

bool Tween::advance(float dt) {
    if (m_killed) return false;
    if (!target_alive()) {
        end();  // the target went away: dropped without callbacks
        return false;
    }
    if (m_paused) return true;
    if (m_delay_left < 0) m_delay_left = m_delay;
    if (m_delay_left > 0) {
        m_delay_left -= dt;
        if (m_delay_left > 0) return true;
        dt = -m_delay_left;
        m_delay_left = 0;
    }
    begin_if_needed();
    const float before = m_elapsed;
    m_elapsed += dt;
    const float full = full_duration();
    if (full >= 0 && m_elapsed >= full) {
        m_elapsed = full;
        pass_loop_end(before, m_elapsed);
        if (m_killed) return false;
        go_to(final_position(m_duration, m_loops, m_loop_type));
        if (auto* fn = on_update_hook()) (*fn)();
        if (!m_killed) finish(true);
        return false;
    }
    pass_loop_end(before, m_elapsed);
    if (m_killed) return false;  // a callback at the loop's end killed it
    go_to(loop_position(m_elapsed, m_duration, m_loop_type));
    if (auto* fn = on_update_hook()) (*fn)();
    return !m_killed;
}

// Shows the end of the loop just left when a step crosses into a later one. With duration 1, a
// step from 0.9 to 1.2 first goes to position 1, and advance then shows 0.2. A step across several
// loops plays only the end of the last one that finished.
void Tween::pass_loop_end(float before, float after) {
    // Without this a frame that steps over a loop's end would skip whatever
    // sits there: a sequence's last callback, its last tween's end value.
    if (m_duration <= 0 || after <= before) return;
    const float left = std::floor(before / m_duration);
    float entered = std::floor(after / m_duration);
    // With 2 loops of 1 second and after = 2, floor gives loop 2, which does not exist. Capping it
    // at 1 still plays the end of loop 0 if that was stepped over, and leaves the final position
    // to the caller.
    if (const float full = full_duration(); full >= 0 && after >= full)
        entered = static_cast<float>(std::max(1, m_loops) - 1);  // the end of the last loop comes next
    if (entered <= left) return;
    const auto ended = static_cast<long long>(entered) - 1;
    // An odd yoyo loop runs backwards, so its end is position 0.
    go_to(m_loop_type == LoopType::Yoyo && ended % 2 == 1 ? 0 : m_duration);
}

void Tween::end() {
    m_killed = true;
    if (m_manager) m_manager->m_ended = true;
}

void Tween::finish(bool run_complete) {
    if (m_killed && !run_complete) return;
    end();
    auto keep = shared_from_this();  // a callback may drop the last owner
    if (run_complete && on_complete_hook()) {
        auto fn = m_hooks->on_complete;
        fn();
    }
    if (on_kill_hook()) {
        auto fn = m_hooks->on_kill;
        fn();
    }
}

void Tween::kill(bool complete) {
    if (m_killed || m_completing) return;
    if (complete && target_alive()) {
        m_completing = true;
        begin_if_needed();
        m_elapsed = std::max(0.0f, full_duration());
        go_to(final_position(m_duration, m_loops, m_loop_type));
        if (auto* fn = on_update_hook()) (*fn)();
        m_completing = false;
        if (!m_killed) finish(true);
        return;
    }
    end();
    if (on_kill_hook()) {
        auto keep = shared_from_this();
        auto fn = m_hooks->on_kill;
        fn();
    }
}

// ---- Sequence ----

Sequence::Sequence(std::shared_ptr<LifeToken> target, const void* key) : Tween(std::move(target), key, 0) {
    m_ease = Ease::Linear;
}

void Sequence::add(float at, TweenPtr tween) {
    tween->m_parent = this;
    if (tween->m_manager) tween->m_manager->m_ended = true;  // the sequence plays it now
    float len = tween->full_duration();
    if (len < 0) len = tween->duration();  // an endless child plays once inside a sequence
    m_items.push_back({at, tween, {}, false});
    m_duration = std::max(m_duration, at + tween->m_delay + len);
}

// m_last_start keeps where this tween begins, for a later join. After appending 2 seconds and then
// 1 second, a join starts at 2. Inserts, intervals and callbacks leave that mark alone.
Sequence& Sequence::append(TweenPtr tween) {
    m_last_start = m_duration;
    add(m_duration, std::move(tween));
    return *this;
}

Sequence& Sequence::join(TweenPtr tween) {
    add(m_last_start, std::move(tween));
    return *this;
}

Sequence& Sequence::insert(float at, TweenPtr tween) {
    add(at, std::move(tween));
    return *this;
}

// Nothing is stored but the longer duration: the next append starts after the gap, and a gap at
// the end holds back completion.
Sequence& Sequence::append_interval(float seconds) {
    m_duration += std::max(0.0f, seconds);
    return *this;
}

Sequence& Sequence::append_callback(std::function<void()> fn) { return insert_callback(m_duration, std::move(fn)); }

// A callback placed past the end lengthens the sequence so that playback reaches it. fn must not
// be empty, since go_to tells callbacks from tweens by it.
Sequence& Sequence::insert_callback(float at, std::function<void()> fn) {
    m_items.push_back({at, nullptr, std::move(fn), false});
    m_duration = std::max(m_duration, at);
    return *this;
}

void Sequence::go_to(float position) {
    const bool forward = position >= m_position;
    // A new loop: after a restart, or once a yoyo has played back to the start.
    if ((!forward && m_loop_type == LoopType::Restart) || (!forward && position <= 0))
        for (auto& item : m_items) item.fired = false;
    m_position = position;
    // A callback may append to the sequence: items added now play from the
    // next step, and an item is read by index since the list may move.
    const std::size_t n = m_items.size();
    for (std::size_t i = 0; i < n; ++i) {
        const float start = m_items[i].start;
        if (m_items[i].callback) {
            if (forward && !m_items[i].fired && position >= start) {
                m_items[i].fired = true;
                auto fn = m_items[i].callback;
                fn();
                if (m_killed) return;  // the callback ended this sequence
            }
            continue;
        }
        // The sequence keeps its items, so the tween outlives this step.
        Tween& t = *m_items[i].tween;
        if (!t.target_alive()) continue;
        float len = t.full_duration();
        if (len < 0) len = t.duration();
        const float local = position - start - t.m_delay;
        if (local < 0) {
            if (t.m_begun) t.go_to(0);
            continue;
        }
        t.begin_if_needed();
        const float clamped = std::min(local, len);
        t.pass_loop_end(t.m_elapsed, clamped);
        t.m_elapsed = clamped;
        if (clamped >= len)
            t.go_to(final_position(t.m_duration, t.m_loops < 0 ? 1 : t.m_loops, t.m_loop_type));
        else
            t.go_to(loop_position(clamped, t.m_duration, t.m_loop_type));
        if (auto* fn = t.on_update_hook()) (*fn)();
        if (clamped >= len && forward && !m_items[i].fired) {
            m_items[i].fired = true;
            if (t.on_complete_hook()) {
                auto fn = t.m_hooks->on_complete;
                fn();
            }
        }
        if (m_killed) return;
    }
}

// ---- manager ----

std::size_t TweenManager::home_of(const void* key) const {
    // Targets made one after another lie near each other in memory and are
    // often killed one after another: nearby addresses take nearby slots,
    // while each 4 MiB region of memory starts somewhere of its own.
    const auto a = static_cast<std::uint64_t>(reinterpret_cast<std::uintptr_t>(key));
    return static_cast<std::size_t>(((a >> 4) + (a >> 22) * 0x9E3779B97F4A7C15ull) & (m_by_target.size() - 1));
}

const TweenManager::TargetSlot* TweenManager::find_slot(const void* key) const {
    if (m_by_target.empty()) return nullptr;
    const std::size_t mask = m_by_target.size() - 1;
    for (std::size_t i = home_of(key);; i = (i + 1) & mask) {
        const TargetSlot& s = m_by_target[i];
        if (!s.used) return nullptr;
        if (s.key == key) return &s;
    }
}

TweenManager::TargetSlot& TweenManager::slot_for(const void* key) {
    if (const TargetSlot* s = find_slot(key)) return const_cast<TargetSlot&>(*s);
    if ((m_targets + 1) * 2 > m_by_target.size()) {
        std::vector<TargetSlot> old = std::move(m_by_target);
        const std::size_t size = std::max<std::size_t>(16, old.size() * 2);
        m_by_target = std::vector<TargetSlot>(size);
        const std::size_t mask = size - 1;
        for (TargetSlot& s : old) {
            if (!s.used) continue;
            std::size_t i = home_of(s.key);
            while (m_by_target[i].used) i = (i + 1) & mask;
            m_by_target[i] = std::move(s);
        }
    }
    const std::size_t mask = m_by_target.size() - 1;
    std::size_t i = home_of(key);
    while (m_by_target[i].used) i = (i + 1) & mask;
    ++m_targets;
    m_by_target[i].key = key;
    m_by_target[i].used = true;
    return m_by_target[i];
}

void TweenManager::erase_slot(std::size_t at) {
    // Linear probing without tombstones: later slots of the same run move
    // back into the hole unless it lies before their home.
    const std::size_t mask = m_by_target.size() - 1;
    for (std::size_t j = (at + 1) & mask; m_by_target[j].used; j = (j + 1) & mask) {
        const std::size_t home = home_of(m_by_target[j].key);
        const bool stays = at <= j ? (at < home && home <= j) : (at < home || home <= j);
        if (stays) continue;
        m_by_target[at] = std::move(m_by_target[j]);
        at = j;
    }
    m_by_target[at] = TargetSlot{};
    --m_targets;
}

void TweenManager::add(const TweenPtr& tween) {
    if (!tween) return;
    m_tweens.push_back(tween);
    tween->m_manager = this;
    if (!tween->active() || tween->nested()) m_ended = true;
    TargetSlot& s = slot_for(tween->target_key());
    if (!s.first)
        s.first = tween.get();
    else {
        if (!s.more) s.more = std::make_unique<std::vector<Tween*>>();
        s.more->push_back(tween.get());
    }
}

void TweenManager::drop_from_index(const Tween* tween) {
    const TargetSlot* found = find_slot(tween->target_key());
    if (!found) return;
    auto& s = const_cast<TargetSlot&>(*found);
    if (s.first == tween) {
        if (!s.has_more()) {
            erase_slot(static_cast<std::size_t>(&s - m_by_target.data()));
            return;
        }
        s.first = s.more->front();
        s.more->erase(s.more->begin());
        return;
    }
    if (!s.more) return;
    if (auto at = std::find(s.more->begin(), s.more->end(), tween); at != s.more->end()) s.more->erase(at);
}

TweenManager::~TweenManager() {
    // Tweens held elsewhere outlive the manager: they no longer report to it.
    for (auto& t : m_tweens) t->m_manager = nullptr;
}

void TweenManager::update(const FrameTime& time) {
    // Tweens added during the walk sit past `n` and play from the next frame.
    // The list owns every tween until the walk ends (nothing is erased
    // before), so a callback cannot free the one it is called from.
    const std::size_t n = m_tweens.size();
    ++m_walking;
    for (std::size_t i = 0; i < n; ++i) {
        Tween* t = m_tweens[i].get();
        if (!t->active() || t->nested()) {
            m_ended = true;
            continue;
        }
        if (!t->advance(t->m_unscaled ? time.unscaled_delta : time.delta)) m_ended = true;
    }
    --m_walking;
    // A world of many tweens does not fit the cache: the list is swept only
    // when one has ended, not read through a second time every frame.
    if (m_walking > 0 || !m_ended) return;
    m_ended = false;
    std::size_t kept = 0;
    for (std::size_t i = 0; i < m_tweens.size(); ++i) {
        if (!m_tweens[i]->active() || m_tweens[i]->nested()) {
            drop_from_index(m_tweens[i].get());
            m_tweens[i]->m_manager = nullptr;
            continue;
        }
        if (kept != i) m_tweens[kept] = std::move(m_tweens[i]);
        ++kept;
    }
    m_tweens.resize(kept);
}

int TweenManager::kill_target(const void* key, bool complete, const LifeToken* live) {
    const TargetSlot* found = find_slot(key);
    if (!found) return 0;
    // Killing a tween that runs no hook of its own can change nothing else:
    // the list still owns it, and no snapshot is needed (most targets have
    // one plain tween, and this runs for each of thousands of them).
    auto kill_one = [&](Tween& t) {
        if (!t.active() || t.nested() || t.target_key() != key) return 0;
        // A token kept alive by the caller cannot have been freed and reused,
        // so the same address is the same, living target.
        if (!(live && t.m_target_token == live) && !t.target_alive()) {
            // Its target went (the key may even be a new object's address): dropped silently.
            t.end();
            return 0;
        }
        t.kill(complete);
        return 1;
    };
    if (!found->has_more() && !found->first->m_hooks) return kill_one(*found->first);
    // Those of the target now, in the order they were added; kill hooks may
    // add or kill more.
    if (m_kill_buffers.size() <= m_kill_depth) m_kill_buffers.push_back(std::make_unique<std::vector<TweenPtr>>());
    std::vector<TweenPtr>& snapshot = *m_kill_buffers[m_kill_depth];
    struct Depth {
        std::size_t& d;
        std::vector<TweenPtr>& list;
        Depth(std::size_t& depth, std::vector<TweenPtr>& l) : d(depth), list(l) { ++d; }
        ~Depth() {
            list.clear();
            --d;
        }
    } depth(m_kill_depth, snapshot);
    snapshot.push_back(found->first->shared_from_this());
    if (found->more)
        for (Tween* t : *found->more) snapshot.push_back(t->shared_from_this());
    int n = 0;
    for (auto& t : snapshot) n += kill_one(*t);
    return n;
}

bool TweenManager::is_tweening(const void* key) const {
    const TargetSlot* found = find_slot(key);
    if (!found) return false;
    auto live = [](const Tween* t) { return t->active() && !t->nested() && t->target_alive(); };
    return live(found->first) ||
           (found->more && std::any_of(found->more->begin(), found->more->end(), live));
}

void TweenManager::kill_all() {
    for (auto& t : m_tweens) t->m_killed = true;
    m_ended = true;
    // Inside the walk the entries stay until it ends; it skips killed ones.
    if (m_walking > 0) return;
    for (auto& t : m_tweens) t->m_manager = nullptr;
    m_tweens.clear();
    m_by_target.clear();
    m_targets = 0;
}

std::size_t TweenManager::count() const {
    return static_cast<std::size_t>(std::count_if(m_tweens.begin(), m_tweens.end(), [](const TweenPtr& t) {
        return t->active() && !t->nested() && t->target_alive();
    }));
}

TweenManager& tween_manager_of(Engine& engine) { return engine.tweens(); }

// ---- makers ----

namespace {

template <class T>
TweenPtr make_value(Object& o, const void* key, std::shared_ptr<LifeToken> token, std::function<T()> get,
                    std::function<void(const T&)> set, T to, float duration) {
    auto t = make_pooled<ValueTween<T>>(std::move(token), key, std::move(get), std::move(set), to, duration);
    o.engine().tweens().add(t);
    return t;
}

// A tween of an object's transform through plain functions: no closures on
// the heap, so a frame of many object tweens reads less memory.
template <class T>
class ObjectTween : public Tween {
public:
    using Get = T (*)(const Object&);
    using Set = void (*)(Object&, const T&);
    ObjectTween(Object& o, Get get, Set set, T to, float duration)
        : Tween(o.life_token(), &o, duration), m_object(&o), m_get(get), m_set(set), m_to(to) {}

protected:
    void on_begin() override { m_from = m_get(*m_object); }
    void apply(float e) override { m_set(*m_object, lerp(m_from, m_to, e)); }

private:
    Object* m_object;
    Get m_get;
    Set m_set;
    T m_from{};
    T m_to;
};

template <class T>
TweenPtr object_tween(Object& o, typename ObjectTween<T>::Get get, typename ObjectTween<T>::Set set, T to, float d) {
    auto t = make_pooled<ObjectTween<T>>(o, get, set, to, d);
    o.engine().tweens().add(t);
    return t;
}

// Round half to even (2.5 → 2, 3.5 → 4): what a counter shows mid-count.
int round_even(double v) {
    // nearbyint follows the thread's rounding mode, so the mode is set for this call and then put
    // back for other code.
    const int saved = std::fegetround();
    std::fesetround(FE_TONEAREST);
    const double r = std::nearbyint(v);
    std::fesetround(saved);
    return static_cast<int>(r);
}

// Types out a text: progress picks a number of UTF-16 units, and the graphic shows the prefix of
// that length.
class TextTween : public Tween {
public:
    TextTween(TextGraphic& t, std::string to, float duration, bool rich)
        : Tween(t.life_token(), &t, duration), m_text(&t), m_to(std::move(to)), m_rich(rich) {
        m_units = utf16_length(m_to);
    }

protected:
    void apply(float e) override {
        // With 5 units, e = 0.5 gives 2.5, which rounds to 2. The clamp is needed because eases
        // such as OutBack go above 1 and InBack below 0.
        int n = round_even(static_cast<double>(m_units) * e);
        n = std::clamp(n, 0, static_cast<int>(m_units));
        m_text->set_text(prefix(static_cast<std::size_t>(n)));
    }

private:
    std::string prefix(std::size_t n) const {
        std::string out;
        std::size_t count = 0;
        auto add_plain = [&](std::string_view s) {
            for (char32_t cp : utf8_code_points(s)) {
                const std::size_t units = cp > 0xFFFF ? 2 : 1;
                // A code point above U+FFFF counts as 2 units and is added whole or not at all, so
                // a pair is not split.
                if (count + units > n) return false;
                out += code_point_to_utf8(cp);
                count += units;
            }
            return true;
        };
        if (!m_rich) {
            add_plain(m_to);
            return out;
        }
        for (const RichRun& run : split_rich_text(m_to)) {
            if (count >= n) break;
            // A tag is copied whole and its length counts as well: a leading 3-character tag
            // appears at n = 1, and the first letter after it at n = 4.
            if (run.is_tag) {
                out += run.text;
                count += run.text.size();
            } else if (!add_plain(run.text)) {
                break;
            }
        }
        return out;
    }
    TextGraphic* m_text;
    std::string m_to;
    bool m_rich;
    std::size_t m_units;
};

// A plain timer: it changes nothing, and only its duration and callbacks matter.
class CallTween : public Tween {
public:
    CallTween(std::shared_ptr<LifeToken> token, const void* key, float d) : Tween(std::move(token), key, d) {}

protected:
    void apply(float) override {}
};

}  // namespace

TweenPtr do_move(Object& o, Vec3 to, float d) {
    return object_tween<Vec3>(
        o, [](const Object& x) { return x.world_position(); }, [](Object& x, const Vec3& v) { x.set_world_position(v); },
        to, d);
}
TweenPtr do_local_move(Object& o, Vec3 to, float d) {
    return object_tween<Vec3>(
        o, [](const Object& x) { return x.local_position(); }, [](Object& x, const Vec3& v) { x.set_local_position(v); },
        to, d);
}
namespace {
// One axis (0: x, 1: y) of the world or local position.
template <int Axis, bool World>
TweenPtr axis_move(Object& o, float to, float d) {
    return object_tween<float>(
        o,
        [](const Object& x) {
            const Vec3 p = World ? x.world_position() : x.local_position();
            return Axis == 0 ? p.x : p.y;
        },
        [](Object& x, const float& v) {
            Vec3 p = World ? x.world_position() : x.local_position();
            (Axis == 0 ? p.x : p.y) = v;
            World ? x.set_world_position(p) : x.set_local_position(p);
        },
        to, d);
}
}  // namespace

TweenPtr do_move_x(Object& o, float to, float d) { return axis_move<0, true>(o, to, d); }
TweenPtr do_move_y(Object& o, float to, float d) { return axis_move<1, true>(o, to, d); }
TweenPtr do_local_move_x(Object& o, float to, float d) { return axis_move<0, false>(o, to, d); }
TweenPtr do_local_move_y(Object& o, float to, float d) { return axis_move<1, false>(o, to, d); }
TweenPtr do_scale(Object& o, Vec3 to, float d) {
    return object_tween<Vec3>(
        o, [](const Object& x) { return x.local_scale(); }, [](Object& x, const Vec3& v) { x.set_local_scale(v); }, to,
        d);
}
TweenPtr do_scale(Object& o, float to, float d) { return do_scale(o, Vec3{to, to, to}, d); }
TweenPtr do_rotate(Object& o, Vec3 to, float d) {
    return object_tween<Vec3>(
        o, [](const Object& x) { return x.local_rotation(); }, [](Object& x, const Vec3& v) { x.set_local_rotation(v); },
        to, d);
}

TweenPtr do_color(Graphic& g, Color to, float d) {
    return make_value<Color>(g.object(), &g, g.life_token(), [&g] { return g.color(); },
                             [&g](const Color& c) { g.set_color(c); }, to, d);
}
TweenPtr do_fade(Graphic& g, float alpha, float d) {
    return make_value<float>(g.object(), &g, g.life_token(), [&g] { return g.alpha(); },
                             [&g](const float& a) { g.set_alpha(a); }, alpha, d);
}

TweenPtr do_counter(TextGraphic& t, int from, int to, float d) {
    auto tw = make_pooled<ValueTween<float>>(
        t.life_token(), &t, [from] { return static_cast<float>(from); },
        [&t](const float& v) { t.set_text(std::to_string(round_even(v))); }, static_cast<float>(to), d);
    tw->from(static_cast<float>(from));
    t.engine().tweens().add(tw);
    return tw;
}

TweenPtr do_text(TextGraphic& t, std::string to, float d, bool rich) {
    auto tw = make_pooled<TextTween>(t, std::move(to), d, rich);
    t.engine().tweens().add(tw);
    return tw;
}

// The effect is fetched by index at each read and write, so no reference into the text's effects
// is held between frames.
TweenPtr do_char_fade(TextGraphic& t, std::size_t i, float to, float d) {
    return make_value<float>(t.object(), &t, t.life_token(), [&t, i] { return t.char_effect(i).alpha; },
                             [&t, i](const float& v) { t.char_effect(i).alpha = v; }, to, d);
}
TweenPtr do_char_color(TextGraphic& t, std::size_t i, Color to, float d) {
    // An untinted character starts from the text's own colour; the first write marks it tinted, so
    // its own tint is read from then on.
    return make_value<Color>(
        t.object(), &t, t.life_token(), [&t, i] { return t.char_effect(i).tinted ? t.char_effect(i).tint : t.color(); },
        [&t, i](const Color& c) {
            t.char_effect(i).tinted = true;
            t.char_effect(i).tint = c;
        },
        to, d);
}
TweenPtr do_char_offset(TextGraphic& t, std::size_t i, Vec2 to, float d) {
    return make_value<Vec2>(t.object(), &t, t.life_token(), [&t, i] { return t.char_effect(i).offset; },
                            [&t, i](const Vec2& v) { t.char_effect(i).offset = v; }, to, d);
}
TweenPtr do_char_rotate(TextGraphic& t, std::size_t i, float to, float d) {
    return make_value<float>(t.object(), &t, t.life_token(), [&t, i] { return t.char_effect(i).rotation; },
                             [&t, i](const float& v) { t.char_effect(i).rotation = v; }, to, d);
}
TweenPtr do_char_scale(TextGraphic& t, std::size_t i, Vec2 to, float d) {
    return make_value<Vec2>(t.object(), &t, t.life_token(), [&t, i] { return t.char_effect(i).scale; },
                            [&t, i](const Vec2& v) { t.char_effect(i).scale = v; }, to, d);
}

TweenPtr delayed_call(Engine& engine, float delay, std::function<void()> fn, Component* owner) {
    auto tw = make_pooled<CallTween>(owner ? owner->life_token() : nullptr, owner, delay);
    tw->set_ease(Ease::Linear).on_complete(std::move(fn));
    engine.tweens().add(tw);
    return tw;
}

SequencePtr make_sequence(Engine& engine, Object* target) {
    auto s = make_pooled<Sequence>(target ? target->life_token() : nullptr, target);
    engine.tweens().add(s);
    return s;
}

// Nothing ties this call to an object, so whatever fn captures must outlive the delay.
TweenPtr detached_delayed_call(Engine& engine, float delay, std::function<void()> fn) {
    return delayed_call(engine, delay, std::move(fn), nullptr);
}

SequencePtr make_detached_sequence(Engine& engine) { return make_sequence(engine, nullptr); }

bool is_tweening(const Object& o) { return o.engine().tweens().is_tweening(&o); }
bool is_tweening(const Component& c) { return c.engine().tweens().is_tweening(&c); }
int kill_tweens(const Object& o, bool complete) {
    return o.engine().tweens().kill_target(&o, complete, o.is_destroying() ? nullptr : o.life_token().get());
}
int kill_tweens(const Component& c, bool complete) { return c.engine().tweens().kill_target(&c, complete); }

}  // namespace eng
