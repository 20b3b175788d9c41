/*
 * Delivers events to the listeners subscribed under a key made of layer and event value. Subscribe
 * puts a listener in the key's ListenerWrap, Send looks the wrap up and fires it, and Unsubscribe
 * takes the listener out again. Lists may change while they are being walked: removal then only
 * marks an entry, and the last walk to end erases the marked ones. EventConnection owns one
 * subscription and ends it when reset, overwritten or destroyed.
 */
#include "publisher/game_event_mgr.hpp"

#include "engine/core/state_home.hpp"
#include <algorithm>
#include <utility>

#include "engine/util/log.hpp"

namespace veltrix {

// Registers the bus's Dispose with the engine's state home, since the singleton is static state
// that would otherwise carry listeners over to a new engine.
const eng::StateHome::Entry kForgetBus{&Singleton<GameEventMgr>::Dispose};

std::string event_name(TGlobalEvents event) {
    switch (event) {
        case TGlobalEvents::PAUSE_GAME: return "PAUSE_GAME";
        case TGlobalEvents::LIVE_GAME: return "LIVE_GAME";
        case TGlobalEvents::APP_ISBACKGROUND: return "APP_ISBACKGROUND";
        case TGlobalEvents::APP_ISFOCUS: return "APP_ISFOCUS";
        case TGlobalEvents::UI_LOCALIZE: return "UI_LOCALIZE";
        case TGlobalEvents::RECORD_PURCHASE_REQUEST: return "RECORD_PURCHASE_REQUEST";
        case TGlobalEvents::RECORD_PURCHASE_PURCHASE_SUCCESS: return "RECORD_PURCHASE_PURCHASE_SUCCESS";
        case TGlobalEvents::RECORD_PURCHASE_PURCHASE_FAIL: return "RECORD_PURCHASE_PURCHASE_FAIL";
        case TGlobalEvents::RECORD_PURCHASE_PURCHASE_SUCCESSONLY: return "RECORD_PURCHASE_PURCHASE_SUCCESSONLY";
    }
    return std::to_string(static_cast<int>(event));  // a value that names no event prints as its number
}

void GameEventMgr::ListenerWrap::Add(const OnEvent& fun) {
    if (!mEventList) mEventList = std::make_unique<std::vector<Entry>>();
    mEventList->push_back({fun, false});
}

// Entries marked as removed do not count, so a listener dropped during a send can subscribe again
// in that same send; it then gets a new place at the end.
bool GameEventMgr::ListenerWrap::Contains(const OnEvent& fun) const {
    if (!mEventList) return false;
    return std::any_of(mEventList->begin(), mEventList->end(),
                       [&](const Entry& e) { return !e.removed && e.fun == fun; });
}

void GameEventMgr::ListenerWrap::Remove(const OnEvent& fun) {
    if (!mEventList) return;
    for (auto& e : *mEventList)
        if (!e.removed && e.fun == fun) {
            // Marked instead of erased, because a running Fire walks by index and erasing would
            // shift later listeners past it. One match is enough, as Subscribe refuses duplicates.
            e.removed = true;
            break;
        }
    Compact();
}

void GameEventMgr::ListenerWrap::Compact() {
    // Entries go for good only when no send is walking the list.
    if (m_firing > 0 || !mEventList) return;
    std::erase_if(*mEventList, [](const Entry& e) { return e.removed; });
}

bool GameEventMgr::ListenerWrap::Fire(int key, const EventParams& param) {
    if (!mEventList) return false;
    // Counts the walks in progress, so a listener may send the same key again: the inner walk ends
    // with the count at 1 and erases nothing, the outer one brings it to 0 and compacts. Being a
    // destructor, the countdown also runs when a listener throws.
    struct Walk {
        ListenerWrap& list;
        explicit Walk(ListenerWrap& l) : list(l) { ++list.m_firing; }
        ~Walk() {
            --list.m_firing;
            list.Compact();
        }
    } walk(*this);
    // By index and re-reading the size: entries appended behind are reached.
    for (std::size_t i = 0; i < mEventList->size(); ++i) {
        if ((*mEventList)[i].removed) continue;
        const OnEvent fun = (*mEventList)[i].fun;  // a copy: the list may grow during the call
        fun(key, param);
    }
    // True means there was a list to walk, even if every entry was skipped.
    return true;
}

bool GameEventMgr::InRange(const EventKey& key) const {
    if (key.value <= TEventLayer::maxEventCount) return true;
    eng::log_warning("键值超出TEventLayer的极限范围:" + key.name);
    return false;
}

bool GameEventMgr::Subscribe(const EventKey& key, const OnEvent& fun, TEventLayer::LayerEnum layer) {
    if (!InRange(key)) return false;
    // Creates the map slot if the key is new. InRange has to come first, so that a refused key
    // leaves no slot behind.
    auto& wrap = mAllListenerMap[BusKey(key.value, layer)];
    if (!wrap) wrap = std::make_shared<ListenerWrap>();
    if (wrap->Contains(fun)) {
        eng::log_warning("Already Register Same Event:" + key.name);
        return false;
    }
    wrap->Add(fun);
    return true;
}

// True tells that the key has a list, not that anyone was called: the list stays in the map after
// its last listener leaves.
bool GameEventMgr::Send(const EventKey& key, TEventLayer::LayerEnum layer, const EventParams& param) {
    if (!InRange(key)) return false;
    const auto it = mAllListenerMap.find(BusKey(key.value, layer));
    if (it == mAllListenerMap.end()) return false;
    // A listener may call CleanUp and erase this map entry; the copied pointer keeps the list
    // alive until the walk ends. The remaining listeners of that walk are still called.
    const std::shared_ptr<ListenerWrap> wrap = it->second;
    wrap->Fire(it->first, param);
    return true;
}

// Unknown keys and listeners are ignored, so unsubscribing twice does no harm.
void GameEventMgr::Unsubscribe(const EventKey& key, const OnEvent& fun, TEventLayer::LayerEnum layer) {
    const auto it = mAllListenerMap.find(BusKey(key.value, layer));
    if (it != mAllListenerMap.end()) it->second->Remove(fun);
}

// Selects by bus key: for UI_EVT, layer 1, first is 65536 and last is 131072.
void GameEventMgr::CleanUp(TEventLayer::LayerEnum layer) {
    const int first = layer * TEventLayer::maxEventCount;
    const int last = first + TEventLayer::maxEventCount;
    std::erase_if(mAllListenerMap, [&](const auto& kv) { return kv.first >= first && kv.first <= last; });
}

void GameEventMgr::CleanUpAll() { mAllListenerMap.clear(); }

EventConnection GameEventMgr::Connect(const EventKey& key, const OnEvent& fun, TEventLayer::LayerEnum layer) {
    // A refused key or duplicate gives an empty connection, so dropping it cannot remove the
    // subscription that was there before.
    if (!Subscribe(key, fun, layer)) return {};
    return EventConnection(this, key, fun, layer);
}

EventConnection::EventConnection(GameEventMgr* bus, EventKey key, OnEvent fun, TEventLayer::LayerEnum layer)
    : m_bus(bus), m_key(std::move(key)), m_fun(std::move(fun)), m_layer(layer) {}

// Clearing the source's bus is what hands over ownership: its destructor then finds no bus and
// leaves the listener subscribed.
EventConnection::EventConnection(EventConnection&& o) noexcept
    : m_bus(std::exchange(o.m_bus, nullptr)), m_key(std::move(o.m_key)), m_fun(std::move(o.m_fun)), m_layer(o.m_layer) {}

EventConnection& EventConnection::operator=(EventConnection&& o) noexcept {
    if (this != &o) {
        // Ends the subscription held so far before taking the new one. The self check above
        // matters here, as a self-move would otherwise unsubscribe the listener.
        reset();
        m_bus = std::exchange(o.m_bus, nullptr);
        m_key = std::move(o.m_key);
        m_fun = std::move(o.m_fun);
        m_layer = o.m_layer;
    }
    return *this;
}

void EventConnection::reset() {
    // Cleared first, so a second reset, or the destructor after a reset, does nothing.
    GameEventMgr* bus = std::exchange(m_bus, nullptr);
    // A bus disposed since (a new engine's) holds none of our listeners.
    if (bus && bus == GameEventMgr::TryInstance() && m_fun) bus->Unsubscribe(m_key, *m_fun, m_layer);
    m_fun.reset();
}

}  // namespace veltrix
