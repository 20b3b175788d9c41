#pragma once
// What the stand-in servers can be told to do wrong on one path, for tests of
// the game's network failure handling.
#include <optional>
#include <set>
#include <string>
#include <string_view>

namespace server {

enum class Fault {
    NotFound,     // "404": answer 404
    ServerError,  // "500": answer 500
    Stall,        // "stall": hold the request unanswered (past any client time-out)
    Drop,         // "drop": send the headers and half the body, then close
    Empty,        // "empty": 200 with an empty body
    Bom,          // "bom": a UTF-8 byte order mark before the body
    Crlf,         // "crlf": line feeds become CR LF
    Cr,           // "cr": line feeds become CR
    ManyLines,    // "many-lines": the body padded to more lines than the game accepts
    Garbage,      // "garbage": 200 with a web page instead of the file
    NoContent,    // "204": a success status without a body
};

std::optional<Fault> parse_fault(std::string_view word);
const char* fault_name(Fault fault);

// "bom+crlf" -> {Bom, Crlf}; nullopt when a word is unknown. "" or "none" is the empty set.
std::optional<std::set<Fault>> parse_faults(std::string_view words);

// The body after the text faults (Bom, Crlf, Cr, ManyLines) are applied.
std::string apply_text_faults(const std::set<Fault>& faults, std::string body);

// More lines than the game's 100-line cap on remote lists.
inline constexpr int kManyLines = 150;

}  // namespace server
