#pragma once
// The play window of a limited minor: 20:00 to 21:00 on the device's local
// clock, on the local date of the server's clock at login. A tick every
// real second counts the time left by the device clock (so time in the
// background counts in full), gives the remaining-time tip at ten minutes
// and at one minute, keeps the countdown label, and at the end puts up the
// forced-logout notice.
#include <cstdint>

#include "antiaddiction/java_shims.hpp"
#include "engine/core/world.hpp"

namespace eng {
class Engine;
}

namespace vxaddiction {

enum class e_TimerStatus { Stop = 0, Start = 1, Paused = 2 };

struct CountTimeState {
    int childStartHour = 20;
    int childPlayHours = 1;
    eng::TimerHandle timer;
    bool hasTimer = false;
    e_TimerStatus timerStatus = e_TimerStatus::Stop;
    std::int64_t timeTicks = 0;
    std::int64_t lastTicks = 0;
    std::int64_t timeLeftMilliseconds = 0;
    bool countPop10m = false;
    bool countPop1m = false;
};

class CountTimeService {
public:
    static constexpr float kTickSeconds = 1.0f;

    // From the server's clock in Unix seconds (or milliseconds).
    static void start(eng::Engine& engine, std::int64_t srvTime);
    static void startMilliseconds(eng::Engine& engine, std::int64_t srvTimeMs);
    static void stop(eng::Engine& engine);
    static void onPause(eng::Engine& engine);
    static void onResume(eng::Engine& engine);
    static void initTimer(eng::Engine& engine);
    static void startTimer(eng::Engine& engine) { initTimer(engine); }
    static void endTimer(eng::Engine& engine);
    static DateTime readUnixTimestamp(std::int64_t s);

    static const CountTimeState& state(eng::Engine& engine);

private:
    static void tick(eng::Engine& engine);
    static int secondsLeft(const CountTimeState& s);
};

// Turns seconds left into the tip texts and the label; builds the
// forced-logout notice.
class AntiAddictionPlatform {
public:
    static constexpr int SHOW_COUNT_TIME_POP = 100105;
    static constexpr int DISMISS_COUNT_TIME_POP = 100106;
    static constexpr int CHANGE_COUNT_TIME_POP = 100107;
    static constexpr int DISMISS_COUNT_TIME_POP_SIMPLE = 100108;
    static constexpr int SHOW_DENY_POPUP = 100109;

    // The player has dismissed the login notice: the label shows from then on.
    static bool inGameplay(eng::Engine& engine);
    static void SetLoginComplete(eng::Engine& engine, bool b);

    static void showCountTimePop(eng::Engine& engine, int seconds);
    static void showDenyPopup(eng::Engine& engine);
    static void updateCountDownTips(eng::Engine& engine, int seconds);
    static void dismissCountTimePop(eng::Engine& engine);
    static void dismissCountTimePopSimple(eng::Engine& engine) { dismissCountTimePop(engine); }
};

}  // namespace vxaddiction
