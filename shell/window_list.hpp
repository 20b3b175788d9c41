#pragma once
// The title screens' windows: centred texts looked up by key, kept and
// closed by frame/window_list.hpp.
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/object.hpp"
#include "engine/core/ref.hpp"
#include "frame/window_list.hpp"

namespace shell {

using frame::WindowList;

// A centred window with the texts of the keys; a press on button i sends
// `handler` the index i on `caller`. Nothing without the scene's builder.
void open_centred(frame::MessageScript& builder, WindowList& list, eng::Object& caller, std::string_view handler,
                 std::string_view text_key, const std::vector<std::string>& button_keys);

// Shows or hides an object the scene may have left unset.
void set_shown(const eng::Ref<eng::Object>& object, bool on);

}  // namespace shell
