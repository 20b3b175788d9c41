#pragma once
// The anti-addiction kit as the publisher start-up uses it: start it once
// with the application id and the host's callback, log the player in, empty
// its store. make_anti_addiction_seam() gives the kit of this build; tests
// hand YarrikRec one of their own.
#include <functional>
#include <memory>
#include <string>

#include "antiaddiction/anti_addiction_kit.hpp"
#include "engine/core/engine.hpp"

namespace veltrix {

class AntiAddictionSeam {
public:
    using Callback = std::shared_ptr<vxaddiction::AntiAddictionKit::IAntiAddictionCallback>;
    virtual ~AntiAddictionSeam() = default;
    virtual void init(eng::Engine& engine, const std::string& bundleId, Callback callback) = 0;
    // onResponse once the player is logged in; onFail when the login failed.
    virtual void login(eng::Engine& engine, std::function<void()> onResponse,
                       std::function<void(const std::string&)> onFail) = 0;
    virtual void DeleteData(eng::Engine& engine) = 0;
};

std::unique_ptr<AntiAddictionSeam> make_anti_addiction_seam();

}  // namespace veltrix
