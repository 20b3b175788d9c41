/*
 * Gives access to the engine's text table and overwrites its texts from a map of names to strings,
 * leaving a text as it was when its name is absent.
 */
#include "antiaddiction/common_config.hpp"

#include <array>
#include <utility>

#include "antiaddiction/kit_context.hpp"

namespace vxaddiction {

CommonConfig& CommonConfig::getInstance(eng::Engine& engine) { return KitContext::of(engine).config; }

void CommonConfig::updateFromMaps(const StringMap* map) {
    if (!map) return;
    // Only fields listed here can be replaced, so bundleId and the simulation settings stay out of
    // a map's reach. The array size has to match the rows: a larger one would leave a null name
    // for the lookup below.
    const std::array<std::pair<const char*, std::string CommonConfig::*>, 14> fields{{
        {"mentionMessage", &CommonConfig::mentionMessage},
        {"unidentifyMessage", &CommonConfig::unidentifyMessage},
        {"strictLoginMessage", &CommonConfig::strictLoginMessage},
        {"denyLoginMessage", &CommonConfig::denyLoginMessage},
        {"strictRemainMessage", &CommonConfig::strictRemainMessage},
        {"strictLimitMessage", &CommonConfig::strictLimitMessage},
        {"payLimitUnidentify", &CommonConfig::payLimitUnidentify},
        {"payLimitDay8", &CommonConfig::payLimitDay8},
        {"payLimitDay15", &CommonConfig::payLimitDay15},
        {"payLimitDay17", &CommonConfig::payLimitDay17},
        {"payLimitMonth15", &CommonConfig::payLimitMonth15},
        {"payLimitMonth17", &CommonConfig::payLimitMonth17},
        {"mentionTitle", &CommonConfig::mentionTitle},
        {"mentionTitle2", &CommonConfig::mentionTitle2},
    }};
    for (const auto& [name, field] : fields)
        if (auto it = map->find(name); it != map->end()) this->*field = it->second;
}

}  // namespace vxaddiction
