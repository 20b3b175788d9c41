#pragma once
// Listener lists and their connections: scene loads, a scroll view's value
// change, a slider's value, an input field's end of editing. Listeners run in
// the order they were added; one added while the signal fires starts with the
// next firing, one disconnected while it fires is skipped at once.
#include <functional>
#include <memory>
#include <utility>
#include <vector>

namespace eng {

// Dropping it disconnects; disconnect() is safe twice.
class Connection {
public:
    Connection() = default;
    explicit Connection(std::shared_ptr<bool> alive) : m_alive(std::move(alive)) {}
    Connection(Connection&&) = default;
    Connection& operator=(Connection&& o) noexcept {
        disconnect();
        m_alive = std::move(o.m_alive);
        return *this;
    }
    ~Connection() { disconnect(); }
    void disconnect() {
        if (m_alive) *m_alive = false;
        m_alive.reset();
    }
    bool connected() const { return m_alive && *m_alive; }
    // Keeps the subscription for the life of the listener list.
    void release() { m_alive.reset(); }

private:
    std::shared_ptr<bool> m_alive;
};

template <class... Args>
class Signal {
public:
    // Keep the connection (dropping it disconnects) or call release() on it.
    [[nodiscard]] Connection connect(std::function<void(Args...)> fn) {
        auto alive = std::make_shared<bool>(true);
        m_listeners.push_back({alive, std::move(fn)});
        return Connection(alive);
    }
    void emit(Args... args) {
        auto listeners = m_listeners;  // a listener may add or drop listeners
        for (auto& [alive, fn] : listeners)
            if (*alive) fn(args...);
        std::erase_if(m_listeners, [](const auto& l) { return !*l.first; });
    }
    void clear() {
        for (auto& l : m_listeners) *l.first = false;
        m_listeners.clear();
    }
    std::size_t size() const { return m_listeners.size(); }

private:
    std::vector<std::pair<std::shared_ptr<bool>, std::function<void(Args...)>>> m_listeners;
};

}  // namespace eng
