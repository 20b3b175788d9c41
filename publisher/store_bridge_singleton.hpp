#pragma once
// The one-per-engine rule of the platform payment managers (the Android store
// bridge and the PC stub): Instance() hands out the live one or makes it on a
// new persistent object "VeltrixPaymentAndroidMgr"; a second one created
// beside a live one removes its own object; a destroyed one gives up its place.
#include "engine/core/engine.hpp"
#include "engine/core/object.hpp"
#include "engine/core/ref.hpp"

namespace veltrix {

template <class T>
struct StoreBridgeSlot {
    explicit StoreBridgeSlot(eng::Engine&) {}
    eng::Ref<T> instance;
};

template <class T>
T& store_bridge_instance(eng::Engine& engine) {
    auto& slot = engine.service<StoreBridgeSlot<T>>();
    if (T* live = slot.instance.get(); live && !live->is_destroying()) return *live;
    return *engine.world().create("VeltrixPaymentAndroidMgr")->template add<T>();
}

// From on_create: false (and the object removed) when another one is live.
template <class T>
bool claim_store_bridge(T& self) {
    auto& slot = self.engine().template service<StoreBridgeSlot<T>>();
    if (T* live = slot.instance.get(); live && live != &self && !live->is_destroying()) {
        self.object().destroy();
        return false;
    }
    slot.instance = &self;
    self.object().set_persistent();
    return true;
}

// From on_enable: take the free place.
template <class T>
void reclaim_store_bridge(T& self) {
    auto& slot = self.engine().template service<StoreBridgeSlot<T>>();
    if (!slot.instance.get()) slot.instance = &self;
}

// From on_destroy.
template <class T>
void release_store_bridge(T& self) {
    if (auto* slot = self.engine().template find_service<StoreBridgeSlot<T>>(); slot && slot->instance.raw() == &self)
        slot->instance.reset();
}

}  // namespace veltrix
