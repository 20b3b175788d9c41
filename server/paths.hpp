#pragma once
// What a request's path names on disk, kept apart from the serving so the
// checks can be tested and fuzzed without a server.
#include <string>

namespace server {

// "Date.csv" -> "text/csv; charset=utf-8", "x.png" -> "image/png", ...
const char* content_type_for(const std::string& path);
// The path below the root, or "" when it would leave the root.
std::string safe_relative(const std::string& path);

}  // namespace server
