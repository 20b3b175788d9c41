#pragma once
// The story's episodes as tables, parsed and checked on first use.
#include <string_view>
#include <vector>

#include "story/episode_script.hpp"

namespace story {

inline constexpr int kPrologue = 0;
inline constexpr int kEnding = 100;
// The skeleton episode "Tark_Story_"; the scene does not list it.
inline constexpr int kTemplate = -1;

// The table text of an episode ("" for a number with none).
std::string_view episode_table(int number);
// Every episode number with a table, in play order.
const std::vector<int>& episode_numbers();
// The parsed episode, or null for a number with no table or a table that
// does not read (its faults are logged once).
const Episode* episode(int number);

}  // namespace story
