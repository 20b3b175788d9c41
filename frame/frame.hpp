#pragma once
// The game frame: the save record and its root manager, the constants and
// tables, scene changes with the fade, music and sound effects, localization,
// the CSV reader, message windows, the UI effect kit and the recycling lists,
// screen fitting and the developers' tools.
// Game code includes this header.
#include "frame/animation_tween.hpp"
#include "frame/audio_manager.hpp"
#include "frame/btn_gloop.hpp"
#include "frame/coin_tutorial.hpp"
#include "frame/csv_loader.hpp"
#include "frame/data_manager.hpp"
#include "frame/developer_tools.hpp"
#include "frame/dont_destroy_object.hpp"
#include "frame/drag_move.hpp"
#include "frame/fade_in_out.hpp"
#include "frame/font_test.hpp"
#include "frame/font_tween_1.hpp"
#include "frame/game_data.hpp"
#include "frame/kihon.hpp"
#include "frame/kumo.hpp"
#include "frame/localization_manager.hpp"
#include "frame/localization_manager_starter.hpp"
#include "frame/localized_image.hpp"
#include "frame/localized_text.hpp"
#include "frame/log_menu.hpp"
#include "frame/message_manager.hpp"
#include "frame/message_window.hpp"
#include "frame/my_money_manager.hpp"
#include "frame/page_gloop.hpp"
#include "frame/polygon_counter.hpp"
#include "frame/save_data.hpp"
#include "frame/scene_singleton.hpp"
#include "frame/palette.hpp"
#include "frame/scene_table.hpp"
#include "frame/scenes.hpp"
#include "frame/screen_fit.hpp"
#include "frame/screen_kit.hpp"
#include "frame/slider_bar.hpp"
#include "frame/sora_gradation.hpp"
#include "frame/string_encryptor.hpp"
#include "frame/tweet_set.hpp"
#include "frame/uni_fps_counter.hpp"
#include "frame/web_data.hpp"

namespace frame {
using My_Data_Constants::Game_Data;
using My_Data_Constants::Kihon;
using My_Data_Constants::Web_Data;
}  // namespace frame
