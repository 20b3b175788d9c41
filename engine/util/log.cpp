#include "engine/util/log.hpp"

#include <cstdio>

namespace eng {

namespace {

struct Listener {
    std::function<void(const LogEntry&)> fn;
};

const char* prefix(LogLevel level) {
    switch (level) {
    case LogLevel::Debug: return "[D] ";
    case LogLevel::Info: return "[I] ";
    case LogLevel::Warning: return "[W] ";
    case LogLevel::Error: return "[E] ";
    }
    return "[?] ";
}

}  // namespace

struct Log::Impl {
    bool enabled = true;
    bool echo = true;
    bool capturing = false;
    // A listener writing to the log would recurse; its lines skip the listeners.
    bool dispatching = false;
    std::FILE* file = nullptr;
    std::vector<LogEntry> captured;
    // The log holds listeners weakly: the connection owns them.
    std::vector<std::weak_ptr<Listener>> listeners;

    void close_file() {
        if (file) std::fclose(file);
        file = nullptr;
    }
    ~Impl() { close_file(); }
};

Log::Log() : m_impl(std::make_unique<Impl>()) {}

Log& Log::get() {
    static Log log;
    return log;
}

void Log::reset() {
    // Field by field, so a reset from inside a listener leaves the walk valid.
    Impl& d = *m_impl;
    d.close_file();
    d.enabled = true;
    d.echo = true;
    d.capturing = false;
    d.captured.clear();
    d.listeners.clear();
}

void Log::write(LogLevel level, std::string_view text) {
    Impl& d = *m_impl;
    if (!d.enabled && (level == LogLevel::Debug || level == LogLevel::Info)) return;

    const char* tag = prefix(level);
    if (d.echo) std::fprintf(stderr, "%s%.*s\n", tag, static_cast<int>(text.size()), text.data());
    if (d.file) {
        std::fprintf(d.file, "%s%.*s\n", tag, static_cast<int>(text.size()), text.data());
        // A crash right after an error line should not lose it.
        std::fflush(d.file);
    }
    LogEntry entry{level, std::string(text)};
    if (d.capturing) d.captured.push_back(entry);

    if (d.dispatching) return;
    d.dispatching = true;
    // Listeners added during the walk hear from the next line on; dropped ones
    // are skipped at once because the weak pointer no longer locks.
    const std::size_t count = d.listeners.size();
    for (std::size_t i = 0; i < count && i < d.listeners.size(); ++i) {
        if (auto listener = d.listeners[i].lock()) listener->fn(entry);
    }
    std::erase_if(d.listeners, [](const std::weak_ptr<Listener>& w) { return w.expired(); });
    d.dispatching = false;
}

void Log::set_enabled(bool on) { m_impl->enabled = on; }
bool Log::enabled() const { return m_impl->enabled; }

void Log::set_file(const std::string& path) {
    m_impl->close_file();
    if (path.empty()) return;
    m_impl->file = std::fopen(path.c_str(), "a");
    if (!m_impl->file) write(LogLevel::Warning, "[Log] cannot open log file " + path);
}

void Log::set_echo(bool on) { m_impl->echo = on; }

LogConnection Log::subscribe(std::function<void(const LogEntry&)> listener) {
    auto owned = std::make_shared<Listener>(Listener{std::move(listener)});
    m_impl->listeners.push_back(owned);
    return LogConnection(std::move(owned));
}

void Log::start_capture() {
    m_impl->capturing = true;
    m_impl->captured.clear();
}

void Log::stop_capture() { m_impl->capturing = false; }

const std::vector<LogEntry>& Log::captured() const { return m_impl->captured; }

bool Log::captured_contains(std::string_view needle) const {
    for (const LogEntry& e : m_impl->captured) {
        if (e.text.find(needle) != std::string::npos) return true;
    }
    return false;
}

void log_debug(std::string_view text) { Log::get().write(LogLevel::Debug, text); }
void log_info(std::string_view text) { Log::get().write(LogLevel::Info, text); }
void log_warning(std::string_view text) { Log::get().write(LogLevel::Warning, text); }
void log_error(std::string_view text) { Log::get().write(LogLevel::Error, text); }

}  // namespace eng
