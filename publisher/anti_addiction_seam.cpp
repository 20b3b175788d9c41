/*
 * Implements the seam by passing each call to the static functions of AntiAddictionKit. Kit has no
 * fields, so separate instances act on the same underlying kit.
 */
#include "publisher/anti_addiction_seam.hpp"

#include "antiaddiction/server_records.hpp"

namespace veltrix {

namespace {

// The kit's own facade.
class Kit : public AntiAddictionSeam {
public:
    void init(eng::Engine& engine, const std::string& bundleId, Callback callback) override {
        vxaddiction::AntiAddictionKit::init(engine, bundleId, std::move(callback));
    }
    void login(eng::Engine& engine, std::function<void()> onResponse,
               std::function<void(const std::string&)> onFail) override {
        // The listener takes over both callbacks by move, so they outlive this call.
        vxaddiction::AntiAddictionKit::login(
            engine, std::make_shared<vxaddiction::SrvLoginListener>(
                        [onResponse = std::move(onResponse)](std::shared_ptr<vxaddiction::LoginResponseData>) {
                            // The response data is dropped, as the seam reports only that login
                            // succeeded. An empty callback is skipped.
                            if (onResponse) onResponse();
                        },
                        [onFail = std::move(onFail)](const std::string& msg) {
                            if (onFail) onFail(msg);
                        }));
    }
    void DeleteData(eng::Engine& engine) override { vxaddiction::AntiAddictionKit::DeleteData(engine); }
};

}  // namespace

// The caller owns the result; each call makes a new one.
std::unique_ptr<AntiAddictionSeam> make_anti_addiction_seam() { return std::make_unique<Kit>(); }

}  // namespace veltrix
