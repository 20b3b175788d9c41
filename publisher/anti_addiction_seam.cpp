#include "publisher/anti_addiction_seam.hpp"

#include "engine/util/log.hpp"

namespace veltrix {

namespace {

// Until the kit's facade is part of the build, the login answers as the kit
// does for a player outside mainland China: at once (on the next frame),
// with nothing asked of a server and nothing stored.
class KitNotBuiltIn : public AntiAddictionSeam {
public:
    void init(eng::Engine&, const std::string& bundleId, Callback callback) override {
        m_callback = std::move(callback);
        eng::log_info("[YarrikRec] anti-addiction kit not in this build; " + bundleId + " plays unchecked");
    }
    void login(eng::Engine& engine, std::function<void()> onResponse,
               std::function<void(const std::string&)>) override {
        engine.world().call_later(0, [onResponse = std::move(onResponse)] {
            if (onResponse) onResponse();
        }, nullptr, true);
    }
    void DeleteData(eng::Engine&) override {}

private:
    Callback m_callback;
};

}  // namespace

std::unique_ptr<AntiAddictionSeam> make_anti_addiction_seam() { return std::make_unique<KitNotBuiltIn>(); }

}  // namespace veltrix
