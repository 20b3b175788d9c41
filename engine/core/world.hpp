#pragma once
// The world: every live object, the scenes, and the per-frame walks.
//
// One frame (World::step) runs these phases in order:
//   1. start hooks of components not yet started
//   2. per-frame hooks (on_update)
//   3. routines whose wait is over
//   4. delayed calls and real-time timers that are due
//   5. tweens (engine/core/tween.hpp)
//   6. late hooks (on_late_update)
//   7. end-of-frame routines
//   8. structural point: deferred destroys, then a pending scene load
// The engine runs plugin answers, web completions and input before phase 1.
//
// Walk rule, for every list walked in a frame (components, routines, delayed
// calls, timers, tweens, listeners): what is added during a walk starts in the
// next frame; what is removed or destroyed during a walk is skipped at once.
//
// Scene load (deferred to the structural point): non-persistent roots are
// destroyed, the new scene's builder runs (its objects get on_create and
// on_enable), the scene-loaded listeners run with the scene's name, and the
// new objects' on_start runs at the start of the next frame.
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/core/object.hpp"
#include "engine/core/routine.hpp"
#include "engine/core/signal.hpp"
#include "engine/core/time.hpp"

namespace eng {

class TweenManager;

// A repeating or one-shot real-time timer; cancel() is safe twice.
class TimerHandle {
public:
    TimerHandle() = default;
    explicit TimerHandle(std::shared_ptr<bool> cancelled) : m_cancelled(std::move(cancelled)) {}
    void cancel() {
        if (m_cancelled) *m_cancelled = true;
    }
    bool active() const { return m_cancelled && !*m_cancelled; }

private:
    std::shared_ptr<bool> m_cancelled;
};

using SceneBuilder = std::function<void(Engine&)>;

class World {
public:
    explicit World(Engine& engine);
    ~World();
    World(const World&) = delete;
    World& operator=(const World&) = delete;

    Engine& engine() const { return m_engine; }

    // Objects. A new root belongs to the active scene.
    Object* create(std::string name, Object* parent = nullptr);
    void destroy(Object* object);
    void destroy(Component* component);
    std::size_t root_count() const { return m_roots.size(); }
    Object* root(std::size_t i) const { return m_roots[i].get(); }

    // Lookups skip inactive objects and objects being destroyed.
    Object* find(std::string_view name_or_path) const;
    Object* find_by_label(std::string_view label) const;
    std::vector<Object*> find_all_by_label(std::string_view label) const;
    template <class T>
    T* find_component() const;
    template <class T>
    std::vector<T*> find_components(bool include_inactive = false) const;
    // Every live object, depth first in sibling order.
    std::vector<Object*> all_objects(bool include_inactive = true) const;

    // Scenes.
    void register_scene(std::string name, int number, SceneBuilder builder);
    bool has_scene(std::string_view name) const;
    std::optional<std::string> scene_name(int number) const;
    // Deferred to the structural point of this frame.
    bool load_scene(std::string_view name);
    bool load_scene(int number);
    bool scene_load_pending() const { return m_pending_scene.has_value(); }
    const std::string& active_scene() const { return m_active_scene; }
    Connection on_scene_loaded(std::function<void(const std::string&)> listener);
    // Runs a pending load at once (used once, to enter the first scene).
    void apply_pending_scene();

    // While building (a scene or a template), new components wait with their
    // on_create/on_enable until the whole build is done, so they can find
    // every object of the build. Builds nest.
    void begin_build() { ++m_build_depth; }
    void end_build();
    bool building() const { return m_build_depth > 0; }
    // Remembers an object a build created, gave a component or showed.
    void note_built(Object* object);

    // Frame. The engine hands the frame's time over first, before plugin
    // answers, web completions and input run, so waits and timers begun there
    // count from this frame; step() then runs the phases.
    void begin_frame(const FrameTime& time);
    void step(const FrameTime& time);
    const FrameTime& time() const { return m_time; }
    const RoutineClock& routine_clock() const { return m_routine_clock; }

    // Real-time timers: first call after `interval` seconds, then every
    // `interval` while `loop`. They end with their owner.
    TimerHandle add_timer(float interval, bool loop, std::function<void()> fn, Component* owner);
    // A one-shot call after `delay` seconds (scaled, or real when `real_time`);
    // it ends with its owner.
    TimerHandle call_later(float delay, std::function<void()> fn, Component* owner, bool real_time = false);
    // The same bound to no object: they outlive every scene, so the rare caller
    // that wants one says so by name.
    TimerHandle add_detached_timer(float interval, bool loop, std::function<void()> fn);
    TimerHandle detached_call_later(float delay, std::function<void()> fn, bool real_time = false);

    // Application events (the engine calls these).
    void send_pause(bool paused);
    void send_focus(bool focused);
    void send_quit();
    // Deletes every object (quit or engine teardown); on_destroy hooks run.
    void destroy_all();

