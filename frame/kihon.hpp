#pragma once
// Kihon: the build's constants and the few process-wide flags the boot reads.
// Addresses and store ids are settings of the build (the settings file), read
// once by load_settings(); until then they are empty. Everything else is a
// fixed constant of this edition.
#include <array>
#include <string>

namespace eng {
class Config;
}

namespace My_Data_Constants {

class Kihon {
public:
    // Fixed constants.
    static constexpr bool Debug_Log_Engine = true;
    static constexpr const char* Ver = "ver1.3.0";
    static constexpr int Ver_Nam = 2;
    static constexpr const char* App_Nam = "52";
    static constexpr int ReviewMax = 9999;
    static constexpr const char* App_Name = " ";
    static constexpr std::array<int, 2> Lv_Chk{2, 7};

    // The one process-wide set of values below; reset_for_tests() gives a
    // fresh one (as a new process would have).
    static Kihon& Instance();
    static void reset_for_tests();

    // Reads the addresses, store ids and the edition switch from the settings.
    // Keys: game.yarrik8, game.debug_log_screen, server.settings_base, server.release_base,
    // server.developer_host, store.android_package, store.android_host,
    // store.ios_id, store.ios_host.
    void load_settings(const eng::Config& config);

    // Publisher edition: no remote settings, no news, no review prompt, Chinese
    // as the first-run language. On in this edition; the setting turns it off.
    bool Yarrik8 = true;
    // The developer's on-screen console and counters. Off in this edition; the
    // setting turns it on.
    bool Debug_Log_Screen = false;
    // Base address of the settings server, scheme and host with a trailing "/".
    std::string Settings_Base;
    std::string TweetURL;
    std::string Package_Android;
    std::string Package_iOS;
    std::string ReviewAndroid;
    std::string ReviewIOS;
    std::string MyGames;
    std::string MyPrivacy;
    std::string MyTerms;
    // True from the start; the root manager sets it again once the record is ready.
    bool LoadCheck = true;
};

}  // namespace My_Data_Constants
