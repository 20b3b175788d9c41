#pragma once
// Base of every framework manager that lives on a scene object. Instance()
// hands out the live one of this engine's world, or makes it on a persistent
// object of its own (see SingletonCreator). The reference dies with the
// object, so a destroyed manager, or a new engine (each test has one), gets a
// fresh instance on the next use. Main thread only.
#include "engine/core/engine.hpp"
#include "engine/core/object.hpp"
#include "publisher/singleton_creator.hpp"

namespace veltrix {

template <class T>
class PersistentSingleton : public eng::Component, public ISingleton {
public:
    static T& Instance(eng::Engine& engine) {
        eng::Ref<T>& slot = engine.service<Slot>().instance;
        T* live = slot.get();
        if (!live || live->is_destroying() || live->object().is_destroying())
            slot = SingletonCreator::CreatePersistentSingleton<T>(engine);
        return *slot.get();
    }
    void OnSingletonInit() override {}

protected:
    // When the manager's object goes, after the instance has been forgotten.
    virtual void on_singleton_destroy() {}

private:
    // The live instance, per engine.
    struct Slot {
        explicit Slot(eng::Engine&) {}
        eng::Ref<T> instance;
    };
    void on_destroy() final {
        if (Slot* slot = engine().template find_service<Slot>(); slot && slot->instance.raw() == static_cast<T*>(this))
            slot->instance.reset();
        on_singleton_destroy();
    }
};

}  // namespace veltrix
