#pragma once
// Turns the application's pause and focus changes into the bus events for
// going to the background and returning (APP_ISBACKGROUND, APP_ISFOCUS on
// KERNEL_EVT), and runs the named actions bound to them, in the order their
// names were first bound. The engine sends a trip to the background as pause
// then focus lost, and the return as focus gained then resume, so both events
// go out while the application counts as paused.
#include <functional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "publisher/game_event_mgr.hpp"
#include "publisher/game_events.hpp"
#include "publisher/persistent_singleton.hpp"

namespace veltrix {

class VXAppState : public PersistentSingleton<VXAppState> {
public:
    using Actions = std::vector<std::pair<std::string, std::function<void()>>>;

    // Nothing: calling it creates the singleton, which subscribes itself.
    void Initialize() {}
    // A name already bound keeps its place and takes the new action.
    void BindEvent_OnGameInBackgroud(std::function<void()> action, std::string_view eventName);
    void BindEvent_OnGameIsFocused(std::function<void()> action, std::string_view eventName);
    void UnBindEvent(std::string_view eventName);

    bool isPause = false;
    bool isFocus = false;
    Actions OnGameInBackgroudEvents;
    Actions OnGameIsFocusedEvents;

protected:
    void on_create() override;
    void on_pause(bool paused) override;
    void on_focus(bool focused) override;
    void on_singleton_destroy() override;

private:
    void OnGameInBackgroud(int key, const EventParams& param);
    void OnGameIsFocused(int key, const EventParams& param);
    EventConnection m_background, m_focus;
};

}  // namespace veltrix
