/*
 * Fetches the kit's state from the engine's services by type.
 */
#include "antiaddiction/kit_context.hpp"

#include "engine/core/engine.hpp"

namespace vxaddiction {

KitContext& KitContext::of(eng::Engine& engine) { return engine.service<KitContext>(); }

}  // namespace vxaddiction
