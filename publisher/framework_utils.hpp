#pragma once
// JSON and identity helpers of the framework, on the engine's JSON. Stateless.
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>

#include "engine/core/engine.hpp"
#include "engine/util/json.hpp"

namespace veltrix {

// A JSON text that does not parse; JsonDeserialize lets it through to the
// caller, who decides what a broken file means.
class JsonReadError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

class FrameworkUtils {
public:
    // Compact, or indented with two blanks when isIntend.
    static std::string JsonSerialize(const eng::Json& inputClass, bool isIntend);
    // Base64 of the compact text; "" on any failure.
    static std::string JsonSerializeWithBase64(const eng::Json& inputClass);
    // Leading and trailing U+FEFF are dropped first. The literal null yields
    // nothing; a syntax error throws JsonReadError.
    static std::optional<eng::Json> JsonDeserialize(std::string_view json);
    // Base64 of UTF-8 JSON; any failure yields nothing.
    static std::optional<eng::Json> JsonDeserializeWithBase64(std::string_view b);
    // "android"/"ios"/"player" and 32 hex digits, kept under "player-uuid"
    // in the engine's settings store.
    static std::string GetRandomUserId(eng::Engine& engine);
};

}  // namespace veltrix
