#pragma once
// What every opener of windows does: keep the windows it opened, newest
// last, open one through the scene's window builder, and close the newest
// that still stands when an answer comes.
//
// Rules:
// - The builder is held as a handle: it reads null once the scene's
//   Message_Manager is gone, and is looked up again on the next open.
// - A window destroyed by someone else (a scene change, a second answer) is
//   skipped: closing always takes the newest window the player still sees.
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/object.hpp"
#include "engine/core/ref.hpp"
#include "frame/message_window.hpp"

namespace frame {

using WindowList = std::vector<eng::Ref<eng::Object>>;
using MessageScript = eng::Ref<MessageWindow>;

// The scene's window builder: `script` when it still lives, else looked up
// again (null, logged, in a scene without one).
MessageWindow* window_builder(MessageScript& script, const eng::World& world);

// Opens a window whose answer goes to `handler` on `opener`, with the texts
// of `label_keys` on its buttons, and keeps it in `windows`. `basyo` aligns
// the text (MessageWindow::kAlign...). Null without a builder.
eng::Object* open_window(MessageScript& script, WindowList& windows, eng::Object& opener, std::string_view handler,
                         std::string_view text, const std::vector<std::string>& label_keys, int basyo = 0);

// Destroys the newest window of `windows` still standing and forgets it and
// every destroyed one above it. False when none stood.
bool close_newest(WindowList& windows);

}  // namespace frame
