/*
 * Turns settings and the environment into the device facts the game reads, and hands links and
 * program starts to the system. The constructor reads the config once: a language setting is
 * matched as a name first and as a locale second, while an empty setting takes the locale from the
 * environment. Opening a link goes through the installed opener, which must not be null; starting
 * a program uses no device state.
 */
#include "engine/core/device.hpp"

#include <spawn.h>
#include <sys/wait.h>

#include <cstdlib>

#include "engine/storage/storage.hpp"
#include "engine/util/codec.hpp"
#include "engine/util/log.hpp"

extern char** environ;

namespace eng {

SystemLanguage language_from_locale(std::string_view locale) {
    const std::string l = to_lower_ascii(locale);
    if (starts_with(l, "ja")) return SystemLanguage::Japanese;
    if (starts_with(l, "zh")) {
        // The region or script may stand anywhere in the name: "zh_TW.UTF-8" contains "tw" and
        // gives Traditional, while "zh_CN.UTF-8" and a bare "zh" fall through to Simplified.
        if (l.find("tw") != std::string::npos || l.find("hk") != std::string::npos ||
            l.find("mo") != std::string::npos || l.find("hant") != std::string::npos)
            return SystemLanguage::ChineseTraditional;
        return SystemLanguage::ChineseSimplified;
    }
    if (l.empty() || l == "c" || l == "posix" || starts_with(l, "en")) return SystemLanguage::English;
    return SystemLanguage::Other;
}

const char* language_name(SystemLanguage language) {
    switch (language) {
        case SystemLanguage::English: return "English";
        case SystemLanguage::Japanese: return "Japanese";
        case SystemLanguage::ChineseSimplified: return "ChineseSimplified";
        case SystemLanguage::ChineseTraditional: return "ChineseTraditional";
        case SystemLanguage::Chinese: return "Chinese";
        case SystemLanguage::Other: return "Unknown";
    }
    return "Unknown";
}

namespace {
// Matches whole names without regard to case and reads anything else as a locale, so "ja_JP" works
// as well as "Japanese". Plain Chinese comes only from the name, as locale parsing picks a
// variant.
SystemLanguage language_by_name(std::string_view name) {
    const std::string n = to_lower_ascii(name);
    if (n == "japanese") return SystemLanguage::Japanese;
    if (n == "chinesesimplified") return SystemLanguage::ChineseSimplified;
    if (n == "chinesetraditional") return SystemLanguage::ChineseTraditional;
    if (n == "chinese") return SystemLanguage::Chinese;
    if (n == "english") return SystemLanguage::English;
    return language_from_locale(name);
}

std::string env_locale() {
    // In POSIX order of precedence; a variable set to an empty string is passed over like an unset
    // one.
    for (const char* var : {"LC_ALL", "LC_MESSAGES", "LANG"})
        if (const char* v = std::getenv(var); v && *v) return v;
    return "";
}
}  // namespace

Device::Device(const Config& config) {
    const std::string platform = to_lower_ascii(config.get("device.platform", "android"));
    if (platform == "editor" || platform == "pc")
        m_platform = Platform::Editor;
    else if (platform == "ios")
        m_platform = Platform::IPhone;
    else
        m_platform = Platform::Android;
    const std::string lang = config.get("device.language", "");
    m_language = lang.empty() ? language_from_locale(env_locale()) : language_by_name(lang);
    m_bundle_id = config.get("app.bundle_id", "com.example.museum");
    m_app_version = config.get("app.version", "1.0.0");
    m_splash_seconds = config.get_double("device.splash_seconds", 0.0);
}

void Device::open_url(const std::string& url) {
    log_info("Open URL: " + url);
    m_links->open(url);
}

bool spawn_detached(const std::vector<std::string>& argv) {
    if (argv.empty()) return false;
    std::vector<char*> args;
    // These pointers borrow the strings in argv, which outlive the call; the list must end in
    // null.
    for (auto& a : argv) args.push_back(const_cast<char*>(a.c_str()));
    args.push_back(nullptr);
    pid_t pid = 0;
    // Searches PATH for the program; the error number is the return value, not errno.
    const int rc = posix_spawnp(&pid, args[0], nullptr, nullptr, args.data(), environ);
    if (rc != 0) {
        log_warning("Couldn't start " + argv[0]);
        return false;
    }
    // Reap it later without blocking: the child is tiny (a link opener).
    waitpid(pid, nullptr, WNOHANG);
    return true;
}

}  // namespace eng
