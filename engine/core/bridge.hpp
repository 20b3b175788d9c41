#pragma once
// The bridge to the phone's plugins. Plugin classes are registered by their
// full class name ("com.example.Plugin"). Calls are synchronous; a plugin
// answers later with a string message to a scene object of a fixed name,
// queued here and delivered at the start of a later frame (never inside the
// call that caused it). An unknown class or method is logged and yields an
// empty value.
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace eng {

class World;
class PluginObject;

using PluginValue =
    std::variant<std::monostate, bool, int, long long, float, double, std::string, std::shared_ptr<PluginObject>>;
using PluginArgs = std::vector<PluginValue>;

// Typed reads of a value; a value of another type gives the fallback.
bool plugin_bool(const PluginValue& v, bool fallback = false);
int plugin_int(const PluginValue& v, int fallback = 0);
long long plugin_long(const PluginValue& v, long long fallback = 0);
double plugin_double(const PluginValue& v, double fallback = 0);
std::string plugin_string(const PluginValue& v, std::string_view fallback = {});

using PluginMethod = std::function<PluginValue(const PluginArgs&)>;

// An instance made by a plugin class (or returned by one of its calls).
class PluginObject {
public:
    virtual ~PluginObject() = default;
    explicit PluginObject(std::string class_name) : m_class(std::move(class_name)) {}
    const std::string& class_name() const { return m_class; }
    PluginValue call(std::string_view method, const PluginArgs& args = {});
    void method(std::string name, PluginMethod fn) { m_methods[std::move(name)] = std::move(fn); }
    PluginValue get(std::string_view field) const;
    void set(std::string name, PluginValue value) { m_fields[std::move(name)] = std::move(value); }

private:
    std::string m_class;
    std::map<std::string, PluginMethod, std::less<>> m_methods;
    std::map<std::string, PluginValue, std::less<>> m_fields;
};

// A plugin class: static methods, static fields and a constructor.
class PluginClass {
public:
    virtual ~PluginClass() = default;
    explicit PluginClass(std::string name) : m_name(std::move(name)) {}
    const std::string& name() const { return m_name; }

    void static_method(std::string name, PluginMethod fn) { m_methods[std::move(name)] = std::move(fn); }
    void static_field(std::string name, PluginValue value) { m_fields[std::move(name)] = std::move(value); }
    void constructor(std::function<std::shared_ptr<PluginObject>(const PluginArgs&)> fn) { m_ctor = std::move(fn); }

    PluginValue call_static(std::string_view method, const PluginArgs& args = {});
    PluginValue get_static(std::string_view field) const;
    void set_static(std::string_view field, PluginValue value);
    std::shared_ptr<PluginObject> create(const PluginArgs& args = {});

private:
    std::string m_name;
    std::map<std::string, PluginMethod, std::less<>> m_methods;
    std::map<std::string, PluginValue, std::less<>> m_fields;
    std::function<std::shared_ptr<PluginObject>(const PluginArgs&)> m_ctor;
};

class Bridge {
public:
    void register_class(std::shared_ptr<PluginClass> plugin);
    // Null when no such class is registered.
    PluginClass* find(std::string_view class_name) const;
    bool has(std::string_view class_name) const { return find(class_name) != nullptr; }

    PluginValue call_static(std::string_view class_name, std::string_view method, const PluginArgs& args = {});
    PluginValue get_static(std::string_view class_name, std::string_view field);
    std::shared_ptr<PluginObject> create(std::string_view class_name, const PluginArgs& args = {});

    // A plugin's answer: delivered at the start of a later frame as a string
    // message `method` to the first active object named `object_name`.
    void send_message(std::string object_name, std::string method, std::string text);
    // Delivers what was queued before this call (answers queued while
    // delivering wait for the next frame).
    void deliver(World& world);
    std::size_t pending() const { return m_queue.size(); }

    // Every call made, "Class.method" in order, for tests.
    const std::vector<std::string>& call_log() const { return m_log; }
    void clear_log() { m_log.clear(); }

private:
    // find(), logging a missing class.
    PluginClass* need(std::string_view class_name) const;
    std::map<std::string, std::shared_ptr<PluginClass>, std::less<>> m_classes;
    struct Answer {
        std::string object, method, text;
    };
    std::vector<Answer> m_queue;
    std::vector<std::string> m_log;
};

}  // namespace eng
