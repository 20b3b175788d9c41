#include "shell/remote_files.hpp"

#include "engine/core/engine.hpp"
#include "engine/ui/rect_mask.hpp"
#include "engine/ui/text.hpp"
#include "engine/util/codec.hpp"
#include "frame/audio_manager.hpp"
#include "publisher/g_view_button.hpp"
#include "shell/www_chk_manager.hpp"

namespace shell {

std::string_view remote_text(std::string_view body) {
    static constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";
    if (eng::starts_with(body, kByteOrderMark)) body.remove_prefix(kByteOrderMark.size());
    return body;
}

void drop_byte_order_mark(std::string& body) { body.erase(0, body.size() - remote_text(body).size()); }

RemoteLines split_remote_lines(std::string_view body) {
    body = remote_text(body);
    RemoteLines lines;
    std::size_t start = 0;
    while (start < body.size()) {
        std::size_t end = body.find_first_of("\r\n", start);
        if (end == std::string_view::npos) end = body.size();
        lines.push_back(eng::split(body.substr(start, end - start), ','));
        if (end < body.size() && body[end] == '\r' && end + 1 < body.size() && body[end + 1] == '\n') ++end;
        start = end + 1;
    }
    return lines;
}

std::optional<std::string> remote_field(const RemoteLines& lines, std::size_t line, std::size_t field) {
    // The line is tested first, so lines[line] is indexed only when it exists.
    if (line >= lines.size() || field >= lines[line].size()) return std::nullopt;
    return lines[line][field];
}

eng::HttpOptions remote_options() {
    eng::HttpOptions options;
    options.connect_timeout_s = kSettingsConnectTimeout;
    options.total_timeout_s = kSettingsTotalTimeout;
    options.max_body_bytes = kMaxPictureBytes;
    return options;
}

namespace {

// The cast keeps bytes above 0x7F from turning negative where char is signed.
unsigned byte_at(std::string_view b, std::size_t i) { return static_cast<unsigned char>(b[i]); }
unsigned be16(std::string_view b, std::size_t i) { return byte_at(b, i) << 8 | byte_at(b, i + 1); }
unsigned long be32(std::string_view b, std::size_t i) {
    return static_cast<unsigned long>(be16(b, i)) << 16 | be16(b, i + 2);
}

bool fail(std::string* why, const char* text) {
    if (why) *why = text;
    return false;
}

bool side_ok(unsigned long w, unsigned long h) {
    return w >= 1 && h >= 1 && w <= static_cast<unsigned long>(kMaxPictureSide) &&
           h <= static_cast<unsigned long>(kMaxPictureSide);
}

bool png_ok(std::string_view b, std::string* why) {
    static constexpr std::string_view kSignature("\x89PNG\r\n\x1a\n", 8);
    // 8 signature bytes plus a 25-byte header chunk (length 4, type 4, data 13, check sum 4); the
    // fixed offsets below all lie within these 33 bytes.
    if (b.size() < 8 + 25 || b.substr(0, 8) != kSignature) return fail(why, "not a PNG");
    if (be32(b, 8) != 13 || b.substr(12, 4) != "IHDR") return fail(why, "PNG without its header");
    // The header chunk's check sum covers its type and data.
    const auto* data = reinterpret_cast<const std::uint8_t*>(b.data()) + 12;
    if (eng::crc32(data, 17) != be32(b, 29)) return fail(why, "damaged PNG header");
    if (!side_ok(be32(b, 16), be32(b, 20))) return fail(why, "picture too large");
    return true;
}

bool jpeg_ok(std::string_view b, std::string* why) {
    std::size_t at = 2;
    while (at + 4 <= b.size()) {
        if (byte_at(b, at) != 0xFF) return fail(why, "damaged JPEG");
        const unsigned marker = byte_at(b, at + 1);
        // Extra 0xFF bytes may pad the space before a marker, so move one byte and look again.
        if (marker == 0xFF) {
            ++at;
            continue;
        }
        const unsigned length = be16(b, at + 2);
        if (length < 2) return fail(why, "damaged JPEG");
        // Start-of-frame markers carry the size: height, then width.
        const bool frame = marker >= 0xC0 && marker <= 0xCF && marker != 0xC4 && marker != 0xC8 && marker != 0xCC;
        if (frame) {
            if (at + 9 > b.size()) return fail(why, "damaged JPEG");
            if (!side_ok(be16(b, at + 7), be16(b, at + 5))) return fail(why, "picture too large");
            return true;
        }
        // The length counts its own two bytes but not the marker's two: a segment at 2 with length
        // 16 leads to 20.
        at += 2 + length;
    }
    return fail(why, "JPEG without its size");
}

}  // namespace

bool picture_acceptable(std::string_view bytes, std::string* why) {
    if (bytes.empty()) return fail(why, "empty picture");
    if (bytes.size() > kMaxPictureBytes) return fail(why, "picture too large");
    if (bytes.size() >= 3 && byte_at(bytes, 0) == 0xFF && byte_at(bytes, 1) == 0xD8 && byte_at(bytes, 2) == 0xFF)
        return jpeg_ok(bytes, why);
    return png_ok(bytes, why);
}

bool is_openable_link(std::string_view url) { return veltrix::webview::GViewButton::IsOpenableLink(url); }

void show_server_text(eng::Text* label, std::string text) {
    if (!label) return;
    label->set_rich_size_within_rect(true);
    if (eng::Object* panel = label->object().parent(); panel && !panel->get<eng::RectMask>()) panel->add<eng::RectMask>();
    label->set_text(std::move(text));
}

void play_button_sound(eng::Engine& engine) {
    if (auto* audio = frame::AudioManager::Instance(engine)) audio->PlaySE("Btn");
}

}  // namespace shell
