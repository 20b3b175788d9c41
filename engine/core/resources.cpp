/*
 * Finds files in the assets folder by path, trying a list of extensions, and turns them into text,
 * JSON, pictures or clips. Pictures and clips are described from their file headers and cached
 * under the requested path, so later calls share one object; text is read from disk at each call.
 * A separate table holds template builders, which instantiate runs inside a world build. A path
 * that finds nothing gives null or an empty result, with a warning except from try_picture and the
 * plain queries.
 */
#include "engine/core/resources.hpp"

#include <algorithm>
#include <cstring>
#include <fstream>
#include <regex>

#include "engine/core/engine.hpp"
#include "engine/util/codec.hpp"
#include "engine/util/log.hpp"

namespace eng {

namespace fs = std::filesystem;

Resources::Resources(fs::path assets_dir) : m_root(std::move(assets_dir)) {}

namespace {
// Resource paths never leave the assets folder: no parent steps, nothing
// absolute (which `root / path` would take as it is).
bool leaves_assets(std::string_view path) {
    // Two dots are refused anywhere, even inside a file name such as "a..b". An empty path passes.
    return path.find("..") != std::string_view::npos || (!path.empty() && path.front() == '/');
}
}  // namespace

std::optional<fs::path> Resources::resolve(std::string_view path, std::initializer_list<const char*> extensions) const {
    if (leaves_assets(path)) return std::nullopt;
    // The order is the precedence: with .svg before .png, a picture present as both resolves to
    // the .svg. An empty extension lets a path carry its own.
    for (const char* ext : extensions) {
        fs::path p = m_root / (std::string(path) + ext);
        // With an error code the check does not throw on a file system error; the candidate just
        // counts as absent.
        std::error_code ec;
        if (fs::is_regular_file(p, ec)) return p;
    }
    return std::nullopt;
}

namespace {
std::optional<std::string> read_all(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    if (!in) return std::nullopt;
    // An empty file gives an empty string, not nullopt. The extra parentheses keep this from being
    // parsed as a function declaration.
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

// Natural size of an SVG from its width/height (or viewBox) attributes.
void svg_size(const std::string& text, float& w, float& h) {
    std::smatch m;
    // Static, so the patterns are compiled once. The whitespace before the name keeps
    // "stroke-width" from matching, and a unit is dropped: "24px" reads as 24.
    static const std::regex width_re(R"(<svg[^>]*\swidth=\"([0-9.]+))");
    static const std::regex height_re(R"(<svg[^>]*\sheight=\"([0-9.]+))");
    static const std::regex box_re(R"(viewBox=\"[-0-9.]+[ ,]+[-0-9.]+[ ,]+([0-9.]+)[ ,]+([0-9.]+))");
    if (std::regex_search(text, m, width_re)) w = parse_float(m[1].str()).value_or(0);
    if (std::regex_search(text, m, height_re)) h = parse_float(m[1].str()).value_or(0);
    // One missing or zero side is enough to take both from the viewBox, so the proportions hold:
    // "0 0 64 32" gives 64 by 32.
    if ((w == 0 || h == 0) && std::regex_search(text, m, box_re)) {
        w = parse_float(m[1].str()).value_or(0);
        h = parse_float(m[2].str()).value_or(0);
    }
}

void png_size(const std::string& bytes, float& w, float& h) {
    // The 8 byte signature and the length and type of the first chunk come before the width at 16
    // and the height at 20, which ends at byte 24. Other data leaves w and h untouched.
    if (bytes.size() < 24 || bytes.compare(1, 3, "PNG") != 0) return;
    // PNG numbers are big-endian: 0, 0, 1, 0 is 256. Going through unsigned char keeps bytes above
    // 127 from turning negative.
    auto be32 = [&](std::size_t at) {
        return (static_cast<std::uint32_t>(static_cast<unsigned char>(bytes[at])) << 24) |
               (static_cast<std::uint32_t>(static_cast<unsigned char>(bytes[at + 1])) << 16) |
               (static_cast<std::uint32_t>(static_cast<unsigned char>(bytes[at + 2])) << 8) |
               static_cast<std::uint32_t>(static_cast<unsigned char>(bytes[at + 3]));
    };
    w = static_cast<float>(be32(16));
    h = static_cast<float>(be32(20));
}
}  // namespace

std::optional<std::string> Resources::text(std::string_view path) const {
    auto p = resolve(path, {".json", ".txt", ".csv", ".html", ".bytes", ""});
    if (!p) {
        log_warning("Resource not found: " + std::string(path));
        return std::nullopt;
    }
    return read_all(*p);
}

std::optional<Json> Resources::json(std::string_view path) const {
    auto t = text(path);
    // The miss was already logged by text.
    if (!t) return std::nullopt;
    std::string error;
    auto j = parse_json(*t, &error);
    if (!j) log_warning("Resource " + std::string(path) + " is not valid JSON: " + error);
    return j;
}

PictureRef Resources::try_picture(std::string_view path) const {
    // Keyed by the path as requested. Misses are not cached, so a file that appears later is still
    // found.
    if (auto it = m_pictures.find(path); it != m_pictures.end()) return it->second;
    auto p = resolve(path, {".svg", ".png"});
    if (!p) return nullptr;
    auto pic = std::make_shared<Picture>();
    pic->path = std::string(path);
    pic->file = *p;
    // A file that cannot be read still yields a picture and is cached, with the size left at its
    // defaults.
    if (auto data = read_all(*p)) {
        if (p->extension() == ".svg")
            svg_size(*data, pic->width, pic->height);
        else
            png_size(*data, pic->width, pic->height);
    }
    m_pictures.emplace(std::string(path), pic);
    return pic;
}

PictureRef Resources::picture(std::string_view path) const {
    auto pic = try_picture(path);
    if (!pic) log_warning("Resource not found: " + std::string(path));
    return pic;
}

// Divides the size of the sample data by the byte rate, without reading the samples: 176400 bytes
// at 88200 per second last 2 seconds. Returns 0 when the headers do not give both.
float wav_length_seconds(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    char header[12];
    if (!in.read(header, 12) || std::memcmp(header, "RIFF", 4) != 0 || std::memcmp(header + 8, "WAVE", 4) != 0)
        return 0;
    std::uint32_t byte_rate = 0;
    char chunk[8];
    while (in.read(chunk, 8)) {
        std::uint32_t size = static_cast<unsigned char>(chunk[4]) | (static_cast<unsigned char>(chunk[5]) << 8) |
                             (static_cast<unsigned char>(chunk[6]) << 16) |
                             (static_cast<std::uint32_t>(static_cast<unsigned char>(chunk[7])) << 24);
        if (std::memcmp(chunk, "fmt ", 4) == 0) {
            // The byte rate sits at offset 8, after format, channels and sample rate, so at least
            // 12 bytes are needed.
            std::string fmt(size, '\0');
            if (!in.read(fmt.data(), size) || size < 12) return 0;
            byte_rate = static_cast<unsigned char>(fmt[8]) | (static_cast<unsigned char>(fmt[9]) << 8) |
                        (static_cast<unsigned char>(fmt[10]) << 16) |
                        (static_cast<std::uint32_t>(static_cast<unsigned char>(fmt[11])) << 24);
        } else if (std::memcmp(chunk, "data", 4) == 0) {
            // Relies on the "fmt " chunk coming first; without a rate the length is 0.
            return byte_rate ? static_cast<float>(size) / static_cast<float>(byte_rate) : 0;
        } else {
            // RIFF chunks are padded to an even size: one of 5 bytes takes up 6.
            in.seekg(size + (size & 1), std::ios::cur);
        }
    }
    return 0;
}

ClipRef Resources::clip(std::string_view path) const {
    if (auto it = m_clips.find(path); it != m_clips.end()) return it->second;
    auto p = resolve(path, {".wav", ".ogg"});
    if (!p) {
        log_warning("Resource not found: " + std::string(path));
        return nullptr;
    }
    auto c = std::make_shared<Clip>();
    c->path = std::string(path);
    c->name = p->stem().string();
    c->file = *p;
    // An .ogg clip keeps the default length of Clip.
    if (p->extension() == ".wav") c->length = wav_length_seconds(*p);
    m_clips.emplace(std::string(path), c);
    return c;
}

std::vector<ClipRef> Resources::clips_in(std::string_view folder) const {
    std::vector<ClipRef> out;
    std::error_code ec;
    const fs::path dir = m_root / std::string(folder);
    // The path is checked before the disk is touched; joining it above only builds a name.
    if (leaves_assets(folder) || !fs::is_directory(dir, ec)) {
        log_warning("Resource folder not found: " + std::string(folder));
        return out;
    }
    std::vector<std::string> names;
    for (auto& entry : fs::directory_iterator(dir, ec)) {
        const auto ext = entry.path().extension();
        if (entry.is_regular_file() && (ext == ".wav" || ext == ".ogg")) names.push_back(entry.path().stem().string());
    }
    // Directory order is unspecified, so sorting makes the result repeatable. It also puts equal
    // stems side by side for unique: a.wav and a.ogg become one entry, for which clip prefers the
    // .wav.
    std::sort(names.begin(), names.end());
    names.erase(std::unique(names.begin(), names.end()), names.end());
    for (auto& n : names)
        if (auto c = clip(std::string(folder) + "/" + n)) out.push_back(c);
    return out;
}

// True for templates as well as files, and logs nothing either way.
bool Resources::exists(std::string_view path) const {
    return has_template(path) ||
           resolve(path, {".json", ".txt", ".csv", ".html", ".bytes", ".svg", ".png", ".wav", ".ogg", ""}).has_value();
}

void Resources::register_template(std::string path, TemplateBuilder builder) {
    // Registering a path again replaces its builder.
    m_templates[std::move(path)] = std::move(builder);
}

bool Resources::has_template(std::string_view path) const { return m_templates.find(path) != m_templates.end(); }

Object* Resources::instantiate(Engine& engine, std::string_view path, Object* parent) const {
    auto it = m_templates.find(path);
    if (it == m_templates.end()) {
        log_warning("Resource not found: " + std::string(path));
        return nullptr;
    }
    const auto slash = path.rfind('/');
    // The object is named after the last part: "ui/panels/Shop" creates "Shop".
    std::string name(slash == std::string_view::npos ? path : path.substr(slash + 1));
    // Opened before the root is created, so that attach holds back the hooks of components the
    // builder adds until the whole tree stands.
    engine.world().begin_build();
    Object* root = engine.world().create(name, parent);
    // A copy, so the running builder survives if it registers its own path anew.
    auto builder = it->second;
    builder(engine, *root);
    engine.world().end_build();
    return root;
}

}  // namespace eng
