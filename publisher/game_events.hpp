#pragma once
// The framework's event codes and the listener type of its event bus
// (GameEventMgr). An event is sent on a layer; the bus key is
// layer * 65536 + the event's value, and that key is what a listener gets.
#include <any>
#include <array>
#include <cstring>
#include <functional>
#include <memory>
#include <string>
#include <type_traits>
#include <typeindex>
#include <vector>

#include "engine/core/object.hpp"

namespace veltrix {

struct TEventLayer {
    enum LayerEnum { KERNEL_EVT = 0, UI_EVT = 1, AUDIO_EVT = 2, GAMEPLAY_EVT = 3, VELTRIX_INTERNAL = 4 };
    static constexpr int maxEventCount = 65536;
};

enum class TGlobalEvents {
    PAUSE_GAME = 1000,        // sent by VeltrixSystem on AUDIO_EVT
    LIVE_GAME = 1001,         // sent by VeltrixSystem on AUDIO_EVT
    APP_ISBACKGROUND = 1002,  // sent by VXAppState on KERNEL_EVT
    APP_ISFOCUS = 1003,       // sent by VXAppState on KERNEL_EVT
    UI_LOCALIZE = 1004,
    RECORD_PURCHASE_REQUEST = 6000,
    RECORD_PURCHASE_PURCHASE_SUCCESS = 6001,
    RECORD_PURCHASE_PURCHASE_FAIL = 6002,
    RECORD_PURCHASE_PURCHASE_SUCCESSONLY = 6003,
};

// The member's name, or the number of a value that is no member.
std::string event_name(TGlobalEvents event);

// An event key as the bus takes it: an event or any integer, with the name
// its warnings print.
struct EventKey {
    EventKey(TGlobalEvents event) : value(static_cast<int>(event)), name(event_name(event)) {}  // NOLINT
    EventKey(int v) : value(v), name(std::to_string(v)) {}                                       // NOLINT
    int value;
    std::string name;
};

using EventParams = std::vector<std::any>;

// A listener: a method of an object, called with (bus key, params). Two are
// equal when they name the same method of the same object. A listener on a
// component is skipped from the moment the component (or its object) is
// destroyed, as every walk of the engine skips it.
class OnEvent {
public:
    template <class C>
    OnEvent(C* target, void (C::*method)(int, const EventParams&))
        : m_target(target), m_type(typeid(C)), m_call([target, method](int key, const EventParams& p) {
              (target->*method)(key, p);
          }) {
        static_assert(sizeof(method) <= sizeof(m_method));
        std::memcpy(m_method.data(), &method, sizeof(method));
        if constexpr (std::is_base_of_v<eng::Component, C>) {
            m_life = target->life_token();
            m_component = target;
        }
    }

    void operator()(int key, const EventParams& param) const {
        if (m_life && (!m_life->alive || m_component->is_destroying())) return;
        m_call(key, param);
    }
    bool operator==(const OnEvent& o) const {
        return m_target == o.m_target && m_type == o.m_type && m_method == o.m_method;
    }

private:
    const void* m_target;
    std::type_index m_type;
    std::array<unsigned char, 2 * sizeof(void*)> m_method{};
    std::function<void(int, const EventParams&)> m_call;
    std::shared_ptr<eng::LifeToken> m_life;
    const eng::Component* m_component = nullptr;  // read only while m_life is alive
};

// A component that hears the bus subscribes in RegisterEvents and leaves in UnRegisterEvents.
class IGameEventReceiver {
public:
    virtual ~IGameEventReceiver() = default;
    virtual void RegisterEvents() = 0;
    virtual void UnRegisterEvents() = 0;
};

// Marks a class that sends on the bus; it asks nothing of it.
class IGameEventSender {
public:
    virtual ~IGameEventSender() = default;
};

// The bus has no settings yet; this is where they would go.
class TGameEventMgrSettings {};

}  // namespace veltrix
