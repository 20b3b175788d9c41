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
        T* live = mInstance.get();
        if (!live || &live->engine() != &engine || live->is_destroying() || live->object().is_destroying())
            mInstance = SingletonCreator::CreatePersistentSingleton<T>(engine);
        return *mInstance.get();
    }
    void OnSingletonInit() override {}

protected:
    // When the manager's object goes, after the instance has been forgotten.
    virtual void on_singleton_destroy() {}

private:
    void on_destroy() final {
        if (mInstance.raw() == static_cast<T*>(this)) mInstance.reset();
        on_singleton_destroy();
    }
    inline static eng::Ref<T> mInstance;
};

}  // namespace veltrix
