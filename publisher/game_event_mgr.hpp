#pragma once
// The framework's in-process event bus (Singleton<GameEventMgr>::Instance()).
//
// Rules:
// - A send calls its listeners at once, in the order they subscribed, before
//   it returns. A listener that throws stops the send; the bus does not catch.
// - During a send, a listener appended to the same key is reached in that
//   same send; one removed (by itself or another) is skipped at once.
// - Keys above 65536 are refused with a warning (65536 itself is taken).
#include <map>
#include <memory>
#include <optional>

#include "publisher/game_events.hpp"
#include "publisher/singleton.hpp"

namespace veltrix {

class GameEventMgr;

// A subscription that ends itself: when it is dropped (with the component
// that keeps it) or reset, it unsubscribes, so a receiver never has to
// mirror Subscribe with Unsubscribe. Move-only.
class EventConnection {
public:
    EventConnection() = default;
    EventConnection(GameEventMgr* bus, EventKey key, OnEvent fun, TEventLayer::LayerEnum layer);
    EventConnection(EventConnection&& o) noexcept;
    EventConnection& operator=(EventConnection&& o) noexcept;
    EventConnection(const EventConnection&) = delete;
    EventConnection& operator=(const EventConnection&) = delete;
    ~EventConnection() { reset(); }

    bool connected() const { return m_bus != nullptr; }
    void reset();

private:
    GameEventMgr* m_bus = nullptr;
    EventKey m_key{0};
    std::optional<OnEvent> m_fun;
    TEventLayer::LayerEnum m_layer = TEventLayer::KERNEL_EVT;
};

class GameEventMgr : public Singleton<GameEventMgr> {
public:
    class ListenerWrap {
    public:
        void Add(const OnEvent& fun);
        bool Contains(const OnEvent& fun) const;
        void Remove(const OnEvent& fun);
        bool Fire(int key, const EventParams& param);

    private:
        struct Entry {
            OnEvent fun;
            bool removed = false;
        };
        void Compact();
        // Created on the first add.
        std::unique_ptr<std::vector<Entry>> mEventList;
        int m_firing = 0;
    };

    bool Subscribe(const EventKey& key, const OnEvent& fun, TEventLayer::LayerEnum layer);
    // Subscribe, with a connection that unsubscribes when it goes; not
    // connected if the bus refused the listener.
    [[nodiscard]] EventConnection Connect(const EventKey& key, const OnEvent& fun, TEventLayer::LayerEnum layer);
    bool Send(const EventKey& key, TEventLayer::LayerEnum layer, const EventParams& param = {});
    void Unsubscribe(const EventKey& key, const OnEvent& fun, TEventLayer::LayerEnum layer);
    // Every key from layer * 65536 to layer * 65536 + 65536, both included.
    void CleanUp(TEventLayer::LayerEnum layer);
    void CleanUpAll();
    void InitModule() {}

    static int BusKey(int value, TEventLayer::LayerEnum layer) { return layer * TEventLayer::maxEventCount + value; }

private:
    friend class SingletonCreator;
    GameEventMgr() = default;
    bool InRange(const EventKey& key) const;

    // Shared, so a send keeps its list alive if a listener cleans the bus up.
    std::map<int, std::shared_ptr<ListenerWrap>> mAllListenerMap;
};

}  // namespace veltrix
