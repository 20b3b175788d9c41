#pragma once
// Scene objects and their components.
//
// Rules:
// - The world owns root objects, a parent owns its children, an object owns
//   its components, all by unique_ptr. Everyone else keeps a Ref.
// - Creating an object or adding a component takes effect at once: it can be
//   found by lookups and its on_create/on_enable hooks have run when the call
//   returns (if the object is active). Its on_start runs before its first
//   on_update, at the start of the next update walk.
// - Destroying is deferred to the end of the frame. From the destroy call on,
//   the object is skipped by lookups, walks and message delivery; its Refs
//   resolve to null once it is actually deleted. Destroying twice is harmless.
// - Lifecycle hooks are template methods: the engine does its bookkeeping,
//   then calls the hook. Overrides never need to call the base.
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeinfo>
#include <unordered_map>
#include <vector>

#include "engine/core/component_kind.hpp"
#include "engine/core/math.hpp"
#include "engine/core/message.hpp"
#include "engine/core/pool.hpp"
#include "engine/core/ref.hpp"
#include "engine/core/routine.hpp"
#include "engine/core/time.hpp"

namespace eng {

class Engine;
class World;
class Object;

// Component classes the engine looks up every frame (cameras, canvases,
// sprites...) declare `static constexpr int kIndexedKind` in
// [0, kIndexedKinds), assigned in engine/ui/indexed_kind.hpp: the world
// counts them per subtree, so finding them skips the subtrees without any.
inline constexpr int kIndexedKinds = 8;
// Per-subtree counts: waiting starts, update hooks, late hooks, then one per indexed kind.
inline constexpr int kCountSlots = 3 + kIndexedKinds;

class Component {
public:
    Component();
    virtual ~Component();
    Component(const Component&) = delete;
    Component& operator=(const Component&) = delete;
    // From the block pools (pool.hpp): the components of a class lie together
    // in creation order, and a frame's walk over them reads memory in order.
    static void* operator new(std::size_t size) { return detail::pool_allocate(size); }
    static void operator delete(void* p, std::size_t size) noexcept { detail::pool_deallocate(p, size); }

    Object& object() const { return *m_object; }
    Engine& engine() const;
    World& world() const;

    bool enabled() const { return m_enabled; }
    void set_enabled(bool on);
    // Enabled, on an object active in the hierarchy, and not being destroyed.
    bool is_active_and_enabled() const;
    // The class's kind bits (component_kind.hpp); 0 for classes without.
    std::uint32_t kind_bits() const { return m_kind_bits; }
    bool is_destroying() const { return m_destroying; }
    void destroy();

    // Registers a named message handler (see message.hpp). Re-registering a
    // name replaces it.
    template <class F>
    void on_message(std::string name, F fn) {
        if (!m_handlers) m_handlers = std::make_unique<std::unordered_map<std::string, MessageHandler>>();
        (*m_handlers)[std::move(name)] = MessageHandler::make(std::move(fn));
    }
    bool has_handler(std::string_view name) const;
    // Calls the handler at once; false if this component has none by that name.
    bool receive(std::string_view name, const MsgArg& arg);

    // Routines (routine.hpp). Starting runs the routine up to its first wait.
    RoutineRef start_routine(Routine routine);
    void stop_routine(const RoutineRef& routine);
    void stop_all_routines();

    // Delayed calls of a named handler of this component, on scaled time.
    void invoke(std::string name, float delay);
    void invoke_repeating(std::string name, float delay, float rate);
    void cancel_invoke(std::string_view name);
    void cancel_invoke();
    bool is_invoking(std::string_view name) const;

    const std::shared_ptr<LifeToken>& life_token() const { return m_life; }
    Ref<Component> ref() { return Ref<Component>(this); }

protected:
    // When the component first exists on an active object (at once if the
    // object is active when added, else when it first becomes active).
    virtual void on_create() {}
    virtual void on_enable() {}
    virtual void on_disable() {}
    // Once, before the first on_update.
    virtual void on_start() {}
    // Every frame while active and enabled.
    virtual void on_update(const FrameTime&) {}
    // After routines, delayed calls and tweens of the frame.
    virtual void on_late_update(const FrameTime&) {}
    // When actually removed (end of frame), if on_create ran.
    virtual void on_destroy() {}
    // Application events, for components on active objects.
    virtual void on_pause(bool paused) {}
    virtual void on_focus(bool focused) {}
    virtual void on_quit() {}

private:
    friend class World;
    friend class Object;
    Object* m_object = nullptr;
    std::shared_ptr<LifeToken> m_life;
    bool m_enabled = true;
    bool m_created = false;
    bool m_started = false;
    bool m_enable_called = false;  // on_enable ran and on_disable has not
    bool m_destroying = false;
    // Which frame hooks the component's class overrides (set by Object::add):
    // the world's walks visit only components that have the hook.
    bool m_has_start = true;
    bool m_has_update = true;
    bool m_has_late_update = true;
    int m_indexed_kind = -1;
    std::uint32_t m_kind_bits = 0;  // component_kind.hpp
    // Made with the first handler: most components have none, and a world of
    // many components then walks less memory a frame.
    std::unique_ptr<std::unordered_map<std::string, MessageHandler>> m_handlers;
};

class Object {
public:
    ~Object();
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;
    // Pooled like components, for the same reason.
    static void* operator new(std::size_t size) { return detail::pool_allocate(size); }
    static void operator delete(void* p, std::size_t size) noexcept { detail::pool_deallocate(p, size); }

