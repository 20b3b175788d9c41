#pragma once
// SceneSingleton<T>: base of components that exist once and are found in the
// loaded scenes on first use (the fade and the sound manager). It never
// creates one. The derived class names itself in `kName` for the log line.
#include <string>

#include "engine/core/engine.hpp"
#include "engine/core/object.hpp"
#include "engine/core/ref.hpp"
#include "engine/util/log.hpp"

namespace frame {

template <class T>
class SceneSingleton : public eng::Component {
public:
    // The cached instance while it is alive; otherwise the first active T of
    // the loaded scenes, which is then cached. None (logged as an error) if
    // there is no such component.
    static T* Instance(eng::Engine& engine) {
        eng::Ref<T>& cache = engine.service<Cache>().instance;
        if (T* cached = cache.get(); cached && !cached->is_destroying()) return cached;
        T* found = engine.world().template find_component<T>();
        if (!found) {
            eng::log_error(std::string(T::kName) + "is nothing");
            return nullptr;
        }
        cache = found;
        return found;
    }

private:
    // A weak handle per engine: a destroyed instance makes the next use search again.
    struct Cache {
        explicit Cache(eng::Engine&) {}
        eng::Ref<T> instance;
    };
};

}  // namespace frame
