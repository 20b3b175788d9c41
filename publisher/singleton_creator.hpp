#pragma once
// The framework's two ways of making its managers: a component on a
// persistent object of its own (PersistentSingleton), or a plain object made
// once through its non-public constructor (Singleton). A Singleton class
// declares its parameterless constructor private or protected and names
// SingletonCreator its friend.
#include <memory>
#include <stdexcept>
#include <string>
#include <type_traits>
#include <typeinfo>

#include "engine/core/engine.hpp"

namespace veltrix {

class ISingleton {
public:
    virtual ~ISingleton() = default;
    // Called once on every object the factory makes (never on one it finds).
    virtual void OnSingletonInit() = 0;
};

// "veltrix::GameEventMgr", namespace included.
std::string full_type_name(const std::type_info& type);
// "GameEventMgr".
std::string simple_type_name(const std::type_info& type);

class SingletonCreator {
public:
    template <class T>
    static std::unique_ptr<T> CreateSingleton() {
        if constexpr (!std::is_default_constructible_v<T> && requires { new T(); }) {
            std::unique_ptr<T> made(new T());
            made->OnSingletonInit();
            return made;
        } else {
            throw std::logic_error("Non-public ctor() not found! in " + full_type_name(typeid(T)));
        }
    }

    // An active T already in the world is taken as it is (not made
    // persistent, not initialised); otherwise a new persistent object
    // "[Singleton]<Class>" carries a fresh T.
    template <class T>
    static T* CreatePersistentSingleton(eng::Engine& engine) {
        if (T* found = engine.world().find_component<T>()) return found;
        eng::Object* holder = engine.world().create("[Singleton]" + simple_type_name(typeid(T)));
        holder->set_persistent();
        T* made = holder->add<T>();
        made->OnSingletonInit();
        return made;
    }
};

}  // namespace veltrix
