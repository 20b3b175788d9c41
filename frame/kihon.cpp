/*
 * Fills one process-wide set of build values from the configuration. load_settings() joins hosts,
 * ids and App_Nam into full addresses, and the fields it assigns keep their defaults until it has
 * run, so it has to come before the first use of an address.
 */
#include "frame/kihon.hpp"

#include "engine/core/state_home.hpp"

#include "engine/storage/storage.hpp"

namespace My_Data_Constants {

namespace {
// A base address always ends in "/", so paths can be appended as they are.
std::string with_slash(std::string base) {
    // An empty base stays empty instead of becoming a bare "/"; "host" becomes "host/", and
    // "host/" is kept.
    if (!base.empty() && base.back() != '/') base += '/';
    return base;
}
}  // namespace

Kihon& Kihon::Instance() {
    static Kihon instance;
    return instance;
}

// Assigns over the existing instance, so references handed out by Instance() stay valid.
void Kihon::reset_for_tests() { Instance() = Kihon{}; }
const eng::StateHome::Entry kForgetKihon{&Kihon::reset_for_tests};

void Kihon::load_settings(const eng::Config& config) {
    Yarrik8 = config.get_bool("game.yarrik8", true);
    Debug_Log_Screen = config.get_bool("game.debug_log_screen", false);
    Settings_Base = with_slash(config.get("server.settings_base"));
    const std::string release = with_slash(config.get("server.release_base"));
    TweetURL = "\n " + release + App_Nam + "/";
    Package_Android = config.get("store.android_package");
    Package_iOS = config.get("store.ios_id");
    ReviewAndroid = "https://" + config.get("store.android_host") + "/store/apps/details?id=" + Package_Android;
    ReviewIOS = "https://" + config.get("store.ios_host") + "/jp/app/id" + Package_iOS + "?l=ja&ls=1";
    MyGames = "https://" + config.get("server.developer_host") + "/ssl/games/";
    MyPrivacy = Settings_Base + App_Nam + "/privacy.html";
    MyTerms = Settings_Base + App_Nam + "/terms.html";
}

}  // namespace My_Data_Constants
