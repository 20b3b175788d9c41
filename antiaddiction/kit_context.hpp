#pragma once
// Everything the kit keeps while the game runs, in one object per engine
// (an engine service), so each run, and each test, starts with a fresh kit.
// The kit's static API reaches it through KitContext::of(engine).
#include "antiaddiction/common_config.hpp"
#include "antiaddiction/shared_preferences.hpp"

namespace eng {
class Engine;
}

namespace vxaddiction {

class KitContext {
public:
    explicit KitContext(eng::Engine& engine) : m_engine(engine) {}
    KitContext(const KitContext&) = delete;
    KitContext& operator=(const KitContext&) = delete;

    static KitContext& of(eng::Engine& engine);
    eng::Engine& engine() const { return m_engine; }

    CommonConfig config;
    SharedPreferencesState store;

private:
    eng::Engine& m_engine;
};

}  // namespace vxaddiction
