#pragma once
// The engine log: one stream for every layer, with levels, an on/off switch,
// listeners (the on-screen log menu reads it) and a capture for tests.
// Rules: writing is main-thread only; a listener may not write to the log.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace eng {

enum class LogLevel { Debug, Info, Warning, Error };

struct LogEntry {
    LogLevel level;
    std::string text;
};

// Dropping the connection unsubscribes.
class LogConnection {
public:
    LogConnection() = default;
    explicit LogConnection(std::shared_ptr<void> token) : m_token(std::move(token)) {}
    void disconnect() { m_token.reset(); }
    bool connected() const { return m_token != nullptr; }

private:
    std::shared_ptr<void> m_token;
};

class Log {
public:
    // The process-wide engine log. reset() returns it to its start state.
    static Log& get();
    void reset();

    void write(LogLevel level, std::string_view text);
    // Off drops Debug and Info lines; warnings and errors always pass.
    void set_enabled(bool on);
    bool enabled() const;
    // Also append every line to this file ("" stops).
    void set_file(const std::string& path);
    // Echo to stderr (on by default outside tests).
    void set_echo(bool on);

    LogConnection subscribe(std::function<void(const LogEntry&)> listener);

    void start_capture();
    void stop_capture();
    const std::vector<LogEntry>& captured() const;
    bool captured_contains(std::string_view needle) const;

private:
    Log();
    struct Impl;
    std::unique_ptr<Impl> m_impl;
};

void log_debug(std::string_view text);
void log_info(std::string_view text);
void log_warning(std::string_view text);
void log_error(std::string_view text);

}  // namespace eng
