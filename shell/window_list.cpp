/*
 * Opens and closes message windows through a list the caller holds, so that an answer closes the
 * newest entry.
 */
#include "shell/window_list.hpp"

#include "frame/localization_manager.hpp"
#include "frame/message_window.hpp"

namespace shell {

void open_window(frame::MessageWindow* builder, WindowList& list, eng::Object& caller, std::string_view handler,
                 std::string_view text_key, const std::vector<std::string>& button_keys) {
    if (!builder) return;
    std::vector<std::string> labels;
    for (const std::string& key : button_keys) labels.push_back(frame::GetLocalizedValue(key));
    eng::Object* window = builder->MassageWindow_Put(handler, frame::GetLocalizedValue(text_key),
                                                     frame::MessageWindow::kAlignMiddleCenter, &caller, 0, labels);
    // When no window came back nothing is listed, so a later close_newest does not spend its turn
    // on it.
    if (window) list.emplace_back(window);
}

void close_newest(WindowList& list) {
    if (list.empty()) return;
    // The window may be gone already; its entry is removed all the same, or it would stay the
    // newest.
    if (eng::Object* window = list.back().get()) window->destroy();
    list.pop_back();
}

void set_shown(const eng::Ref<eng::Object>& object, bool on) {
    if (eng::Object* o = object.get()) o->set_active(on);
}

}  // namespace shell