    Engine& engine() const;
    World& world() const { return *m_world; }

    const std::string& name() const { return m_name; }
    void set_name(std::string name) { m_name = std::move(name); }
    const std::string& label() const { return m_label; }
    void set_label(std::string label);

    bool active_self() const { return m_active; }
    bool active_in_hierarchy() const;
    void set_active(bool on);
    bool is_destroying() const { return m_destroying; }
    bool persistent() const;
    // Keeps the object (its root, in fact) alive across scene loads.
    void set_persistent();
    void destroy();

    // Hierarchy. Children are kept in sibling order.
    Object* parent() const { return m_parent; }
    // Moves the object under `parent` (null: to the root list), keeping its
    // local transform (or its world position when keep_world is set).
    void set_parent(Object* parent, bool keep_world = false);
    std::size_t child_count() const { return m_children.size(); }
    Object* child(std::size_t index) const;
    // A direct child by name, or a path "a/b/c" down the tree; active or not.
    Object* find_child(std::string_view name_or_path) const;
    std::size_t sibling_index() const;
    void set_sibling_index(std::size_t index);
    void set_as_last_sibling();
    void set_as_first_sibling() { set_sibling_index(0); }
    Object* create_child(std::string name);
    // "Root/Child/Name".
    std::string path() const;

    // Transform. Rotation is Euler degrees; 2D drawing uses z.
    Vec3 local_position() const { return m_pos; }
    void set_local_position(Vec3 p) { m_pos = p; }
    Vec3 local_scale() const { return m_scale; }
    void set_local_scale(Vec3 s) { m_scale = s; }
    Vec3 local_rotation() const { return m_rot; }
    void set_local_rotation(Vec3 r) { m_rot = r; }
    Vec3 world_position() const;
    void set_world_position(Vec3 p);
    Vec3 world_scale() const;
    float world_rotation_z() const;
    // Local point of this object to world space, and back.
    Vec3 to_world(Vec3 local) const;
    Vec3 to_local(Vec3 world) const;

    // Components.
    template <class T, class... Args>
    T* add(Args&&... args);
    template <class T>
    T* get() const;
    template <class T>
    T* get_in_children(bool include_inactive = false) const;
    template <class T>
    std::vector<T*> get_all_in_children(bool include_inactive = false) const;
    template <class T>
    T* get_in_parent() const;
    std::size_t component_count() const { return m_components.size(); }
    Component* component(std::size_t i) const { return m_components[i].get(); }

    // Messages (message.hpp): to this object's components, or to it and all
    // its descendants (active ones only).
    void send(std::string_view name, const MsgArg& arg = {});
    void broadcast(std::string_view name, const MsgArg& arg = {});

    const std::shared_ptr<LifeToken>& life_token() const { return m_life; }
    Ref<Object> ref() { return Ref<Object>(this); }

private:
    friend class World;
    friend class Component;
    Object(World& world, std::string name);
    void attach(std::unique_ptr<Component> c);
    void activate_tree(bool was_active);
    void deactivate_tree();
    template <class T>
    void collect(std::vector<T*>& out, bool include_inactive, bool first_only) const;
    // Whether T overrides a frame hook. A hook T declares itself is not
    // reachable from here (protected in T) or has T's own member type; only
    // an inherited Component hook names Component's member.
    template <class T>
    static constexpr bool overrides_start() {
        if constexpr (requires { &T::on_start; }) return !std::is_same_v<decltype(&T::on_start), void (Component::*)()>;
        else return true;
    }
    template <class T>
    static constexpr bool overrides_update() {
        if constexpr (requires { &T::on_update; })
            return !std::is_same_v<decltype(&T::on_update), void (Component::*)(const FrameTime&)>;
        else return true;
    }
    template <class T>
    static constexpr bool overrides_late_update() {
        if constexpr (requires { &T::on_late_update; })
            return !std::is_same_v<decltype(&T::on_late_update), void (Component::*)(const FrameTime&)>;
        else return true;
    }

