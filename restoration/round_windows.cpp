/*
 * Shared helpers for sounds and for a panel's stack of answer windows. open_window adds each new
 * window at the back of the list it is given and close_newest takes from the back, so a panel must
 * pass both the same list.
 */
#include "restoration/round_windows.hpp"

#include "engine/core/engine.hpp"
#include "frame/audio_manager.hpp"
#include "frame/localization_manager.hpp"
#include "frame/message_manager.hpp"
#include "frame/message_window.hpp"

namespace restoration {

void play_se(eng::Engine& engine, std::string_view name) {
    if (auto* audio = frame::AudioManager::Instance(engine)) audio->PlaySE(name);
}

eng::Object* open_window(eng::Object& opener, std::vector<eng::Ref<eng::Object>>& windows, std::string_view handler,
                         const std::string& text, const std::vector<std::string>& label_keys) {
    frame::MessageWindow* builder = frame::Message_Manager::find(opener.world());
    if (!builder) return nullptr;
    std::vector<std::string> labels;
    for (const auto& key : label_keys) labels.push_back(frame::GetLocalizedValue(key));
    eng::Object* w = builder->MassageWindow_Put(handler, text, 0, &opener, 0, labels);
    if (w) windows.emplace_back(w);
    return w;
}

void close_newest(std::vector<eng::Ref<eng::Object>>& windows) {
    // An entry whose reference has gone null is dropped and the loop goes on, so one call destroys
    // one standing window at most.
    while (!windows.empty()) {
        eng::Ref<eng::Object> newest = windows.back();
        windows.pop_back();
        if (eng::Object* w = newest.get()) {
            w->destroy();
            return;
        }
    }
}

}  // namespace restoration
