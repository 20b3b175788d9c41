#pragma once
// The SDL2 window backend: SdlApp (window, input, frame loop) and SdlAudio
// (sound through SDL2_mixer). Drawing itself is engine/render.
#include "engine/backends/sdl/sdl_app.hpp"
#include "engine/backends/sdl/sdl_audio.hpp"
