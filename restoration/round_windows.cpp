#include "restoration/round_windows.hpp"

#include "engine/core/engine.hpp"
#include "frame/audio_manager.hpp"

namespace restoration {

void play_se(eng::Engine& engine, std::string_view name) {
    if (auto* audio = frame::AudioManager::Instance(engine)) audio->PlaySE(name);
}

}  // namespace restoration
