#include "engine/core/world.hpp"

#include <algorithm>

#include "engine/core/engine.hpp"
#include "engine/core/tween.hpp"
#include "engine/util/log.hpp"

namespace eng {

// One running coroutine. The entry is held by unique_ptr, so its address stays put when a routine
// starts another and the list grows.
struct World::RoutineEntry {
    Ref<Component> owner;
    // Compared as an address and not dereferenced, so entries can be matched to an owner without
    // going through the Ref.
    const Component* owner_raw = nullptr;
    Routine::Handle handle;
    // Shared with the RoutineRef given to the caller, who can still read the outcome after this
    // entry is erased.
    std::shared_ptr<bool> done;
    bool killed = false;
    // True while the coroutine is on the call stack. Its frame must not be destroyed then, so
    // purge_routines passes over it even if it stopped itself.
    bool running = false;
};

// A named invoke or a function to call later, once or repeatedly.
struct World::DelayedEntry {
    Ref<Component> owner;
    const Component* owner_raw = nullptr;
    // Tells a call made without an owner from one whose owner has since gone: both give a null
    // Ref, but only the second must be dropped.
    bool has_owner = false;
    std::string invoke_name;  // a named handler of the owner, or empty
    std::function<void()> fn;
    // A moment on the real clock if real is set, otherwise on the scaled one. Both clocks are in
    // seconds.
    double due = 0;
    float rate = 0;
    bool repeat = false;
    bool real = false;
    std::shared_ptr<bool> cancelled;
};

World::World(Engine& engine) : m_engine(engine) {}

World::~World() { destroy_all(); }

// The tree owns the new object: the parent's child list, or the root list when there is no parent.
// The returned pointer is only borrowed. No counts change here, as a new object has no components
// yet.
Object* World::create(std::string name, Object* parent) {
    auto obj = std::unique_ptr<Object>(new Object(*this, std::move(name)));
    Object* raw = obj.get();
    raw->m_parent = parent;
    if (parent)
        parent->m_children.push_back(std::move(obj));
    else
        m_roots.push_back(std::move(obj));
    note_built(raw);
    return raw;
}

// Marks now and deletes later, in apply_destroys. A second call on the same object does nothing,
// and neither does one on a child of an object already marked, because the whole subtree carries
// the flag.
void World::destroy(Object* object) {
    if (!object || object->m_destroying) return;
    // The object and its whole subtree leave lookups and walks at once.
    std::vector<Object*> stack{object};
    while (!stack.empty()) {
        Object* o = stack.back();
        stack.pop_back();
        o->m_destroying = true;
        o->m_life->dying = true;
        for (auto& c : o->m_components) {
            c->m_destroying = true;
            c->m_life->dying = true;
        }
        for (auto& k : o->m_children) stack.push_back(k.get());
    }
    // Only the top object is queued; deleting it takes the subtree along.
    m_destroy_objects.emplace_back(object);
}

void World::destroy(Component* component) {
    if (!component || component->m_destroying) return;
    component->m_destroying = true;
    component->m_life->dying = true;
    m_destroy_components.emplace_back(component);
}

// For "a/b/c" each live root named "a" is tried and asked for "b/c". An inactive match is passed
// over, so a later root of the same name can still answer. Returns null when nothing active fits.
Object* World::find(std::string_view path) const {
    const auto slash = path.find('/');
    const std::string_view head = path.substr(0, slash);
    for (auto& r : m_roots) {
        if (r->m_destroying || r->m_name != head) continue;
        Object* o = r.get();
        if (slash != std::string_view::npos) o = o->find_child(path.substr(slash + 1));
        if (o && o->active_in_hierarchy()) return o;
    }
    if (slash != std::string_view::npos) return nullptr;
    // A bare name also matches objects anywhere in the tree.
    for (Object* o : all_objects(false))
        if (o->m_name == path) return o;
    return nullptr;
}

// Depth first, parents before children, siblings in list order. A skipped object hides its whole
// subtree, since its children are never pushed.
std::vector<Object*> World::all_objects(bool include_inactive) const {
    std::vector<Object*> out;
    std::vector<Object*> stack;
    // Pushed backwards because the stack pops the last one first: for roots A, B the stack holds
    // B, A and A comes out first.
    for (auto it = m_roots.rbegin(); it != m_roots.rend(); ++it) stack.push_back(it->get());
    while (!stack.empty()) {
        Object* o = stack.back();
        stack.pop_back();
        if (o->m_destroying) continue;
        if (!include_inactive && !o->m_active) continue;
        out.push_back(o);
        for (auto it = o->m_children.rbegin(); it != o->m_children.rend(); ++it) stack.push_back(it->get());
    }
    return out;
}

namespace {
constexpr std::string_view kDefaultLabel = "Untagged";
}

// True for exactly the objects all_objects(false) would list, found by climbing to the root
// instead of walking the tree.
bool World::walked(const Object* object) const {
    for (const Object* o = object; o; o = o->m_parent)
        if (o->m_destroying || !o->m_active) return false;
    return true;
}

// Objects with the default label are left out, so lookups for that label walk the tree instead.
void World::index_label(Object* object) {
    if (object->m_label != kDefaultLabel) m_labels[object->m_label].push_back(object);
}

// Must run while the object still has its old label, because that label is the key to the list. An
// emptied list is removed, so a key in the index means at least one object holds the label.
void World::unindex_label(Object* object) {
    if (object->m_label == kDefaultLabel) return;
    auto it = m_labels.find(object->m_label);
    if (it == m_labels.end()) return;
    std::erase(it->second, object);
    if (it->second.empty()) m_labels.erase(it);
}

Object* World::find_by_label(std::string_view label) const {
    if (label != kDefaultLabel) {
        // The index answers a missing label, or a label one live object holds;
        // with more, the first in walk order is wanted.
        auto it = m_labels.find(label);
        if (it == m_labels.end()) return nullptr;
        Object* only = nullptr;
        int live = 0;
        // The index also holds inactive and dying objects, so each is checked. With one live
        // holder the answer is known at once; with two, list order may differ from tree order and
        // the walk below decides.
        for (Object* o : it->second)
            if (walked(o)) {
                only = o;
                ++live;
            }
        if (live <= 1) return only;
    }
    for (Object* o : all_objects(false))
        if (o->m_label == label) return o;
    return nullptr;
}

std::vector<Object*> World::find_all_by_label(std::string_view label) const {
    std::vector<Object*> out;
    // A label missing from the index has no holders, which saves the full walk.
    if (label != kDefaultLabel && !m_labels.contains(label)) return out;
    for (Object* o : all_objects(false))
        if (o->m_label == label) out.push_back(o);
    return out;
}

// ---- scenes ----

void World::register_scene(std::string name, int number, SceneBuilder builder) {
    for (auto& s : m_scenes)
        if (s.name == name) {
            s.number = number;
            s.builder = std::move(builder);
            return;
        }
    m_scenes.push_back({std::move(name), number, std::move(builder)});
}

bool World::has_scene(std::string_view name) const {
    return std::any_of(m_scenes.begin(), m_scenes.end(), [&](auto& s) { return s.name == name; });
}

std::optional<std::string> World::scene_name(int number) const {
    for (auto& s : m_scenes)
        if (s.number == number) return s.name;
    return std::nullopt;
}

// Only records the request; the change happens at the end of the step, when no hook walk is in
// progress. A later request in the same frame replaces an earlier one, while an unknown name
// leaves the earlier one standing.
bool World::load_scene(std::string_view name) {
    if (!has_scene(name)) {
        log_error("Scene '" + std::string(name) + "' couldn't be loaded: it is not registered");
        return false;
    }
    m_pending_scene = std::string(name);
    return true;
}

bool World::load_scene(int number) {
    auto name = scene_name(number);
    if (!name) {
        log_error("Scene number " + std::to_string(number) + " couldn't be loaded: it is not registered");
        return false;
    }
    return load_scene(*name);
}

Connection World::on_scene_loaded(std::function<void(const std::string&)> listener) {
    return m_scene_loaded.connect(std::move(listener));
}

void World::apply_pending_scene() {
    if (!m_pending_scene) return;
    const std::string name = *m_pending_scene;
    // Cleared before the builder runs, so a load requested by the builder or a listener is kept
    // and carried out by the next step.
    m_pending_scene.reset();
    // Everything that does not outlive the scene goes first.
    std::vector<Object*> doomed;
    for (auto& r : m_roots)
        if (!r->m_persistent) doomed.push_back(r.get());
    for (Object* o : doomed) destroy(o);
    // The old scene's hooks run and its objects are freed before the builder makes new ones.
    apply_destroys();

    m_active_scene = name;
    // Holds back activation until the builder is done, so hooks run on a complete tree. Listeners
    // are told after that, when the new objects are already active.
    begin_build();
    for (auto& s : m_scenes)
        if (s.name == name) {
            if (s.builder) s.builder(m_engine);
            break;
        }
    end_build();
    m_scene_loaded.emit(name);
}

void World::note_built(Object* object) {
    if (m_build_depth > 0) m_built.emplace_back(object);
}

void World::end_build() {
    // Builds nest, and only the outermost end activates anything. A call without a matching begin
    // is ignored.
    if (m_build_depth == 0 || --m_build_depth > 0) return;
    // Only what the build touched waits for its hooks; the rest of the world
    // is as it was. In order of creation, so parents come before children.
    auto built = std::move(m_built);
    m_built.clear();
    for (auto& r : built)
        if (Object* o = r.get(); o && !o->m_destroying && o->active_in_hierarchy()) o->activate_tree(false);
}

// ---- frame ----

namespace {
// One snapshot buffer per walk depth, handed back when the walk ends.
class SnapshotLease {
public:
    // Takes the buffer for the current depth. A walk started from inside a hook gets the next one,
    // so it can't overwrite the list its caller is still reading. The buffers sit behind
    // unique_ptr, so adding one to the pool doesn't move those in use.
    SnapshotLease(std::vector<std::unique_ptr<std::vector<Component*>>>& pool, std::size_t& depth)
        : m_depth(depth) {
        if (pool.size() <= depth) pool.push_back(std::make_unique<std::vector<Component*>>());
        m_list = pool[depth].get();
        m_list->clear();
        ++m_depth;
    }
    ~SnapshotLease() {
        m_list->clear();
        --m_depth;
    }
    SnapshotLease(const SnapshotLease&) = delete;
    SnapshotLease& operator=(const SnapshotLease&) = delete;
    std::vector<Component*>& list() { return *m_list; }

private:
    std::size_t& m_depth;
    std::vector<Component*>* m_list;
};
}  // namespace

// Unlike walk_hooked, this doesn't check whether a component is enabled. Components added during
// the walk are not visited.
void World::walk_components(const std::function<void(Component&)>& fn, bool include_inactive) {
    SnapshotLease lease(m_snapshots, m_snapshot_depth);
    std::vector<Component*>& snapshot = lease.list();
    for (Object* o : all_objects(include_inactive))
        for (auto& c : o->m_components) snapshot.push_back(c.get());
    // Deletion happens only at the structural point, so the snapshot's
    // addresses stay valid through the walk; flags say what to skip.
    for (Component* c : snapshot) {
        if (c->m_destroying) continue;
        fn(*c);
    }
}

int World::counted_in(const Component& c, int slot) {
    switch (slot) {
        case kStartHook: return !c.m_started && (c.m_has_start || c.m_has_update || c.m_has_late_update) ? 1 : 0;
        case kUpdateHook: return c.m_has_update ? 1 : 0;
        case kLateHook: return c.m_has_late_update ? 1 : 0;
        default: return c.m_indexed_kind == slot - 3 ? 1 : 0;
    }
}

void World::counts_of(const Component& c, int out[kCountSlots]) {
    for (int k = 0; k < kCountSlots; ++k) out[k] = counted_in(c, k);
}

void World::add_counts(Object* from, const int counts[kCountSlots], int sign) {
    if (std::all_of(counts, counts + kCountSlots, [](int n) { return n == 0; })) return;
    for (Object* o = from; o; o = o->m_parent)
        for (int k = 0; k < kCountSlots; ++k) o->m_counts_below[k] += sign * counts[k];
    for (int k = 0; k < kCountSlots; ++k) m_count_total[k] += sign * counts[k];
    ++m_structure_epoch;
}

void World::collect_counted(int slot, bool include_inactive, std::vector<Component*>& out) const {
    if (m_count_total[slot] == 0) return;
    // Like every walk: depth first in sibling order, skipping what is being
    // destroyed (and what is inactive, unless asked); subtrees without any
    // of the slot's components are not entered.
    auto skip = [&](const Object* o) {
        return o->m_destroying || (!include_inactive && !o->m_active) || o->m_counts_below[slot] == 0;
    };
    std::vector<Object*>& stack = m_walk_stack;
    for (auto& root : m_roots) {
        if (skip(root.get())) continue;
        stack.clear();
        stack.push_back(root.get());
        while (!stack.empty()) {
            Object* o = stack.back();
            stack.pop_back();
            int own = 0;
            for (auto& c : o->m_components)
                if (counted_in(*c, slot)) {
                    ++own;
                    if (slot <= kLateHook || !c->m_destroying) out.push_back(c.get());
                }
            // All the subtree holds is here: its children are not read (a
            // canvas over thousands of images is found without them).
            if (own == o->m_counts_below[slot]) continue;
            for (auto it = o->m_children.rbegin(); it != o->m_children.rend(); ++it)
                if (!skip(it->get())) stack.push_back(it->get());
        }
    }
}

template <class F>
void World::walk_hooked(HookKind kind, F&& fn) {
    if (m_count_total[kind] == 0) return;
    // The hooked components in walk order, collected again only after the
    // structure or an active flag has changed: a steady world walks a flat list.
    HookList& hooked = m_hooked[kind];
    const bool fresh = hooked.structure == m_structure_epoch && hooked.activity == m_activity_epoch;
    // The list is walked where it lies: nothing changes it until the next
    // collection, and a walk nested in one of its hooks collects into a
    // snapshot of its own instead. Deletion waits for the structural point,
    // so every address stays valid; flags say what to skip.
    std::optional<SnapshotLease> lease;
    const std::vector<Component*>* list = &hooked.list;
    if (!fresh && hooked.walking == 0) {
        hooked.list.clear();
        collect_counted(kind, false, hooked.list);
        hooked.structure = m_structure_epoch;
        hooked.activity = m_activity_epoch;
    } else if (!fresh) {
        lease.emplace(m_snapshots, m_snapshot_depth);
        collect_counted(kind, false, lease->list());
        list = &lease->list();
    }
    struct Walking {
        int& n;
        explicit Walking(int& count) : n(count) { ++n; }
        ~Walking() { --n; }
    } walking(hooked.walking);
    const std::uint64_t epoch = m_activity_epoch;
    const std::size_t n = list->size();
    Component* const* at = list->data();
    for (std::size_t i = 0; i < n; ++i) {
        Component* c = at[i];
        if (c->m_destroying || !c->m_enabled) continue;
        // The walk found the object active; only a change since can undo that.
        if (epoch != m_activity_epoch && !c->m_object->active_in_hierarchy()) continue;
        fn(*c);
    }
}

void World::begin_frame(const FrameTime& time) {
    m_time = time;
    m_routine_clock = {time.time, time.unscaled_time, time.frame};
}

void World::step(const FrameTime& time) {
    begin_frame(time);

    walk_hooked(kStartHook, [this](Component& c) {
        // Disabled or not yet created components stay counted and get their start in a later
        // frame.
        if (!c.m_created || c.m_started) return;
        // Flag and count change together, and before on_start runs, so walks made from inside the
        // hook already see the component as started.
        c.m_started = true;
        int started[kCountSlots] = {};
        started[kStartHook] = 1;
        add_counts(c.m_object, started, -1);
        c.on_start();
    });
    walk_hooked(kUpdateHook, [this](Component& c) {
        // A component made during this frame's start or update walk has not started, so its first
        // update comes next frame, after its start.
        if (c.m_started) c.on_update(m_time);
    });
    resume_routines(false);
    run_delayed();
    m_engine.tweens().update(m_time);
    walk_hooked(kLateHook, [this](Component& c) {
        if (c.m_started) c.on_late_update(m_time);
    });
    resume_routines(true);
    apply_destroys();
    // Checked once per step, so scenes that keep requesting one another change one per frame and
    // can't loop here.
    if (m_pending_scene) {
        apply_pending_scene();
        apply_destroys();
    }
}

// ---- routines ----

RoutineRef World::start_routine(Component& owner, Routine routine) {
    auto entry = std::make_unique<RoutineEntry>();
    entry->owner = Ref<Component>(&owner);
    entry->owner_raw = &owner;
    // The entry now owns the coroutine frame, so every path from here must destroy it by hand or
    // leave it to purge_routines.
    entry->handle = routine.release();
    entry->done = std::make_shared<bool>(false);
    RoutineRef ref(entry->done);
    if (!entry->handle) {
        *entry->done = true;
        return ref;
    }
    if (owner.m_destroying || !owner.object().active_in_hierarchy()) {
        log_warning("Routine couldn't be started on " + owner.object().name() + ": the object is inactive");
        entry->handle.destroy();
        *entry->done = true;
        return ref;
    }
    // The promise points at the world's clock, which begin_frame updates in place, so new waits
    // are measured from the current frame.
    entry->handle.promise().clock = &m_routine_clock;
    RoutineEntry* raw = entry.get();
    m_routines.push_back(std::move(entry));
    // Runs at once up to its first wait.
    resume(*raw);
    return ref;
}

// Runs the routine to its next wait or its end. An ended or failed one is only marked here;
// purge_routines frees the frame.
void World::resume(RoutineEntry& e) {
    e.running = true;
    e.handle.resume();
    e.running = false;
    auto& p = e.handle.promise();
    if (p.error) {
        // A failing routine ends; the game goes on.
        try {
            std::rethrow_exception(p.error);
        } catch (const std::exception& ex) {
            log_error(std::string("Routine failed: ") + ex.what());
        } catch (...) {
            log_error("Routine failed");
        }
        p.error = nullptr;
        e.killed = true;
    }
    if (p.finished) e.killed = true;
    if (e.killed) *e.done = true;
}

// Matches by the identity of the shared flag, not its value. A routine that stops itself runs on
// to its next wait and is not resumed again.
void World::stop_routine(const RoutineRef& routine) {
    for (auto& e : m_routines)
        if (e->done == routine.state()) {
            e->killed = true;
            *e->done = true;
        }
}

void World::stop_routines_of(const Component& owner) {
    for (auto& e : m_routines)
        if (e->owner_raw == &owner && !e->killed) {
            e->killed = true;
            *e->done = true;
        }
}

std::size_t World::routine_count() const {
    return static_cast<std::size_t>(
        std::count_if(m_routines.begin(), m_routines.end(), [](auto& e) { return !e->killed; }));
}

void World::resume_routines(bool end_of_frame_phase) {
    // Fixed before the loop: routines started by a resumed one are appended beyond n and have
    // already run to their first wait. Indexing is needed because the list may reallocate
    // meanwhile.
    const std::size_t n = m_routines.size();
    for (std::size_t i = 0; i < n; ++i) {
        RoutineEntry* e = m_routines[i].get();
        if (e->killed) continue;
        Component* owner = e->owner.get();
        if (!owner || owner->m_destroying) {
            e->killed = true;
            *e->done = true;
            continue;
        }
        auto& p = e->handle.promise();
        const RoutineWait& w = p.wait;
        using K = RoutineWait::Kind;
        bool ready = false;
        // With after_frame 10, an end-of-frame wait is ready at the end of frame 10, while the
        // other kinds wait for frame 11 at the earliest. That keeps a routine from passing two
        // ordinary waits in one frame.
        if (end_of_frame_phase) {
            ready = w.kind == K::EndOfFrame && m_routine_clock.frame >= w.after_frame;
        } else if (w.kind != K::EndOfFrame && m_routine_clock.frame > w.after_frame) {
            switch (w.kind) {
                case K::Ready:
                case K::NextFrame: ready = true; break;
                case K::Scaled: ready = m_routine_clock.scaled >= w.until; break;
                case K::Real: ready = m_routine_clock.real >= w.until; break;
                case K::Until:
                    try {
                        // An empty condition counts as met.
                        ready = !w.condition || w.condition();
                    } catch (const std::exception& ex) {
                        // A failing condition ends its routine, like a failing step.
                        log_error(std::string("Routine failed: ") + ex.what());
                        e->killed = true;
                        *e->done = true;
                    }
                    break;
                case K::EndOfFrame: break;
            }
        }
        if (!ready || e->killed) continue;
        resume(*e);
    }
    purge_routines();
}

void World::purge_routines() {
    // Frames are destroyed before the entries are erased: remove_if leaves
    // moved-from (null) entries behind, so the tail cannot be walked after it.
    auto finished = [](const std::unique_ptr<RoutineEntry>& e) { return e->killed && !e->running; };
    for (auto& e : m_routines)
        if (finished(e) && e->handle) {
            e->handle.destroy();
            e->handle = {};
        }
    std::erase_if(m_routines, finished);
}

// ---- delayed calls and timers ----

void World::add_invoke(Component& owner, std::string name, float delay, float rate, bool repeat) {
    auto e = std::make_unique<DelayedEntry>();
    e->owner = Ref<Component>(&owner);
    e->owner_raw = &owner;
    e->has_owner = true;
    e->invoke_name = std::move(name);
    // A negative delay counts as zero. A zero delay set from on_update fires later in the same
    // step, as run_delayed comes after the updates; set from inside a delayed call, it waits for
    // the next step.
    e->due = m_routine_clock.scaled + std::max(0.0f, delay);
    e->rate = rate;
    e->repeat = repeat;
    e->cancelled = std::make_shared<bool>(false);
    m_delayed.push_back(std::move(e));
}

// An empty name cancels all of the owner's named invokes. Timers have no name and are left alone.
void World::cancel_invokes(const Component& owner, std::string_view name) {
    for (auto& e : m_delayed)
        if (e->owner_raw == &owner && !e->invoke_name.empty() && (name.empty() || e->invoke_name == name))
            *e->cancelled = true;
}

bool World::is_invoking(const Component& owner, std::string_view name) const {
    return std::any_of(m_delayed.begin(), m_delayed.end(), [&](auto& e) {
        return e->owner_raw == &owner && !*e->cancelled && !e->invoke_name.empty() &&
               (name.empty() || e->invoke_name == name);
    });
}

TimerHandle World::add_timer(float interval, bool loop, std::function<void()> fn, Component* owner) {
    auto e = std::make_unique<DelayedEntry>();
    if (owner) {
        e->owner = Ref<Component>(owner);
        e->owner_raw = owner;
        e->has_owner = true;
    }
    e->fn = std::move(fn);
    e->real = true;
    e->due = m_routine_clock.real + std::max(0.0f, interval);
    e->rate = interval;
    e->repeat = loop;
    e->cancelled = std::make_shared<bool>(false);
    TimerHandle h(e->cancelled);
    m_delayed.push_back(std::move(e));
    return h;
}

TimerHandle World::add_detached_timer(float interval, bool loop, std::function<void()> fn) {
    return add_timer(interval, loop, std::move(fn), nullptr);
}

TimerHandle World::detached_call_later(float delay, std::function<void()> fn, bool real_time) {
    return call_later(delay, std::move(fn), nullptr, real_time);
}

TimerHandle World::call_later(float delay, std::function<void()> fn, Component* owner, bool real_time) {
    TimerHandle h = add_timer(delay, false, std::move(fn), owner);
    // The entry just added is the last one. add_timer puts it on the real clock, so clock and due
    // time are set again for the caller's choice.
    auto& e = m_delayed.back();
    e->real = real_time;
    e->due = (real_time ? m_routine_clock.real : m_routine_clock.scaled) + std::max(0.0f, delay);
    return h;
}

void World::run_delayed() {
    // Calls added while this loop runs lie beyond n and wait for the next step.
    const std::size_t n = m_delayed.size();
    for (std::size_t i = 0; i < n; ++i) {
        DelayedEntry* e = m_delayed[i].get();
        if (*e->cancelled) continue;
        Component* owner = e->owner.get();
        if (e->has_owner && (!owner || owner->m_destroying)) {
            *e->cancelled = true;
            continue;
        }
        const double now = e->real ? m_routine_clock.real : m_routine_clock.scaled;
        if (now < e->due) continue;
        if (e->repeat) {
            // A zero rate would fire forever in one frame; it fires once a frame instead.
            e->due = e->rate > 0 ? e->due + e->rate : now;
            if (e->due < now && e->rate > 0) e->due = now + e->rate;
        } else {
            *e->cancelled = true;
        }
        if (!e->invoke_name.empty()) {
            if (owner && !owner->receive(e->invoke_name, {}))
                log_warning("Trying to invoke method " + e->invoke_name + " that has no handler on " +
                            owner->object().name());
        } else if (e->fn) {
            auto fn = e->fn;  // the call may cancel or add timers
            fn();
        }
    }
    m_delayed.erase(std::remove_if(m_delayed.begin(), m_delayed.end(), [](auto& e) { return *e->cancelled; }),
                    m_delayed.end());
}

// ---- destruction ----

void World::finish_component(Component& c) {
    stop_routines_of(c);
    for (auto& e : m_delayed)
        if (e->owner_raw == &c) *e->cancelled = true;
    if (c.m_enable_called) {
        c.m_enable_called = false;
        c.on_disable();
    }
    if (c.m_created) {
        c.m_created = false;
        c.on_destroy();
    }
}

// Lists the subtree level by level, so a parent's hooks run before its children's. Nothing is
// freed yet, so hooks can still reach the rest of the subtree.
void World::finish_components_of(Object& object) {
    std::vector<Object*> order{&object};
    for (std::size_t i = 0; i < order.size(); ++i)
        for (auto& k : order[i]->m_children) order.push_back(k.get());
    for (Object* o : order) {
        o->m_destroying = true;
        // By index, so the loop holds if a hook makes the component list grow.
        for (std::size_t i = 0; i < o->m_components.size(); ++i) {
            Component* c = o->m_components[i].get();
            c->m_destroying = true;
            finish_component(*c);
        }
    }
}

// Detaches an object from its parent or the roots and hands over ownership; null if it isn't in
// the list.
std::unique_ptr<Object> World::take(Object* object) {
    auto& list = object->m_parent ? object->m_parent->m_children : m_roots;
    // From the back: tearing everything down takes the last one each time.
    for (auto rit = list.rbegin(); rit != list.rend(); ++rit)
        if (rit->get() == object) {
            // A reverse iterator's base is one past the element it names, so it is stepped on once
            // first: for the last element, base alone would be end().
            auto it = std::next(rit).base();
            auto owned = std::move(*it);
            list.erase(it);
            // The object's own totals cover its whole subtree, so one subtraction along the
            // ancestors removes everything below it.
            add_counts(object->m_parent, object->m_counts_below, -1);
            return owned;
        }
    return nullptr;
}

// The order matters: hooks run while the object is still in the tree, routine frames are destroyed
// while the objects their locals may refer to exist, and the object is freed only once it is out
// of the list.
void World::delete_object(Object* object) {
    finish_components_of(*object);
    purge_routines();
    std::unique_ptr<Object> owned = take(object);
    owned.reset();
}

void World::apply_destroys() {
    // on_destroy hooks may destroy more; a bounded number of rounds.
    for (int round = 0; round < 16 && (!m_destroy_objects.empty() || !m_destroy_components.empty()); ++round) {
        // Moved out so that requests made by hooks collect for the next round. What is left after
        // the last round stays queued for the next call.
        auto comps = std::move(m_destroy_components);
        m_destroy_components.clear();
        for (auto& r : comps) {
            Component* c = r.get();
            // Null when it was already deleted, for example along with its object.
            if (!c) continue;
            finish_component(*c);
            purge_routines();
            auto& list = c->m_object->m_components;
            for (auto it = list.begin(); it != list.end(); ++it)
                if (it->get() == c) {
                    int counts[kCountSlots];
                    counts_of(*c, counts);
                    add_counts(c->m_object, counts, -1);
                    // Kept alive until the list entry is erased, so its destructor runs when the
                    // list no longer holds it.
                    auto owned = std::move(*it);
                    list.erase(it);
                    break;
                }
        }
        auto objs = std::move(m_destroy_objects);
        m_destroy_objects.clear();
        for (auto& r : objs)
            if (Object* o = r.get()) delete_object(o);
    }
}

void World::destroy_all() {
    // Asks for the last root afresh each time, because hooks may add or remove roots. Persistent
    // roots go as well.
    while (!m_roots.empty()) {
        Object* o = m_roots.back().get();
        delete_object(o);
    }
    m_destroy_objects.clear();
    m_destroy_components.clear();
    for (auto& e : m_routines) e->killed = true;
    purge_routines();
    m_delayed.clear();
}

// Reaches components of active objects, enabled or not, but none that have not been created yet.
void World::send_pause(bool paused) {
    walk_components([&](Component& c) {
        if (c.m_created) c.on_pause(paused);
    });
}

void World::send_focus(bool focused) {
    walk_components([&](Component& c) {
        if (c.m_created) c.on_focus(focused);
    });
}

void World::send_quit() {
    walk_components([&](Component& c) {
        if (c.m_created) c.on_quit();
    });
}

}  // namespace eng
