#pragma once
// The app-rating prompt. On an Android device asking for it only writes a
// log line; in the editor and on other platforms nothing happens at all.
#include "engine/core/engine.hpp"
#include "publisher/persistent_singleton.hpp"

namespace veltrix {

class VeltrixAppRate : public PersistentSingleton<VeltrixAppRate> {
public:
    static constexpr int DaysUntilPrompt = 0;
    static constexpr int UsesUntilPrompt = 4;
    static constexpr int SignificantEventsUntilPrompt = 1;
    static constexpr int TimeBeforeReminding = 1;
    static constexpr bool DebugMode = false;
    // The store id of the app ("store.ios_id").
    static std::string APPID(eng::Engine& engine);

    static void Init(eng::Engine& engine);
    static void ShowRateApp(eng::Engine& engine);
    static void AppGoesToBackground(eng::Engine& engine, bool background);
    static bool IsPCEditor() { return isPCEditor; }
    static void reset() { isPCEditor = false; }

    bool isPause = false;
    bool isFocus = false;

protected:
    void on_pause(bool paused) override;
    void on_focus(bool focused) override;

private:
    inline static bool isPCEditor = false;
};

}  // namespace veltrix
