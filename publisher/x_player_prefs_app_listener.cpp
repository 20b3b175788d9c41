#include "publisher/x_player_prefs_app_listener.hpp"

#include "engine/util/log.hpp"
#include "publisher/app_state_log.hpp"
#include "publisher/x_player_prefs.hpp"

namespace veltrix {

void XPlayerPrefsAppListener::on_start() {
    object().set_persistent();
    Init();
}

void XPlayerPrefsAppListener::Init() { XPlayerPrefs::Init(engine()); }

void XPlayerPrefsAppListener::NormalSave() { XPlayerPrefs::Save(engine()); }

void XPlayerPrefsAppListener::on_quit() { NormalSave(); }

void XPlayerPrefsAppListener::on_pause(bool paused) {
    isPause = paused;
    log_app_state("[OnApplicationPause]", isPause, isFocus);
}

void XPlayerPrefsAppListener::on_focus(bool focused) {
    isFocus = focused;
    log_app_state("[OnApplicationFocus]", isPause, isFocus);
    if (!isFocus && isPause) NormalSave();
}

}  // namespace veltrix
