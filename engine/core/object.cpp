#include "engine/core/object.hpp"

#include <algorithm>
#include <cmath>

#include "engine/core/engine.hpp"
#include "engine/core/world.hpp"
#include "engine/util/log.hpp"

namespace eng {

namespace detail {
// Set by Object::add around the constructor call and null outside it; the Component constructor
// reads its owner from here.
Object*& constructing_object() {
    static Object* current = nullptr;
    return current;
}
}  // namespace detail

// ---- Component ----

Component::Component() : m_object(detail::constructing_object()), m_life(make_pooled<LifeToken>()) {}

// Derived destructors have already run by now, so Refs to the component still resolve during
// those.
Component::~Component() { m_life->alive = false; }

Engine& Component::engine() const { return m_object->engine(); }
World& Component::world() const { return m_object->world(); }

bool Component::is_active_and_enabled() const {
    return m_enabled && !m_destroying && m_object && m_object->active_in_hierarchy();
}

void Component::set_enabled(bool on) {
    if (m_enabled == on) return;
    // Stored even when no hook can run now: attach and activate_tree read it once the object
    // shows.
    m_enabled = on;
    if (!m_created || m_destroying || !m_object->active_in_hierarchy()) return;
    if (on && !m_enable_called) {
        // Set before the hook, so that an on_enable which disables its own component gets the
        // matching on_disable.
        m_enable_called = true;
        on_enable();
    } else if (!on && m_enable_called) {
        m_enable_called = false;
        on_disable();
    }
}

void Component::destroy() { world().destroy(this); }

bool Component::has_handler(std::string_view name) const {
    return m_handlers && m_handlers->count(std::string(name)) != 0;
}

bool Component::receive(std::string_view name, const MsgArg& arg) {
    if (!m_handlers) return false;
    auto it = m_handlers->find(std::string(name));
    if (it == m_handlers->end()) return false;
    if (!it->second.accepts(arg)) {
        log_error("Message " + std::string(name) + " on " + m_object->name() + " expects another argument than " +
                  msg_arg_kind(arg));
        return true;
    }
    // Copy: the handler may replace itself or destroy this component.
    auto call = it->second.call;
    call(arg);
    return true;
}

RoutineRef Component::start_routine(Routine routine) { return world().start_routine(*this, std::move(routine)); }
void Component::stop_routine(const RoutineRef& routine) { world().stop_routine(routine); }
void Component::stop_all_routines() { world().stop_routines_of(*this); }

void Component::invoke(std::string name, float delay) { world().add_invoke(*this, std::move(name), delay, 0, false); }
void Component::invoke_repeating(std::string name, float delay, float rate) {
    world().add_invoke(*this, std::move(name), delay, rate, true);
}
void Component::cancel_invoke(std::string_view name) { world().cancel_invokes(*this, name); }
void Component::cancel_invoke() { world().cancel_invokes(*this, {}); }
bool Component::is_invoking(std::string_view name) const { return world().is_invoking(*this, name); }

// ---- Object ----

Object::Object(World& world, std::string name)
    : m_world(&world), m_life(make_pooled<LifeToken>()), m_name(std::move(name)) {}

Object::~Object() {
    m_world->unindex_label(this);
    // Children and components go first, so their Refs die before ours.
    m_children.clear();
    m_components.clear();
    // Marked last: Refs to this object still resolve while its components are being torn down.
    m_life->alive = false;
}

Engine& Object::engine() const { return m_world->engine(); }

bool Object::active_in_hierarchy() const {
    // One inactive ancestor hides the whole subtree, whatever the flags below it say.
    for (const Object* o = this; o; o = o->m_parent)
        if (!o->m_active) return false;
    return true;
}

bool Object::persistent() const {
    const Object* r = this;
    while (r->m_parent) r = r->m_parent;
    return r->m_persistent;
}

// The flag sits on the root, not on this object. A child that is later moved out to the root list
// goes by its own flag, which this call left alone.
void Object::set_persistent() {
    Object* r = this;
    while (r->m_parent) r = r->m_parent;
    r->m_persistent = true;
}

void Object::destroy() { m_world->destroy(this); }

void Object::set_label(std::string label) {
    if (label == m_label) return;
    // Leave the index under the old label and join it under the new one: the two calls must stay
    // on either side of the assignment.
    m_world->unindex_label(this);
    m_label = std::move(label);
    m_world->index_label(this);
}

void Object::attach(std::unique_ptr<Component> c) {
    Component* raw = c.get();
    raw->m_object = this;
    m_components.push_back(std::move(c));
    // add has set the hook flags and the indexed kind before calling attach, so the component is
    // ready to be counted.
    int counts[kCountSlots];
    World::counts_of(*raw, counts);
    m_world->add_counts(this, counts, 1);
    m_world->note_built(this);
    // On a hidden object or during a build no hook runs here; activate_tree calls them later.
    if (active_in_hierarchy() && !m_destroying && !m_world->building()) {
        // Set before the call: if on_create hides and shows the object, activate_tree must not run
        // on_create again. It may run on_enable then, which is why m_enable_called is tested
        // below.
        raw->m_created = true;
        raw->on_create();
        // on_create may have hidden the object; on_enable then waits until it shows.
        if (raw->m_enabled && !raw->m_destroying && !raw->m_enable_called && active_in_hierarchy()) {
            raw->m_enable_called = true;
            raw->on_enable();
        }
    }
}

void Object::set_active(bool on) {
    if (m_active == on) return;
    const bool was = active_in_hierarchy();
    m_active = on;
    ++m_world->m_activity_epoch;
    const bool now = active_in_hierarchy();
    // Under an inactive parent both values are false, so only the flag and the epoch change and no
    // hook runs.
    if (was == now) return;
    if (now)
        activate_tree(was);
    else
        deactivate_tree();
}

void Object::activate_tree(bool) {
    // Checked again at each level, since a hook of the parent or of an earlier sibling may have
    // hidden an ancestor.
    if (!active_in_hierarchy()) return;
    if (m_world->building()) {
        m_world->note_built(this);  // its hooks run when the build ends
        return;
    }
    // Snapshot: hooks may add components or children; those run their own hooks.
    std::vector<Ref<Component>> comps;
    for (auto& c : m_components) comps.emplace_back(c.get());
    for (auto& r : comps) {
        Component* c = r.get();
        if (!c || c->m_destroying || !active_in_hierarchy()) continue;
        // A disabled component gets on_create here too; its on_enable waits for set_enabled.
        if (!c->m_created) {
            c->m_created = true;
            c->on_create();
        }
        if (c->m_enabled && !c->m_destroying && !c->m_enable_called && active_in_hierarchy()) {
            c->m_enable_called = true;
            c->on_enable();
        }
    }
    // Taken after the object's own hooks, so it includes children they added. Those may have run
    // their hooks already; m_created and m_enable_called prevent a second run.
    std::vector<Ref<Object>> kids;
    for (auto& k : m_children) kids.emplace_back(k.get());
    for (auto& k : kids)
        if (Object* o = k.get(); o && o->m_active && !o->m_destroying) o->activate_tree(false);
}

void Object::deactivate_tree() {
    std::vector<Ref<Component>> comps;
    for (auto& c : m_components) comps.emplace_back(c.get());
    for (auto& r : comps) {
        Component* c = r.get();
        // An on_disable may show the object again; the rest stay enabled then.
        if (!c || active_in_hierarchy()) continue;
        // Deactivating an object ends the routines of its components.
        m_world->stop_routines_of(*c);
        // False for a component that was disabled or never enabled, so on_disable is not called
        // without an on_enable before it.
        if (c->m_enable_called) {
            c->m_enable_called = false;
            c->on_disable();
        }
    }
    std::vector<Ref<Object>> kids;
    for (auto& k : m_children) kids.emplace_back(k.get());
    // A child whose own flag is off was hidden before this change and needs nothing.
    for (auto& k : kids)
        if (Object* o = k.get(); o && o->m_active && !o->active_in_hierarchy()) o->deactivate_tree();
}

void Object::set_parent(Object* parent, bool keep_world) {
    if (parent == m_parent) return;
    // With A over B over C, moving A under C walks C, B, A and is refused. A loop would never let
    // the parent walks end. Passing the object itself as parent is caught at the first step.
    for (Object* p = parent; p; p = p->m_parent)
        if (p == this) {
            log_error("set_parent: " + m_name + " cannot become a child of its own descendant");
            return;
        }
    // Both values depend on the old ancestors, so they are read before the move.
    const Vec3 world_pos = world_position();
    const bool was = active_in_hierarchy();
    std::unique_ptr<Object> self = m_world->take(this);
    m_parent = parent;
    if (parent)
        parent->m_children.push_back(std::move(self));
    else
        m_world->m_roots.push_back(std::move(self));
    // The subtree moves whole, so its own counts stay valid and are added to the new ancestors in
    // one go.
    m_world->add_counts(parent, m_counts_below, 1);
    ++m_world->m_activity_epoch;
    // Only the position is kept. Local scale and rotation stay as they are, so a scaled or turned
    // parent still changes how the object looks.
    if (keep_world) set_world_position(world_pos);
    // Destroyed with a former ancestor: it still goes at the end of the frame,
    // not left behind half dead under its new parent.
    if (m_destroying) m_world->m_destroy_objects.emplace_back(this);
    // Hooks come last, when links, counts and position are settled. A move between two active
    // parents runs none.
    const bool now = active_in_hierarchy();
    if (was && !now) deactivate_tree();
    if (!was && now) activate_tree(false);
}

Object* Object::child(std::size_t index) const { return index < m_children.size() ? m_children[index].get() : nullptr; }

Object* Object::find_child(std::string_view path) const {
    const Object* cur = this;
    while (!path.empty()) {
        // For "a/b" the first pass takes "a" and leaves "b", the second finds no slash and ends.
        // Among children of equal name the first in sibling order is taken, with no return to try
        // the others.
        const auto slash = path.find('/');
        const std::string_view part = path.substr(0, slash);
        const Object* next = nullptr;
        for (auto& c : cur->m_children)
            if (!c->m_destroying && c->m_name == part) {
                next = c.get();
                break;
            }
        if (!next) return nullptr;
        cur = next;
        if (slash == std::string_view::npos) break;
        path.remove_prefix(slash + 1);
    }
    // Still at this object only when the path was empty, which finds nothing.
    return const_cast<Object*>(cur == this ? nullptr : cur);
}

std::size_t Object::sibling_index() const {
    const auto& list = m_parent ? m_parent->m_children : m_world->m_roots;
    for (std::size_t i = 0; i < list.size(); ++i)
        if (list[i].get() == this) return i;
    return 0;
}

void Object::set_sibling_index(std::size_t index) {
    auto& list = m_parent ? m_parent->m_children : m_world->m_roots;
    const std::size_t cur = sibling_index();
    if (index >= list.size()) index = list.size() - 1;
    if (cur == index) return;
    auto self = std::move(list[cur]);
    list.erase(list.begin() + static_cast<std::ptrdiff_t>(cur));
    list.insert(list.begin() + static_cast<std::ptrdiff_t>(index), std::move(self));
    ++m_world->m_structure_epoch;  // walks go in sibling order
}

void Object::set_as_last_sibling() {
    auto& list = m_parent ? m_parent->m_children : m_world->m_roots;
    set_sibling_index(list.size() - 1);
}

Object* Object::create_child(std::string name) { return m_world->create(std::move(name), this); }

std::string Object::path() const { return m_parent ? m_parent->path() + "/" + m_name : m_name; }

namespace {
// Turns x towards y: (1, 0) by 90 degrees gives (0, 1). Zero returns the input exactly, without
// rounding.
Vec3 rotate_z(Vec3 v, float degrees) {
    if (degrees == 0) return v;
    const float r = degrees * 3.14159265358979f / 180.0f;
    const float c = std::cos(r), s = std::sin(r);
    return {v.x * c - v.y * s, v.x * s + v.y * c, v.z};
}
}  // namespace

Vec3 Object::to_world(Vec3 local) const {
    // Scale, then turn, then shift, then the same in each parent. With scale 2, rotation 90 and
    // position (5, 0), local (1, 0) becomes (2, 0), (0, 2) and at last (5, 2).
    Vec3 p = rotate_z(local.scaled(m_scale), m_rot.z) + m_pos;
    return m_parent ? m_parent->to_world(p) : p;
}

Vec3 Object::to_local(Vec3 world) const {
    // Undoes to_world in reverse order, outermost parent first: (5, 2) from the example there goes
    // to (0, 2), (2, 0) and back to (1, 0).
    Vec3 p = m_parent ? m_parent->to_local(world) : world;
    p = rotate_z(p - m_pos, -m_rot.z);
    // A zero scale has no inverse: x and y then become 0, while z passes through undivided.
    return {m_scale.x != 0 ? p.x / m_scale.x : 0, m_scale.y != 0 ? p.y / m_scale.y : 0,
            m_scale.z != 0 ? p.z / m_scale.z : p.z};
}

// The position is already in the parent's space, so the object's own scale and rotation play no
// part.
Vec3 Object::world_position() const { return m_parent ? m_parent->to_world(m_pos) : m_pos; }

void Object::set_world_position(Vec3 p) { m_pos = m_parent ? m_parent->to_local(p) : p; }

Vec3 Object::world_scale() const { return m_parent ? m_parent->world_scale().scaled(m_scale) : m_scale; }

// A plain sum that is not wrapped: 270 under 180 gives 450.
float Object::world_rotation_z() const { return (m_parent ? m_parent->world_rotation_z() : 0) + m_rot.z; }

void Object::send(std::string_view name, const MsgArg& arg) {
    if (m_destroying || !active_in_hierarchy()) return;
    // Components that a handler adds during delivery do not get this message.
    std::vector<Ref<Component>> comps;
    for (auto& c : m_components) comps.emplace_back(c.get());
    for (auto& r : comps)
        if (Component* c = r.get(); c && !c->m_destroying) c->receive(name, arg);
}

void Object::broadcast(std::string_view name, const MsgArg& arg) {
    if (m_destroying || !active_in_hierarchy()) return;
    std::vector<Ref<Object>> all{Ref<Object>(this)};
    // The list grows while it is read, giving level order: a root with children A and B, and C
    // under A, yields root, A, B, C. Inactive objects are listed too; send drops them when their
    // turn comes.
    for (std::size_t i = 0; i < all.size(); ++i)
        if (Object* o = all[i].get())
            for (auto& k : o->m_children) all.emplace_back(k.get());
    for (auto& r : all)
        if (Object* o = r.get()) o->send(name, arg);
}

}  // namespace eng
