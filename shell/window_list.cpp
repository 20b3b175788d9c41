#include "shell/window_list.hpp"

#include "frame/localization_manager.hpp"
#include "frame/message_window.hpp"

namespace shell {

void open_centred(frame::MessageScript& builder, WindowList& list, eng::Object& caller, std::string_view handler,
                 std::string_view text_key, const std::vector<std::string>& button_keys) {
    frame::open_window(builder, list, caller, handler, frame::GetLocalizedValue(text_key), button_keys,
                       frame::MessageWindow::kAlignMiddleCenter);
}

void set_shown(const eng::Ref<eng::Object>& object, bool on) {
    if (eng::Object* o = object.get()) o->set_active(on);
}

}  // namespace shell
