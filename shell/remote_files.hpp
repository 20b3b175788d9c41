#pragma once
// What the title's small screens share about files from the settings server:
// the line splitter of the news and cross-promotion texts, the request
// options, the picture check for downloaded banners and the link check.
//
// Text files are read line by line: a line feed, a carriage return or both end
// a line, a break at the very end adds no empty line, and every line is split
// at every comma (no quoting). An empty body has no lines.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/net/http.hpp"

namespace eng {
class Engine;
class Text;
}  // namespace eng

namespace shell {

using RemoteLines = std::vector<std::vector<std::string>>;

// Files with more lines than this are refused whole.
inline constexpr std::size_t kMaxRemoteLines = 100;

// The text of a settings-server file without its one leading UTF-8
// byte-order mark, which editors on some desktops write and which is no part
// of the first field.
std::string_view remote_text(std::string_view body);
// The same, in place.
void drop_byte_order_mark(std::string& body);
// Lines of remote_text(body).
RemoteLines split_remote_lines(std::string_view body);
// Field `field` of line `line`, or nothing when the file is that short.
std::optional<std::string> remote_field(const RemoteLines& lines, std::size_t line, std::size_t field);

// Downloads of the title's screens: a dead server must not hold a screen.
eng::HttpOptions remote_options();

// Downloaded pictures: PNG or JPEG, at most this many bytes and pixels a side.
inline constexpr std::size_t kMaxPictureBytes = 2u * 1024u * 1024u;
inline constexpr int kMaxPictureSide = 2048;
// True when the bytes are a PNG or JPEG whose header gives a size within the
// caps; otherwise false with the reason.
bool picture_acceptable(std::string_view bytes, std::string* why = nullptr);

// Links from the server leave the game only with the schemes the
// recommendation panel allows, matched without case.
bool is_openable_link(std::string_view url);

// Puts text from the settings server on a label: its markup stays, but it
// draws only inside the label's panel (its parent, which this makes clip)
// and no <size> draws larger than the label's own box.
void show_server_text(eng::Text* label, std::string text);

// The button sound of every title screen.
void play_button_sound(eng::Engine& engine);

}  // namespace shell
