#pragma once
// JSON on nlohmann-json: keys keep their order, output is compact, 64-bit
// integers stay exact (never through a double), a leading UTF-8 BOM is skipped.
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <string_view>

namespace eng {

using Json = nlohmann::ordered_json;

// Parses text; on failure returns nullopt and, if given, an error description.
std::optional<Json> parse_json(std::string_view text, std::string* error = nullptr);
// Compact UTF-8 output, no whitespace.
std::string dump_json(const Json& value);
// A single-precision value as the shortest decimal that reads back as the same
// float ("0.1", not "0.100000001490116"), ready to be stored in a Json. A whole
// value within +-2^24 becomes a JSON integer, so 1.0f is written "1" (as the
// game record has always written it), not "1.0"; readers take either.
Json json_float(float value);
// Typed reads that leave `out` untouched when the key is missing or of another type.
bool json_get(const Json& obj, std::string_view key, bool& out);
bool json_get(const Json& obj, std::string_view key, int& out);
bool json_get(const Json& obj, std::string_view key, std::int64_t& out);
bool json_get(const Json& obj, std::string_view key, float& out);
bool json_get(const Json& obj, std::string_view key, double& out);
bool json_get(const Json& obj, std::string_view key, std::string& out);

}  // namespace eng
