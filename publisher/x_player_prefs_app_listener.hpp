#pragma once
// Saves the preference store at the application's save points: on quit, and
// when focus is lost while the application is paused (going to the
// background: the engine pauses first, then takes focus away).
#include "publisher/persistent_singleton.hpp"

namespace veltrix {

class XPlayerPrefsAppListener : public PersistentSingleton<XPlayerPrefsAppListener> {
public:
    bool isPause = false;
    bool isFocus = false;

    // Makes sure the store is loaded.
    void Init();
    // Saves the store now (what changed since the last save).
    void NormalSave();
    // Nothing to hook: the engine hands this component its pause, focus and quit.
    void HookListener() {}

protected:
    void on_start() override;
    void on_quit() override;
    void on_pause(bool paused) override;
    void on_focus(bool focused) override;
};

}  // namespace veltrix
