/*
 * Stands in for an advertising plugin: it records calls and answers show requests with messages
 * sent through the bridge. Callers share one object whose handlers call record; the show handlers
 * go on to show(), which picks an outcome and either answers at once or opens a sample ad. An ad
 * that plays ends in finish(), directly or through close_sample(), where a live message answers
 * the earlier pause message.
 */
#include "device/ad_plugin.hpp"

#include "device/sample_ad.hpp"
#include "engine/util/log.hpp"

namespace device {

// The handlers capture this, so the plugin must stay in place for as long as m_instance can be
// called.
AdPlugin::AdPlugin(eng::Engine& engine) : eng::PluginClass(kClassName), m_engine(engine) {
    m_instance = std::make_shared<eng::PluginObject>(kClassName);
    // The bridge makes a throwaway object before every call; the instance is shared.
    constructor([](const eng::PluginArgs&) { return std::make_shared<eng::PluginObject>(kClassName); });
    static_method(plugin::kGetInstance, [this](const eng::PluginArgs&) { return eng::PluginValue{m_instance}; });

    // The handler keeps name as a bare pointer, which works because the names passed in are string
    // literals.
    auto plain = [this](const char* name) {
        m_instance->method(name, [this, name](const eng::PluginArgs& a) {
            record(name, a);
            return eng::PluginValue{};
        });
    };
    for (const char* name : {"initialize", "reportCustomEvent", "enableDebugOutput", "showTestPanel"}) plain(name);
    m_instance->method("setBannerLayoutGravity", [this](const eng::PluginArgs& a) {
        record("setBannerLayoutGravity", a);
        m_gravity = a.empty() ? 0 : eng::plugin_int(a[0]);
        return eng::PluginValue{};
    });
    // Only the flag changes; unlike the other show calls, a banner sends no message.
    m_instance->method("showBannerAd", [this](const eng::PluginArgs& a) {
        record("showBannerAd", a);
        m_banner = true;
        return eng::PluginValue{};
    });
    m_instance->method("hideBannerAd", [this](const eng::PluginArgs& a) {
        record("hideBannerAd", a);
        m_banner = false;
        return eng::PluginValue{};
    });
    // Both names behave alike: the arguments are recorded but do not affect when the ad shows.
    for (const char* name : {"showInterstitialAd", "showInterstitialAdWithTimeInterval"})
        m_instance->method(name, [this, name](const eng::PluginArgs& a) {
            record(name, a);
            show(Kind::Interstitial);
            return eng::PluginValue{};
        });
    m_instance->method("showVideoAd", [this](const eng::PluginArgs& a) {
        record("showVideoAd", a);
        show(Kind::Video);
        return eng::PluginValue{};
    });
}

// Null when the class found under this name is not an AdPlugin.
AdPlugin* AdPlugin::of(eng::Engine& engine) { return dynamic_cast<AdPlugin*>(engine.bridge().find(kClassName)); }

int AdPlugin::count(std::string_view method) const {
    int n = 0;
    for (const Call& c : m_calls) n += c.method == method;
    return n;
}

std::vector<std::string> AdPlugin::methods() const {
    std::vector<std::string> out;
    for (const Call& c : m_calls) out.push_back(c.method);
    return out;
}

AdPlugin::Outcome AdPlugin::outcome_from(std::string_view word) {
    if (word == "fail") return Outcome::Fail;
    if (word == "silent") return Outcome::Silent;
    if (word == "double_close") return Outcome::DoubleClose;
    // Any other word, a misspelt one included, means a normal close.
    return Outcome::Close;
}

void AdPlugin::record(std::string method, const eng::PluginArgs& args) {
    m_calls.push_back({std::move(method), args});
}

void AdPlugin::show(Kind kind) {
    Outcome outcome = outcome_from(m_engine.config().get("device.ad.outcome", "close"));
    // A queued outcome beats the setting and is used once: with Fail queued and the setting at
    // silent, the first show fails and the next gets no answer.
    if (!m_script.empty()) {
        outcome = m_script.front();
        m_script.pop_front();
    }
    eng::Bridge& bridge = m_engine.bridge();
    switch (outcome) {
        // Silent and Fail both return before the pause message, so neither needs a live message.
        case Outcome::Silent: eng::log_info("[Device] ad shown, no answer"); return;
        case Outcome::Fail:
            bridge.send_message(kAnswerObject, "onShowFailedCallback",
                                m_engine.config().get("device.ad.fail_text", "No fill"));
            return;
        case Outcome::Close:
        case Outcome::DoubleClose: break;
    }
    const bool twice = outcome == Outcome::DoubleClose;
    bridge.send_message(kPauseObject, "SEND_GAME_PAUSE", "");
    bridge.send_message(kAnswerObject, "onShowSuccessCallback", "");
    // By default a headless run finishes within this call, while a windowed one waits for the
    // sample ad to close.
    if (m_engine.config().get_bool("device.ad.sample", !m_engine.headless()))
        open_sample(kind, twice);
    else
        finish(kind, twice);
}

// The order of messages is fixed: a video with twice set sends SEND_GAME_LIVE,
// onADCompleteCallback, then onADCloseCallback two times.
void AdPlugin::finish(Kind kind, bool twice) {
    eng::Bridge& bridge = m_engine.bridge();
    bridge.send_message(kPauseObject, "SEND_GAME_LIVE", "");
    if (kind == Kind::Video) bridge.send_message(kAnswerObject, "onADCompleteCallback", "");
    bridge.send_message(kAnswerObject, "onADCloseCallback", "");
    if (twice) bridge.send_message(kAnswerObject, "onADCloseCallback", "");
}

void AdPlugin::open_sample(Kind kind, bool twice) {
    // Set before the ad opens, so close_sample finds it however soon the callback runs.
    m_pending = std::make_unique<Pending>(Pending{kind, twice});
    const float seconds = static_cast<float>(m_engine.config().get_int("device.ad.seconds", 5));
    SampleAd::open(m_engine, kind == Kind::Video, seconds, [this] { close_sample(); },
                   [this] { m_engine.bridge().send_message(kAnswerObject, "onADClickCallback", ""); });
}

bool AdPlugin::sample_showing() const { return m_pending != nullptr; }

bool AdPlugin::close_sample() {
    if (!m_pending) return false;
    const Pending p = *m_pending;
    // Cleared before finish sends anything, so another close, even one made while a message is
    // being handled, returns false instead of answering twice. The copy p keeps what finish needs.
    m_pending.reset();
    SampleAd::close(m_engine);
    finish(p.kind, p.twice);
    return true;
}

}  // namespace device
