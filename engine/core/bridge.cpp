/*
 * Routes calls by name: Bridge finds the class, the class or object finds the method in its own
 * table, and the stored function runs at once. A missing class or method is logged, while a
 * missing field silently gives an empty value. Answers take the other direction, waiting in
 * m_queue from send_message() until deliver() hands them to scene objects.
 */
#include "engine/core/bridge.hpp"

#include "engine/core/world.hpp"
#include "engine/util/log.hpp"

namespace eng {

// The typed reads look at the type actually stored. A bool is not taken for a number, nor a number
// for a bool.
bool plugin_bool(const PluginValue& v, bool fallback) {
    if (auto* b = std::get_if<bool>(&v)) return *b;
    return fallback;
}
int plugin_int(const PluginValue& v, int fallback) {
    if (auto* i = std::get_if<int>(&v)) return *i;
    // Narrowing: a value outside the range of int does not survive, so large ids or times should
    // be read with plugin_long. Floating-point values give the fallback.
    if (auto* l = std::get_if<long long>(&v)) return static_cast<int>(*l);
    return fallback;
}
long long plugin_long(const PluginValue& v, long long fallback) {
    if (auto* l = std::get_if<long long>(&v)) return *l;
    if (auto* i = std::get_if<int>(&v)) return *i;
    return fallback;
}
// Accepts all four number types; a long long beyond 2^53 may lose its lowest digits.
double plugin_double(const PluginValue& v, double fallback) {
    if (auto* d = std::get_if<double>(&v)) return *d;
    if (auto* f = std::get_if<float>(&v)) return *f;
    if (auto* i = std::get_if<int>(&v)) return *i;
    if (auto* l = std::get_if<long long>(&v)) return static_cast<double>(*l);
    return fallback;
}
std::string plugin_string(const PluginValue& v, std::string_view fallback) {
    if (auto* s = std::get_if<std::string>(&v)) return *s;
    return std::string(fallback);
}

namespace {
template <class Map>
PluginValue call_method(const Map& methods, std::string_view method, const PluginArgs& args, const std::string& owner,
                        const char* kind) {
    auto it = methods.find(method);
    if (it == methods.end()) {
        log_warning("Plugin " + owner + " has no " + kind + std::string(method));
        return {};
    }
    auto fn = it->second;  // the call may replace the method table
    return fn(args);
}

template <class Map>
PluginValue field_of(const Map& fields, std::string_view field) {
    // The maps compare with std::less<>, so a string_view is looked up without building a string.
    auto it = fields.find(field);
    return it == fields.end() ? PluginValue{} : it->second;
}
}  // namespace

PluginValue PluginObject::call(std::string_view method, const PluginArgs& args) {
    return call_method(m_methods, method, args, m_class, "method ");
}

PluginValue PluginObject::get(std::string_view field) const { return field_of(m_fields, field); }

PluginValue PluginClass::call_static(std::string_view method, const PluginArgs& args) {
    return call_method(m_methods, method, args, m_name, "static method ");
}

PluginValue PluginClass::get_static(std::string_view field) const { return field_of(m_fields, field); }

void PluginClass::set_static(std::string_view field, PluginValue value) { m_fields[std::string(field)] = std::move(value); }

std::shared_ptr<PluginObject> PluginClass::create(const PluginArgs& args) {
    // Without a constructor the arguments are ignored and the object starts with no methods or
    // fields, just the class name.
    if (!m_ctor) return std::make_shared<PluginObject>(m_name);
    // Whatever the constructor returns is passed on, null included, so callers have to check.
    return m_ctor(args);
}

void Bridge::register_class(std::shared_ptr<PluginClass> plugin) {
    std::string name = plugin->name();
    // Registering a name again replaces the earlier class, and pointers from find() may then
    // dangle, as the map holds the bridge's only reference.
    m_classes[name] = std::move(plugin);
}

PluginClass* Bridge::find(std::string_view class_name) const {
    auto it = m_classes.find(class_name);
    return it == m_classes.end() ? nullptr : it->second.get();
}

PluginClass* Bridge::need(std::string_view class_name) const {
    PluginClass* c = find(class_name);
    if (!c) log_warning("Plugin class not found: " + std::string(class_name));
    return c;
}

PluginValue Bridge::call_static(std::string_view class_name, std::string_view method, const PluginArgs& args) {
    // Logged before the lookup, so calls to unknown classes appear too. Field reads are not
    // logged.
    m_log.push_back(std::string(class_name) + "." + std::string(method));
    PluginClass* c = need(class_name);
    return c ? c->call_static(method, args) : PluginValue{};
}

PluginValue Bridge::get_static(std::string_view class_name, std::string_view field) {
    PluginClass* c = need(class_name);
    return c ? c->get_static(field) : PluginValue{};
}

std::shared_ptr<PluginObject> Bridge::create(std::string_view class_name, const PluginArgs& args) {
    m_log.push_back(std::string(class_name) + ".<new>");
    PluginClass* c = need(class_name);
    return c ? c->create(args) : nullptr;
}

void Bridge::send_message(std::string object_name, std::string method, std::string text) {
    m_queue.push_back({std::move(object_name), std::move(method), std::move(text)});
}

void Bridge::deliver(World& world) {
    // The queue is emptied before the first message goes out: a receiver may call send_message(),
    // which would otherwise grow the vector during the loop.
    auto batch = std::move(m_queue);
    m_queue.clear();
    for (auto& a : batch) {
        Object* target = world.find(a.object);
        if (!target) {
            log_warning("Plugin answer " + a.method + " lost: no object named " + a.object);
            // The answer is dropped, not kept for an object that appears later.
            continue;
        }
        target->send(a.method, a.text);
    }
}

}  // namespace eng
