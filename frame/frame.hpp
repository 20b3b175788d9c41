#pragma once
// The game frame: the save record and its root manager, the constants and
// tables, scene changes with the fade, music and sound effects. Game code
// includes this header.
#include "frame/audio_manager.hpp"
#include "frame/data_manager.hpp"
#include "frame/dont_destroy_object.hpp"
#include "frame/fade_in_out.hpp"
#include "frame/game_data.hpp"
#include "frame/kihon.hpp"
#include "frame/save_data.hpp"
#include "frame/scene_singleton.hpp"
#include "frame/scenes.hpp"
#include "frame/string_encryptor.hpp"
#include "frame/web_data.hpp"

namespace frame {
using My_Data_Constants::Game_Data;
using My_Data_Constants::Kihon;
using My_Data_Constants::Web_Data;
}  // namespace frame