    // Used by Component.
    RoutineRef start_routine(Component& owner, Routine routine);
    void stop_routine(const RoutineRef& routine);
    void stop_routines_of(const Component& owner);
    void add_invoke(Component& owner, std::string name, float delay, float rate, bool repeat);
    void cancel_invokes(const Component& owner, std::string_view name);
    bool is_invoking(const Component& owner, std::string_view name) const;

    std::size_t routine_count() const;

private:
    friend class Object;
    struct RoutineEntry;
    struct DelayedEntry;

    void walk_components(const std::function<void(Component&)>& fn, bool include_inactive = false);
    // The frame's hook walks: only components whose class has the hook (or,
    // for starts, that still wait for one), on active objects, collected from
    // the subtrees that hold any.
    enum HookKind { kStartHook = 0, kUpdateHook = 1, kLateHook = 2 };
    template <class F>
    void walk_hooked(HookKind kind, F&& fn);
    // Depth first in sibling order, the components counted in `slot`
    // (kStartHook, kUpdateHook, kLateHook, or 3 + an indexed kind).
    void collect_counted(int slot, bool include_inactive, std::vector<Component*>& out) const;
    // Whether `c` counts in `slot`, and in each slot.
    static int counted_in(const Component& c, int slot);
    static void counts_of(const Component& c, int out[kCountSlots]);
    // Adds (sign 1) or takes away (-1) counts from `from` up to its root.
    void add_counts(Object* from, const int counts[kCountSlots], int sign);
    void index_label(Object* object);
    void unindex_label(Object* object);
    bool walked(const Object* object) const;  // reached by a walk of active objects
    void resume_routines(bool end_of_frame);
    void resume(RoutineEntry& entry);
    void run_delayed();
    void apply_destroys();
    void delete_object(Object* object);
    void finish_components_of(Object& object);
    void finish_component(Component& c);
    std::unique_ptr<Object> take(Object* object);
    void purge_routines();

    Engine& m_engine;
    std::vector<std::unique_ptr<Object>> m_roots;
    std::vector<Ref<Object>> m_destroy_objects;
    std::vector<Ref<Component>> m_destroy_components;

    struct SceneInfo {
        std::string name;
        int number;
        SceneBuilder builder;
    };
    std::vector<SceneInfo> m_scenes;
    std::optional<std::string> m_pending_scene;
    std::string m_active_scene;
    Signal<const std::string&> m_scene_loaded;

    FrameTime m_time;
    RoutineClock m_routine_clock;
    std::vector<std::unique_ptr<RoutineEntry>> m_routines;
    std::vector<std::unique_ptr<DelayedEntry>> m_delayed;
    int m_build_depth = 0;
    std::vector<Ref<Object>> m_built;

    int m_count_total[kCountSlots] = {};
    // Moves on every change that can change an object's active-in-hierarchy
    // (set_active, set_parent): while it stands still, what a walk found
    // active is still active.
    std::uint64_t m_activity_epoch = 0;
    // Moves with every change of counts (components added, started, removed;
    // objects moved or taken out) and of sibling order.
    std::uint64_t m_structure_epoch = 0;
    struct HookList {
        std::uint64_t structure = ~0ull, activity = ~0ull;
        std::vector<Component*> list;
        int walking = 0;  // walks of this list under way (a hook may start another)
    };
    HookList m_hooked[3];  // start, update, late update
    // Walk snapshots keep their storage; walks may nest (a hook that sends
    // the pause event), one buffer per depth.
    std::vector<std::unique_ptr<std::vector<Component*>>> m_snapshots;
    std::size_t m_snapshot_depth = 0;
    mutable std::vector<Object*> m_walk_stack;  // collecting calls nobody, so one is enough
    struct LabelHash {
        using is_transparent = void;
        std::size_t operator()(std::string_view s) const { return std::hash<std::string_view>{}(s); }
    };
    // Objects by label (all but the default one), in no particular order.
    std::unordered_map<std::string, std::vector<Object*>, LabelHash, std::equal_to<>> m_labels;
};

template <class T>
T* World::find_component() const {
    if constexpr (requires { T::kIndexedKind; }) {
        // The first enabled one in walk order, as below.
        for (T* t : find_components<T>(false))
            if (static_cast<Component*>(t)->is_active_and_enabled()) return t;
        return nullptr;
    }
    for (auto& r : m_roots)
        if (auto* t = r->get_in_children<T>(false)) {
            auto* c = static_cast<Component*>(t);
            if (c->is_active_and_enabled()) return t;
            for (T* each : r->get_all_in_children<T>(false))
                if (static_cast<Component*>(each)->is_active_and_enabled()) return each;
        }
    return nullptr;
}

template <class T>
std::vector<T*> World::find_components(bool include_inactive) const {
    std::vector<T*> out;
    if constexpr (requires { T::kIndexedKind; }) {
        std::vector<Component*> found;
        collect_counted(3 + T::kIndexedKind, include_inactive, found);
        for (Component* c : found)
            if (auto* t = dynamic_cast<T*>(c)) out.push_back(t);
        return out;
    }
    for (auto& r : m_roots) {
        auto part = r->get_all_in_children<T>(include_inactive);
        out.insert(out.end(), part.begin(), part.end());
    }
    return out;
}

}  // namespace eng
