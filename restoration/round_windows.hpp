#pragma once
// What every panel of the restoration room does with its windows and sounds:
// each panel keeps its own windows, newest last, and an answer closes the
// newest of its own list first.
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/ref.hpp"

namespace eng {
class Engine;
class Object;
}  // namespace eng

namespace restoration {

// Plays a sound effect by name (nothing without the scene's sound manager).
void play_se(eng::Engine& engine, std::string_view name);
// Opens a window whose answer goes to `handler` on `opener`, with localized
// labels, and keeps it in `windows`. Null when the scene has no window builder.
eng::Object* open_window(eng::Object& opener, std::vector<eng::Ref<eng::Object>>& windows, std::string_view handler,
                         const std::string& text, const std::vector<std::string>& label_keys);
// Closes the newest window still standing in `windows`.
void close_newest(std::vector<eng::Ref<eng::Object>>& windows);

}  // namespace restoration
