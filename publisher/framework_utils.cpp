/*
 * Turns JSON values into text or Base64 and back, and keeps a random player id in the engine's
 * settings. The Base64 pair is built on the plain pair's text form and reports failure by an empty
 * result, while plain parsing throws on a syntax error.
 */
#include "publisher/framework_utils.hpp"

#include <random>

#include "engine/util/codec.hpp"
#include "engine/util/log.hpp"

namespace veltrix {

namespace {

constexpr std::string_view kBom = "\xEF\xBB\xBF";  // U+FEFF in UTF-8

// Loops because several marks may stand in a row. The result is a view into the caller's text, so
// it must not outlive it.
std::string_view strip_bom(std::string_view text) {
    while (text.starts_with(kBom)) text.remove_prefix(kBom.size());
    while (text.ends_with(kBom)) text.remove_suffix(kBom.size());
    return text;
}

}  // namespace

std::string FrameworkUtils::JsonSerialize(const eng::Json& inputClass, bool isIntend) {
    if (!isIntend) return eng::dump_json(inputClass);
    // The replace handler puts U+FFFD in place of invalid UTF-8, where the library's default
    // handler would throw.
    return inputClass.dump(2, ' ', false, eng::Json::error_handler_t::replace);
}

std::string FrameworkUtils::JsonSerializeWithBase64(const eng::Json& inputClass) {
    try {
        return eng::base64_encode(eng::dump_json(inputClass));
    } catch (const std::exception&) {
        return "";
    }
}

std::optional<eng::Json> FrameworkUtils::JsonDeserialize(std::string_view json) {
    std::string error;
    std::optional<eng::Json> parsed = eng::parse_json(strip_bom(json), &error);
    if (!parsed) throw JsonReadError(error);
    // "null" parses well but yields nothing, so an empty result here means a null document and not
    // a broken one.
    if (parsed->is_null()) return std::nullopt;
    return parsed;
}

std::optional<eng::Json> FrameworkUtils::JsonDeserializeWithBase64(std::string_view b) {
    // The mark is stripped from the Base64 text here and again from the decoded JSON inside
    // JsonDeserialize, since either layer can carry one.
    const std::optional<eng::Bytes> bytes = eng::base64_decode(strip_bom(b));
    if (!bytes) return std::nullopt;
    try {
        return JsonDeserialize(eng::to_string(*bytes));
    } catch (const JsonReadError&) {
        return std::nullopt;
    }
}

std::string FrameworkUtils::GetRandomUserId(eng::Engine& engine) {
    constexpr std::string_view kKey = "player-uuid";
    std::string id = engine.settings().get_string(kKey);
    // An empty stored id counts as none, and a new one is made.
    if (!id.empty()) {
        eng::log_info(id);
        return id;
    }
    switch (engine.device().platform()) {
        case eng::Platform::IPhone: id = "ios"; break;
        case eng::Platform::Android: id = "android"; break;
        case eng::Platform::Editor: id = "player"; break;
    }
    // A fresh identity per installation: the engine's seeded random would give
    // every installation the same one.
    std::random_device entropy;
    std::uint8_t raw[16];
    for (auto& b : raw) b = static_cast<std::uint8_t>(entropy());
    // 16 bytes become 32 digits, so an Android id is 7 + 32 = 39 characters long.
    id += eng::hex_lower(raw, sizeof raw);
    engine.settings().set_string(kKey, id);
    engine.settings().save();
    return id;
}

}  // namespace veltrix
