#include "frame/window_list.hpp"

#include "frame/localization_manager.hpp"
#include "frame/message_manager.hpp"

namespace frame {

MessageWindow* window_builder(MessageScript& script, const eng::World& world) {
    if (!script) script = Message_Manager::find(world);
    return script.get();
}

eng::Object* open_window(MessageScript& script, WindowList& windows, eng::Object& opener, std::string_view handler,
                         std::string_view text, const std::vector<std::string>& label_keys, int basyo) {
    MessageWindow* builder = window_builder(script, opener.world());
    if (!builder) return nullptr;
    std::vector<std::string> labels;
    labels.reserve(label_keys.size());
    for (const std::string& key : label_keys) labels.push_back(GetLocalizedValue(key));
    eng::Object* window = builder->MassageWindow_Put(handler, text, basyo, &opener, 0, labels);
    if (window) windows.emplace_back(window);
    return window;
}

bool close_newest(WindowList& windows) {
    while (!windows.empty()) {
        eng::Object* newest = windows.back().get();
        windows.pop_back();
        if (newest && !newest->is_destroying()) {
            newest->destroy();
            return true;
        }
    }
    return false;
}

}  // namespace frame
