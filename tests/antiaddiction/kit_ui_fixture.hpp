#pragma once
// The kit's screens on a fresh headless engine: finding its parts, reading
// its toasts, a host that records what the kit asks of it, scripted server
// answers on the fake transport.
#include <memory>
#include <string>
#include <vector>

#include "antiaddiction/aak_fixture.hpp"
#include "antiaddiction/antiaddiction.hpp"
#include "engine/ui/ui.hpp"
#include "engine/util/json.hpp"
#include "screen_tap.hpp"

namespace aaktest {

struct RecordingHost : vxaddiction::AntiAddictionKit::IAntiAddictionCallback {
    std::vector<std::string> calls;
    void onAntiAddictionResult(int code, const std::string&) override {
        calls.push_back("result:" + std::to_string(code));
    }
    void onQuitGameProcess() override { calls.push_back("quit"); }
};

class KitUiTest : public AakTest {
protected:
    void SetUp() override {
        AakTest::SetUp();
        m_config.set("aak.server_base", "https://fcm.test.example");
        start();
        host = std::make_shared<RecordingHost>();
        vxaddiction::AntiAddictionCore::getInstance(engine()).setAntiAddictionCallback(host);
    }

    vxaddiction::AAKRoot* root() { return vxaddiction::AAKRoot::GetInstance(engine()); }
    eng::Object* find(std::string_view path) { return engine().world().find(path); }
    bool shown(std::string_view path) {
        eng::Object* o = find(path);
        return o && o->active_in_hierarchy();
    }
    bool shadow_on() { return root()->m_ShadowLayer->active_self(); }
    // The texts of the toasts standing now on any kit canvas (one that is
    // going included), oldest first. Makes no canvas.
    std::vector<std::string> toasts() {
        std::vector<std::string> out;
        for (auto* canvas : engine().world().find_components<vxaddiction::AAKRoot>(true)) {
            eng::Object* layer = canvas->m_LayerToastView.get();
            for (std::size_t i = 0; layer && i < layer->child_count(); ++i)
                if (!layer->child(i)->is_destroying())
                    if (auto* t = layer->child(i)->get<vxaddiction::ToastView>()) out.push_back(t->m_title);
        }
        return out;
    }
    std::size_t dialogs_standing() {
        std::size_t n = 0;
        eng::Object* layer = root()->LayerDialogView();
        for (std::size_t i = 0; layer && i < layer->child_count(); ++i)
            if (!layer->child(i)->is_destroying()) ++n;
        return n;
    }
    // Taps the button as the player does: one covered or hidden fails.
    void click(eng::Object* o) { ASSERT_TRUE(screen_tap::tap(*h, o)); }
    void click(std::string_view path) { ASSERT_TRUE(screen_tap::tap(*h, find(path), path)); }

    // The next answer of the kit's server (Base64 of the JSON), `delay_s` after its request.
    void answer(const eng::Json& json, long status = 200, double delay_s = 0) {
        eng::FakeAnswer a;
        a.status = status;
        a.delay_s = delay_s;
        a.body = eng::base64_encode(json.dump());
        h->fake_http()->answer("https://fcm.test.example/api/fcm/", a);
    }
    void fail_network() {
        eng::FakeAnswer a;
        a.fail = true;
        h->fake_http()->answer("https://fcm.test.example/api/fcm/", a);
    }

    std::shared_ptr<RecordingHost> host;
};

}  // namespace aaktest
