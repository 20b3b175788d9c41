#include "engine/ui/animator.hpp"

#include <algorithm>
#include <cmath>
#include <map>

#include "engine/ui/image.hpp"
#include "engine/ui/sprite_renderer.hpp"
#include "engine/util/log.hpp"

namespace eng {

// Sums the frame durations. Zero, as for a state without frames, makes the callers skip looping,
// since they would otherwise divide by it.
float AnimatorController::State::length() const {
    float total = 0;
    for (const Frame& f : frames) total += f.duration;
    return total;
}

namespace {
// Defaults and conditions both pass through here, so a JSON true equals set_bool(true), which
// stores 1. Fractions truncate toward zero (2.9 gives 2); strings, null and other kinds give 0.
int parameter_value(const Json& v) {
    if (v.is_boolean()) return v.get<bool>() ? 1 : 0;
    if (v.is_number_integer()) return v.get<int>();
    if (v.is_number()) return static_cast<int>(v.get<double>());
    return 0;
}
}  // namespace

namespace {
// Controllers by path, read once per engine: every visitor of a kind shares one.
struct ControllerCache {
    explicit ControllerCache(Engine&) {}
    std::map<std::string, std::shared_ptr<const AnimatorController>, std::less<>> by_path;
};

std::shared_ptr<const AnimatorController> parse_controller(Engine& engine, std::string_view path);
}  // namespace

std::shared_ptr<const AnimatorController> AnimatorController::load(Engine& engine, std::string_view path) {
    auto& cache = engine.service<ControllerCache>().by_path;
    if (auto it = cache.find(path); it != cache.end()) return it->second;
    auto c = parse_controller(engine, path);
    cache.emplace(std::string(path), c);  // a broken one is not read again either
    return c;
}

namespace {
std::shared_ptr<const AnimatorController> parse_controller(Engine& engine, std::string_view path) {
    auto json = engine.resources().json(path);
    if (!json) return nullptr;
    if (!json->is_object() || !json->contains("states") || !(*json)["states"].is_array()) {
        log_warning("Animator controller without states: " + std::string(path));
        return nullptr;
    }
    auto c = std::make_shared<AnimatorController>();
    c->path = std::string(path);
    if (json->contains("parameters") && (*json)["parameters"].is_object())
        for (auto& [name, value] : (*json)["parameters"].items()) c->parameters.emplace_back(name, parameter_value(value));
    for (const Json& js : (*json)["states"]) {
        if (!js.is_object()) continue;
        AnimatorController::State s;
        json_get(js, "name", s.name);
        json_get(js, "loop", s.loop);
        if (js.contains("when") && js["when"].is_object())
            for (auto& [name, value] : js["when"].items()) s.when.push_back({name, parameter_value(value)});
        if (js.contains("frames") && js["frames"].is_array())
            for (const Json& jf : js["frames"]) {
                AnimatorController::Frame f;
                std::string picture;
                json_get(jf, "picture", picture);
                json_get(jf, "duration", f.duration);
                if (!picture.empty()) f.picture = engine.resources().picture(picture);
                s.frames.push_back(std::move(f));
            }
        if (js.contains("events") && js["events"].is_array())
            for (const Json& je : js["events"]) {
                AnimatorController::Event e;
                json_get(je, "time", e.time);
                json_get(je, "name", e.name);
                if (je.contains("arg")) {
                    if (je["arg"].is_number_integer()) e.arg = je["arg"].get<int>();
                    else if (je["arg"].is_string()) e.arg = je["arg"].get<std::string>();
                }
                if (!e.name.empty()) s.events.push_back(std::move(e));
            }
        c->states.push_back(std::move(s));
    }
    return c;
}
}  // namespace

bool Animator::set_controller(std::string_view path) {
    auto c = AnimatorController::load(engine(), path);
    if (!c) return false;
    set_controller(std::move(c));
    return true;
}

void Animator::set_controller(std::shared_ptr<const AnimatorController> controller) {
    // Old values are set aside so they can be carried over by name: with Walk at 1 before and a
    // default of 0 in the new controller, Walk stays 1. Names the new controller does not declare
    // are dropped.
    auto old = std::move(m_values);
    m_values.clear();
    m_controller = std::move(controller);
    if (m_controller)
        for (const auto& [name, value] : m_controller->parameters) {
            int v = value;
            for (const auto& [oname, ovalue] : old)
                if (oname == name) v = ovalue;
            m_values.emplace_back(name, v);
        }
    // Forces a restart even when the new controller's chosen state has the same index as the old
    // one.
    m_state = -1;
    choose_state();
}

void Animator::set_integer(std::string_view name, int value) {
    bool found = false;
    for (auto& [n, v] : m_values)
        if (n == name) v = value, found = true;
    // An undeclared name is added, so a value set before the controller arrives survives if that
    // controller declares it.
    if (!found) m_values.emplace_back(std::string(name), value);
    // Selection runs on every write, so setting two parameters in turn can pass through a state in
    // between and restart the clock.
    choose_state();
}

void Animator::set_bool(std::string_view name, bool value) { set_integer(name, value ? 1 : 0); }

int Animator::get_integer(std::string_view name) const {
    for (const auto& [n, v] : m_values)
        if (n == name) return v;
    // Unknown names read as 0, so a condition that expects 0 or false also matches a parameter
    // nobody declared.
    return 0;
}

const AnimatorController::State* Animator::state() const {
    if (!m_controller || m_state < 0 || m_state >= static_cast<int>(m_controller->states.size())) return nullptr;
    return &m_controller->states[static_cast<std::size_t>(m_state)];
}

std::string Animator::current_state() const {
    const auto* s = state();
    return s ? s->name : std::string();
}

void Animator::choose_state() {
    int chosen = -1;
    if (m_controller)
        for (std::size_t i = 0; i < m_controller->states.size() && chosen < 0; ++i) {
            bool match = true;
            for (const auto& cond : m_controller->states[i].when)
                if (get_integer(cond.parameter) != cond.value) match = false;
            if (match) chosen = static_cast<int>(i);
        }
    // The clock restarts only on a real change; writing the same value again each frame does not
    // hold the animation at its start.
    if (chosen != m_state) {
        m_state = chosen;
        m_time = 0;
    }
    apply_frame();
}

PictureRef Animator::current_picture() const {
    const auto* s = state();
    if (!s || s->frames.empty()) return nullptr;
    const float len = s->length();
    float t = m_time;
    // With two frames of 0.25 and a time of 0.6, a loop wraps to 0.1 and shows the first frame;
    // otherwise the time is held at 0.5, no frame's test passes, and the last one is returned
    // below.
    if (len > 0) t = s->loop ? std::fmod(t, len) : std::min(t, len);
    for (const auto& f : s->frames) {
        if (t < f.duration) return f.picture;
        t -= f.duration;
    }
    return s->frames.back().picture;
}

void Animator::apply_frame() {
    PictureRef p = current_picture();
    // Without a picture the target is left as it was, not cleared.
    if (!p) return;
    if (auto* sprite = object().get<SpriteRenderer>()) sprite->set_picture(p);
    else if (auto* image = object().get<Image>()) image->set_picture(p);
}

void Animator::on_create() { choose_state(); }

void Animator::on_update(const FrameTime& t) {
    const auto* s = state();
    if (!s) return;
    const float len = s->length();
    const bool looping = s->loop && len > 0;
    // A loop's clock stays within one pass, so a frame's step keeps its size
    // in float however long the museum is left open.
    if (looping && m_time >= len) m_time = std::fmod(m_time, len);
    const float before = m_time;
    m_time += t.delta * speed;
    // A frame longer than a pass fires each event once, not once per pass.
    const float after = looping ? std::min(m_time, before + len) : m_time;
    // Events whose time falls in [before, after), once per pass of a loop.
    std::vector<const AnimatorController::Event*> due;
    // Due events are collected before any is sent, because a handler may change m_state or m_time
    // while the list is being walked.
    for (const auto& e : s->events) {
        if (s->loop && len > 0) {
            // k counts passes. With a length of 1, an event at 0.25 and a step from 0.9 to 1.3, k
            // starts at ceil(0.65) = 1 and the event fires at 1.25; the next, at 2.25, lies past
            // the step. The check against `before` drops a k that rounding made too low.
            for (float k = std::ceil((before - e.time) / len); e.time + k * len < after; k += 1)
                if (e.time + k * len >= before) due.push_back(&e);
        } else if (e.time >= before && e.time < after) {
            due.push_back(&e);
        }
    }
    // Holding the controller here also keeps alive the events that `due` points into.
    const auto controller = m_controller;  // a handler may replace it
    Ref<Object> self = &object();
    for (const auto* e : due) {
        // The object is tested first, since m_controller cannot be read once this component is
        // gone with it. A handler that only sets parameters does not stop the remaining events.
        if (!self || m_controller != controller) break;
        self->send(e->name, e->arg);
    }
    if (self) apply_frame();
}

}  // namespace eng
