/*
 * Keeps the app's pause and focus state and logs changes of it, along with requests for a rating.
 * Init should run before the other static calls, because it sets the editor flag they test.
 */
#include "publisher/veltrix_app_rate.hpp"

#include "engine/core/state_home.hpp"
#include "engine/util/log.hpp"

namespace veltrix {

namespace {
const eng::StateHome::Entry kForgetRate{&VeltrixAppRate::reset};

bool on_phone(eng::Engine& engine) { return engine.device().platform() != eng::Platform::Editor; }
const char* flag(bool on) { return on ? "True" : "False"; }
}  // namespace

std::string VeltrixAppRate::APPID(eng::Engine& engine) { return engine.config().get("store.ios_id", "1000000000"); }

void VeltrixAppRate::Init(eng::Engine& engine) {
    // The flag is only raised here; reset() is what lowers it.
    if (!on_phone(engine)) isPCEditor = true;
}

void VeltrixAppRate::ShowRateApp(eng::Engine& engine) {
    if (isPCEditor) return;
    if (engine.device().is_android()) eng::log_warning("Show RateApp");
}

void VeltrixAppRate::AppGoesToBackground(eng::Engine& engine, bool) {
    // Logs in the editor and on Android, and stays silent elsewhere.
    if (isPCEditor || engine.device().is_android()) eng::log_info("AppGoesToBackground");
}

void VeltrixAppRate::on_pause(bool paused) {
    // Compared before the new value is stored, so a repeated report is logged but not passed on as
    // a change.
    const bool changed = paused != isPause;
    isPause = paused;
    eng::log_warning(std::string("OnApplicationPause  ") + flag(isPause) + "  " + flag(isFocus));
    if (changed) AppGoesToBackground(engine(), paused);
}

void VeltrixAppRate::on_focus(bool focused) {
    const bool changed = focused != isFocus;
    isFocus = focused;
    eng::log_warning(std::string("OnApplicationFocus  ") + flag(isPause) + "  " + flag(isFocus));
    // Losing focus counts as going to the background, hence the negation.
    if (changed) AppGoesToBackground(engine(), !focused);
}

}  // namespace veltrix
