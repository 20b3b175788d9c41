#include "antiaddiction/count_time_service.hpp"

#include <cmath>

#include "antiaddiction/aak_root.hpp"
#include "antiaddiction/kit_context.hpp"
#include "antiaddiction/limit_tip_dialog.hpp"
#include "engine/core/engine.hpp"
#include "engine/util/log.hpp"

namespace vxaddiction {

namespace {

CountTimeState& mutable_state(eng::Engine& engine) { return KitContext::of(engine).countTime; }

std::int64_t device_ms(eng::Engine& engine) { return JavaDate::GetSystemCurrentTimeMillis(engine.clock()); }

void hide_bubble(eng::Engine& engine) {
    if (AAKRoot* root = AAKRoot::Live(engine)) root->dismissCountTimePop();
}

// The allowance and lastTicks are left alone; startMilliseconds sets both before a new countdown
// begins.
void reset(CountTimeState& s) {
    s.countPop10m = false;
    s.countPop1m = false;
    s.timerStatus = e_TimerStatus::Stop;
    s.timeTicks = 0;
}

// A local wall-clock time of the given date as UTC milliseconds.
std::int64_t local_ms(eng::Engine& engine, const eng::CivilTime& date, int hour) {
    DateTime at{{date.year, date.month, date.day, hour, 0, 0, 0}, DateTime::Kind::Local};
    return JavaDate::GetJavaTimeStampMilliSeconds(engine.clock(), at);
}

}  // namespace

const CountTimeState& CountTimeService::state(eng::Engine& engine) { return mutable_state(engine); }

DateTime CountTimeService::readUnixTimestamp(std::int64_t s) { return JavaDate::FromUnixTimestamp(JavaDate::Jan1st1970, s); }

// Halves round to the even second: 2500 ms left gives 2, 3500 ms gives 4. The result is 0 or
// negative once the elapsed time has passed the allowance.
int CountTimeService::secondsLeft(const CountTimeState& s) {
    const float seconds = static_cast<float>(s.timeLeftMilliseconds - s.timeTicks) / 1000.0f;
    return static_cast<int>(std::nearbyint(seconds));  // ties to even
}

void CountTimeService::start(eng::Engine& engine, std::int64_t srvTime) {
    if (!JavaDate::InCivilRange(srvTime)) {
        eng::log_warning("CountTimeService : server time " + std::to_string(srvTime) +
                         " is out of range, the device's time stands in");
        startMilliseconds(engine, device_ms(engine));
        return;
    }
    startMilliseconds(engine, srvTime * 1000);
}

void CountTimeService::startMilliseconds(eng::Engine& engine, std::int64_t now) {
    CountTimeState& s = mutable_state(engine);
    // The window's date is the local date of the server's instant.
    const eng::CivilTime local =
        eng::civil_from_unix_ms(now + static_cast<std::int64_t>(engine.clock().tz_offset_minutes()) * 60000);
    // With an offset of 480 minutes, 17:00 UTC is 01:00 on the next local day, so that next day's
    // window applies.
    const std::int64_t startMs = local_ms(engine, local, s.childStartHour);
    const std::int64_t endMs = local_ms(engine, local, s.childStartHour + s.childPlayHours);
    // Both ends belong to the window. The added millisecond keeps the last instant inside: at now
    // == endMs the allowance is 1 and a minute earlier it is 60001, so 0 can only mean outside the
    // window.
    s.timeLeftMilliseconds = (now < startMs || now > endMs) ? 0 : endMs - now + 1;
    if (s.timeLeftMilliseconds >= 1) {
        s.timeTicks = 0;
        // From here on only differences of the device clock count, so it need not agree with the
        // server's time.
        s.lastTicks = device_ms(engine);
        initTimer(engine);
        return;
    }
    hide_bubble(engine);
    AntiAddictionPlatform::showDenyPopup(engine);
    stop(engine);
}

void CountTimeService::stop(eng::Engine& engine) {
    endTimer(engine);
    reset(mutable_state(engine));
}

void CountTimeService::endTimer(eng::Engine& engine) {
    CountTimeState& s = mutable_state(engine);
    if (!s.hasTimer) return;
    s.timer.cancel();
    s.timer = {};
    s.hasTimer = false;
}

void CountTimeService::initTimer(eng::Engine& engine) {
    CountTimeState& s = mutable_state(engine);
    s.countPop10m = false;
    s.countPop1m = false;
    if (!s.hasTimer) {
        eng::Engine* e = &engine;
        // Real time, bound to no object: the countdown outlives every scene.
        s.timer = engine.world().add_detached_timer(kTickSeconds, true, [e] { tick(*e); });
        s.hasTimer = true;
    }
    const int left = secondsLeft(s);
    s.timerStatus = e_TimerStatus::Start;
    AntiAddictionPlatform::showCountTimePop(engine, left);
    const std::int64_t now = device_ms(engine);
    s.timeTicks += now - s.lastTicks;
    s.lastTicks = now;
}

void CountTimeService::tick(eng::Engine& engine) {
    CountTimeState& s = mutable_state(engine);
    const int left = secondsLeft(s);
    // Elapsed time is added at the foot of a tick, so the tick that uses up the allowance is
    // followed by one more, which ends the window here.
    if (s.timeTicks >= s.timeLeftMilliseconds) {
        s.countPop10m = false;
        s.countPop1m = false;
        AAKRoot::updateCountDownTips(engine, 0);
        hide_bubble(engine);
        AntiAddictionPlatform::showDenyPopup(engine);
        endTimer(engine);
        reset(s);
        return;
    }
    const std::int64_t remaining = s.timeLeftMilliseconds - s.timeTicks;
    // Each warning is given once per initTimer call. A countdown that starts with 45000 ms left
    // goes straight to this branch and never gives the ten-minute warning.
    if (remaining <= 60000) {
        if (!s.countPop1m) {
            eng::log_info("CountTimeService : 还剩 " + std::to_string(left) + "秒");
            AntiAddictionPlatform::showCountTimePop(engine, left);
            s.countPop1m = true;
        }
    } else if (remaining <= 600000) {
        if (!s.countPop10m) {
            eng::log_info("CountTimeService : 还剩 " + std::to_string(left) + "秒");
            s.countPop10m = true;
            AntiAddictionPlatform::showCountTimePop(engine, left);
        }
    }
    if (remaining <= 600000)
        AAKRoot::updateCountDownTips(engine, AntiAddictionPlatform::inGameplay(engine) ? left : 0);
    const std::int64_t now = device_ms(engine);
    s.timeTicks += now - s.lastTicks;
    s.lastTicks = now;
}

// Acts only on a running countdown, so a repeated call changes nothing. The status stays Paused
// without a timer, and DeleteData still treats the window as open.
void CountTimeService::onPause(eng::Engine& engine) {
    CountTimeState& s = mutable_state(engine);
    if (s.timerStatus != e_TimerStatus::Start) return;
    s.lastTicks = device_ms(engine);
    s.timerStatus = e_TimerStatus::Paused;
    endTimer(engine);
}

void CountTimeService::onResume(eng::Engine& engine) {
    CountTimeState& s = mutable_state(engine);
    if (s.timerStatus != e_TimerStatus::Paused) return;
    const std::int64_t now = device_ms(engine);
    // Time spent paused is charged to the window: with 300000 ms left at the pause, 120000 ms away
    // leaves 180000.
    s.timeTicks += now - s.lastTicks;
    s.timerStatus = e_TimerStatus::Start;
    s.lastTicks = now;
    initTimer(engine);
}

bool AntiAddictionPlatform::inGameplay(eng::Engine& engine) { return KitContext::of(engine).inGameplay; }

// This flag only decides whether the canvas gets the remaining seconds or 0; the countdown runs
// either way.
void AntiAddictionPlatform::SetLoginComplete(eng::Engine& engine, bool b) { KitContext::of(engine).inGameplay = b; }

void AntiAddictionPlatform::updateCountDownTips(eng::Engine& engine, int seconds) {
    AAKRoot::updateCountDownTips(engine, inGameplay(engine) ? seconds : 0);
}

void AntiAddictionPlatform::dismissCountTimePop(eng::Engine& engine) { hide_bubble(engine); }

void AntiAddictionPlatform::showCountTimePop(eng::Engine& engine, int seconds) {
    eng::log_warning("[AntiAddictionKit]showCountTimePop seconds = " + std::to_string(seconds));
    const UserData* user = AntiAddictionCore::getInstance(engine).getCurrentUser();
    if (!user) return;
    if (seconds <= 0) {
        hide_bubble(engine);
        return;
    }
    const CommonConfig& config = CommonConfig::getInstance(engine);
    std::string text;
    // Tested before the time, so a player without registration gets this text however many seconds
    // remain.
    if (user->accountType <= 0) {
        text = "您尚未登记实名认证信息，需要登记实名信息后才可进行游戏。";
    } else if (seconds > 60) {
        text = config.strictRemainMessage;
        // Rounds up to whole minutes: 61 and 120 seconds both give 2, and 121 gives 3.
        const std::string minutes = std::to_string((seconds - 1) / 60 + 1) + "分钟";
        const std::string mark = "#分钟#";
        // The template can be replaced through updateFromMaps, so the mark may occur several times
        // or not at all. The search resumes behind the inserted text.
        for (std::size_t at = text.find(mark); at != std::string::npos; at = text.find(mark, at + minutes.size()))
            text.replace(at, mark.size(), minutes);
    } else {
        text = config.strictLimitMessage;
    }
    AAKRoot* root = AAKRoot::GetInstance(engine);
    if (!root) return;
    root->updatePopupTip("温馨提醒", text);
    // The text is updated even with popups off, which is the default; the flag governs only the
    // animation.
    if (config.enablePopupTips) root->popupTipAnimate();
}

void AntiAddictionPlatform::showDenyPopup(eng::Engine& engine) {
    LimitTipDialog::forceClose(engine);
    hide_bubble(engine);
    AntiAddictionCore& core = AntiAddictionCore::getInstance(engine);
    const UserData* user = core.getCurrentUser();
    if (!user) return;
    const CommonConfig& config = CommonConfig::getInstance(engine);
    eng::Engine* e = &engine;
    auto quit = [e] { AntiAddictionCore::getInstance(*e).requestQuit(); };
    // Both handlers of the dialog are the same quit request, so either one leads to the host's
    // onQuitGameProcess when a host callback is set.
    auto listener = std::make_shared<LimitTipDialog::OnLimitDialogListener>(quit, quit);
    if (user->accountType <= 0)
        LimitTipDialog::showLimitTipDialog(engine, LimitTipDialog::e_DialogType::REAL_NAME_REGISTER, 1,
                                           config.mentionTitle, config.unidentifyMessage, listener);
    else
        LimitTipDialog::showLimitTipDialog(engine, LimitTipDialog::e_DialogType::TIME_LIMIT, 1, config.mentionTitle,
                                           config.mentionMessage + config.strictLimitMessage, listener);
}

}  // namespace vxaddiction
