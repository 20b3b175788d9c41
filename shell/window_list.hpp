#pragma once
// The title screens' window bookkeeping: each opener keeps the windows it
// opened, newest last, and its answers close the newest one.
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/object.hpp"
#include "engine/core/ref.hpp"

namespace frame {
class MessageWindow;
}

namespace shell {

using WindowList = std::vector<eng::Ref<eng::Object>>;

// A centred window with the texts of the keys; a press on button i sends
// `handler` the index i on `caller`. Nothing without a builder.
void open_window(frame::MessageWindow* builder, WindowList& list, eng::Object& caller, std::string_view handler,
                 std::string_view text_key, const std::vector<std::string>& button_keys);
// Destroys the newest window and forgets it.
void close_newest(WindowList& list);

// Shows or hides an object the scene may have left unset.
void set_shown(const eng::Ref<eng::Object>& object, bool on);

}  // namespace shell
