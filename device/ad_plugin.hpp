#pragma once
// Stand-in of the publisher's ad plugin: the class the ad bridge creates,
// whose static GetInstance() hands out the one plugin instance. Every call
// is recorded with its arguments. A show answers on later frames with the
// plugin's messages to "VXADEngineMgr", framed by the game pause on
// "VeltrixAdMgr":
//   close        SEND_GAME_PAUSE, onShowSuccessCallback, SEND_GAME_LIVE,
//                [onADCompleteCallback for a video,] onADCloseCallback
//   fail         onShowFailedCallback with a short English text
//   silent       no answer at all
//   double_close as close, with a second onADCloseCallback
// With the sample ad on (the window, or "device.ad.sample"), a close shows a
// full-screen ad of our own between the pause and the rest of the answer,
// until the player closes it after its countdown.
//
// Settings: "device.ad.outcome" (close), "device.ad.fail_text" ("No fill"),
// "device.ad.sample" (on in the window, off headless), "device.ad.seconds"
// (countdown of the sample ad, 5).
#include <deque>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "plugin/names.hpp"
#include "engine/core/bridge.hpp"
#include "engine/core/engine.hpp"

namespace device {

class AdPlugin : public eng::PluginClass {
public:
    static constexpr const char* kClassName = plugin::ad::kClass;
    static constexpr const char* kAnswerObject = "VXADEngineMgr";
    static constexpr const char* kPauseObject = "VeltrixAdMgr";

    enum class Outcome { Close, Fail, Silent, DoubleClose };
    enum class Kind { Interstitial, Video };

    struct Call {
        std::string method;
        eng::PluginArgs args;
    };

    explicit AdPlugin(eng::Engine& engine);
    // The registered stand-in, or null.
    static AdPlugin* of(eng::Engine& engine);

    const std::vector<Call>& calls() const { return m_calls; }
    // How often `method` was called.
    int count(std::string_view method) const;
    std::vector<std::string> methods() const;
    bool banner_shown() const { return m_banner; }
    int banner_gravity() const { return m_gravity; }

    // The outcome of the next shows, in order; when none is queued, the setting's.
    void script(Outcome outcome) { m_script.push_back(outcome); }
    // "close", "fail", "silent", "double_close" (anything else: close).
    static Outcome outcome_from(std::string_view word);

    // Ends the sample ad now showing as its close button does (false if none).
    bool close_sample();
    bool sample_showing() const;

private:
    void record(std::string method, const eng::PluginArgs& args);
    void show(Kind kind);
    // What the plugin says once the ad has been watched and closed.
    void finish(Kind kind, bool twice);
    void open_sample(Kind kind, bool twice);

    eng::Engine& m_engine;
    std::shared_ptr<eng::PluginObject> m_instance;
    std::vector<Call> m_calls;
    std::deque<Outcome> m_script;
    bool m_banner = false;
    int m_gravity = 0;
    struct Pending {
        Kind kind = Kind::Video;
        bool twice = false;
    };
    std::unique_ptr<Pending> m_pending;  // the sample ad waiting for its close
};

}  // namespace device
