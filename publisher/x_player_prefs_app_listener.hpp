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

protected:
    void on_start() override;
    void on_quit() override;
    void on_pause(bool paused) override;
    void on_focus(bool focused) override;
};

}  // namespace veltrix
