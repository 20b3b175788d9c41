#include "server/paths.hpp"

#include <filesystem>

#include "engine/util/codec.hpp"

namespace server {

const char* content_type_for(const std::string& path) {
    if (eng::ends_with(path, ".csv")) return "text/csv; charset=utf-8";
    if (eng::ends_with(path, ".html")) return "text/html; charset=utf-8";
    if (eng::ends_with(path, ".png")) return "image/png";
    if (eng::ends_with(path, ".json")) return "application/json";
    return "application/octet-stream";
}

std::string safe_relative(const std::string& path) {
    // A decoded %00 would cut the path short when the file is opened.
    if (path.find('\0') != std::string::npos) return {};
    const auto normal = std::filesystem::path(path).lexically_normal();
    if (normal.empty() || normal.is_absolute()) return {};
    const std::string text = normal.generic_string();
    if (text == "." || eng::starts_with(text, "..")) return {};
    return text;
}

}  // namespace server
