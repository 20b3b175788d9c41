#pragma once
// What the game asks of the device: its kind, language, bundle id, the
// keep-awake switch, the start-up splash, and opening links. The desktop
// build takes the phone (Android) branches of the game against our plugin
// stand-ins; the setting "device.platform" selects "editor" or "ios".
#include <memory>
#include <string>
#include <vector>

#include "engine/core/link_opener.hpp"
#include "engine/core/math.hpp"

namespace eng {

class Config;

enum class Platform { Android, IPhone, Editor };

// The screen orientation the game asks the platform for.
enum class ScreenOrientation { AutoRotation, Portrait, Landscape };

// The device language, as the game distinguishes it.
enum class SystemLanguage { English, Japanese, ChineseSimplified, ChineseTraditional, Chinese, Other };

// From a locale name such as "zh_CN.UTF-8", "ja_JP", "zh_TW", "en_US".
SystemLanguage language_from_locale(std::string_view locale);
const char* language_name(SystemLanguage language);

class Device {
public:
    explicit Device(const Config& config);

    Platform platform() const { return m_platform; }
    bool is_android() const { return m_platform == Platform::Android; }
    bool is_editor() const { return m_platform == Platform::Editor; }
    SystemLanguage language() const { return m_language; }
    void set_language(SystemLanguage l) { m_language = l; }
    const std::string& bundle_id() const { return m_bundle_id; }
    const std::string& app_version() const { return m_app_version; }

    bool keep_awake() const { return m_keep_awake; }
    void set_keep_awake(bool on) { m_keep_awake = on; }

    // The engine's start-up splash screen; it ends after "device.splash_seconds".
    bool splash_showing(double real_time) const { return real_time < m_splash_seconds; }

    // Opens an address with the system through the link opener; the window
    // backend installs one that really opens, headless runs only record.
    void open_url(const std::string& url);
    const std::vector<std::string>& opened_urls() const { return m_links->opened(); }
    LinkOpener& link_opener() { return *m_links; }
    void set_link_opener(std::unique_ptr<LinkOpener> links) { m_links = std::move(links); }

    // The desktop window keeps its shape; the request is kept for tests.
    ScreenOrientation orientation() const { return m_orientation; }
    void set_orientation(ScreenOrientation o) { m_orientation = o; }

private:
    Platform m_platform = Platform::Android;
    SystemLanguage m_language = SystemLanguage::English;
    std::string m_bundle_id;
    std::string m_app_version;
    bool m_keep_awake = false;
    ScreenOrientation m_orientation = ScreenOrientation::AutoRotation;
    double m_splash_seconds = 0;
    std::unique_ptr<LinkOpener> m_links = std::make_unique<LinkOpener>();
};

// Starts a program with arguments, never through a shell; returns at once.
bool spawn_detached(const std::vector<std::string>& argv);

}  // namespace eng