    // What killing or checking an object's tweens reads sits in its first
    // cache line: a world of thousands of objects then reads one line each.
    World* m_world;
    std::shared_ptr<LifeToken> m_life;
    bool m_active = true;
    bool m_destroying = false;
    bool m_persistent = false;
    std::string m_name;
    std::string m_label = "Untagged";
    Object* m_parent = nullptr;
    std::vector<std::unique_ptr<Object>> m_children;
    std::vector<std::unique_ptr<Component>> m_components;
    Vec3 m_pos{0, 0, 0};
    Vec3 m_scale{1, 1, 1};
    Vec3 m_rot{0, 0, 0};
    // Components in this subtree (this object included) that wait for
    // on_start, have on_update, have on_late_update, and of each indexed
    // kind: walks and lookups skip subtrees with none.
    int m_counts_below[kCountSlots] = {};
};

namespace detail {
// The object a component constructor is attached to (so constructors may use object()).
Object*& constructing_object();
// Sets it for one construction and restores the outer one, also when the
// constructor throws (a component may add components to its own object).
class ConstructingObject {
public:
    explicit ConstructingObject(Object* o) : m_saved(constructing_object()) { constructing_object() = o; }
    ~ConstructingObject() { constructing_object() = m_saved; }
    ConstructingObject(const ConstructingObject&) = delete;
    ConstructingObject& operator=(const ConstructingObject&) = delete;

private:
    Object* m_saved;
};
}  // namespace detail

template <class T, class... Args>
T* Object::add(Args&&... args) {
    static_assert(std::is_base_of_v<Component, T>);
    std::unique_ptr<T> c;
    {
        detail::ConstructingObject constructing(this);
        c = std::make_unique<T>(std::forward<Args>(args)...);
    }
    T* raw = c.get();
    raw->m_has_start = overrides_start<T>();
    raw->m_has_update = overrides_update<T>();
    raw->m_has_late_update = overrides_late_update<T>();
    if constexpr (requires { T::kIndexedKind; }) {
        static_assert(T::kIndexedKind >= 0 && T::kIndexedKind < kIndexedKinds);
        raw->m_indexed_kind = T::kIndexedKind;
    }
    if constexpr (requires { T::kKindBits; }) raw->m_kind_bits = T::kKindBits;
    attach(std::move(c));
    return raw;
}

namespace detail {
// False when `c` cannot be a T: it lacks the kind bits every T carries.
template <class T>
bool may_be(std::uint32_t bits) {
    if constexpr (requires { T::kKindBits; }) return (bits & T::kKindBits) == T::kKindBits;
    else return true;
}
}  // namespace detail

template <class T>
T* Object::get() const {
    for (auto& c : m_components)
        if (!c->m_destroying && detail::may_be<T>(c->m_kind_bits)) {
            // The exact class is the usual find, and needs no search of the class tree.
            if (typeid(*c) == typeid(T)) return static_cast<T*>(c.get());
            if (auto* t = dynamic_cast<T*>(c.get())) return t;
        }
    return nullptr;
}

template <class T>
void Object::collect(std::vector<T*>& out, bool include_inactive, bool first_only) const {
    if (m_destroying || (!include_inactive && !active_in_hierarchy())) return;
    for (auto& c : m_components)
        if (!c->m_destroying && detail::may_be<T>(c->m_kind_bits))
            if (auto* t = dynamic_cast<T*>(c.get())) {
                out.push_back(t);
                if (first_only) return;
            }
    for (auto& ch : m_children) {
        ch->collect(out, include_inactive, first_only);
        if (first_only && !out.empty()) return;
    }
}

template <class T>
T* Object::get_in_children(bool include_inactive) const {
    std::vector<T*> out;
    collect(out, include_inactive, true);
    return out.empty() ? nullptr : out.front();
}

template <class T>
std::vector<T*> Object::get_all_in_children(bool include_inactive) const {
    std::vector<T*> out;
    collect(out, include_inactive, false);
    return out;
}

template <class T>
T* Object::get_in_parent() const {
    for (const Object* o = this; o; o = o->m_parent)
        if (auto* t = o->get<T>()) return t;
    return nullptr;
}

}  // namespace eng
