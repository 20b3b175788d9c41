#include "publisher/vx_app_state.hpp"

#include <algorithm>

#include "engine/util/log.hpp"
#include "publisher/app_state_log.hpp"
#include "publisher/game_event_mgr.hpp"

namespace veltrix {

namespace {

void bind(VXAppState::Actions& actions, std::function<void()> action, std::string_view name) {
    // Keeps names unique within a list, which lets run look an action up by name alone.
    for (auto& [bound, a] : actions)
        if (bound == name) {
            a = std::move(action);
            return;
        }
    actions.emplace_back(std::string(name), std::move(action));
}

void unbind(VXAppState::Actions& actions, std::string_view name) {
    std::erase_if(actions, [&](const auto& entry) { return entry.first == name; });
}

// Walks the names as they stand at the start: an action bound during the
// walk waits for the next event, one unbound during it is skipped.
void run(const VXAppState::Actions& actions) {
    std::vector<std::string> names;
    for (const auto& entry : actions) names.push_back(entry.first);
    for (const auto& name : names) {
        const auto it = std::find_if(actions.begin(), actions.end(), [&](const auto& e) { return e.first == name; });
        // An empty std::function can be bound; calling it would throw std::bad_function_call, so
        // it is passed over.
        if (it == actions.end() || !it->second) continue;
        // A copy, because the action may bind or unbind names while it runs, which can move or
        // destroy the stored function.
        const std::function<void()> action = it->second;
        action();
    }
}

}  // namespace

void VXAppState::BindEvent_OnGameInBackgroud(std::function<void()> action, std::string_view eventName) {
    bind(OnGameInBackgroudEvents, std::move(action), eventName);
}

void VXAppState::BindEvent_OnGameIsFocused(std::function<void()> action, std::string_view eventName) {
    bind(OnGameIsFocusedEvents, std::move(action), eventName);
}

// Takes the name out of both lists, so one call undoes a background and a focus binding alike.
void VXAppState::UnBindEvent(std::string_view eventName) {
    unbind(OnGameInBackgroudEvents, eventName);
    unbind(OnGameIsFocusedEvents, eventName);
}

void VXAppState::on_create() {
    auto& bus = GameEventMgr::Instance();
    m_background = bus.Connect(TGlobalEvents::APP_ISBACKGROUND, OnEvent(this, &VXAppState::OnGameInBackgroud),
                               TEventLayer::KERNEL_EVT);
    m_focus = bus.Connect(TGlobalEvents::APP_ISFOCUS, OnEvent(this, &VXAppState::OnGameIsFocused),
                          TEventLayer::KERNEL_EVT);
}

void VXAppState::on_pause(bool paused) {
    isPause = paused;
    log_app_state("[OnApplicationPause]", isPause, isFocus);
}

void VXAppState::on_focus(bool focused) {
    isFocus = focused;
    log_app_state("[OnApplicationFocus]", isPause, isFocus);
    // A focus change without a pause sends nothing. On the way out, pause(true) then focus(false)
    // sends APP_ISBACKGROUND; on return, focus(true) arrives while isPause is still true and sends
    // APP_ISFOCUS, and pause(false) follows.
    if (!isPause) return;
    GameEventMgr::Instance().Send(isFocus ? TGlobalEvents::APP_ISFOCUS : TGlobalEvents::APP_ISBACKGROUND,
                                  TEventLayer::KERNEL_EVT, {});
}

void VXAppState::OnGameInBackgroud(int, const EventParams&) {
    eng::log_info("[VXAppState]应用切入到了后台");
    run(OnGameInBackgroudEvents);
}

void VXAppState::OnGameIsFocused(int, const EventParams&) {
    eng::log_info("[VXAppState]应用回到了前台");
    run(OnGameIsFocusedEvents);
}

void VXAppState::on_singleton_destroy() {
    m_background.reset();
    m_focus.reset();
    OnGameInBackgroudEvents.clear();
    OnGameIsFocusedEvents.clear();
}

}  // namespace veltrix
