#pragma once
// Resources by path under the assets folder, without extension
// ("Language_Text/localizedText_en", "Audio/SE/Btn", "Bijyutuhin/Bijyutu_3").
// Templates are object builders registered under a path by scene code. A
// missing resource is logged ("Resource not found: <path>") and yields nothing.
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/util/json.hpp"

namespace eng {

class Engine;
class Object;

// A picture file; the drawing backend loads its pixels on first use.
struct Picture {
    std::string path;             // resource path
    std::filesystem::path file;   // .svg or .png on disk
    float width = 0, height = 0;  // natural size in pixels
};
using PictureRef = std::shared_ptr<const Picture>;

// A sound file; the sound backend decodes it on first use.
struct Clip {
    std::string name;  // file name without extension ("Btn")
    std::string path;  // resource path ("Audio/SE/Btn")
    std::filesystem::path file;
    float length = 0;  // seconds (from the WAV header; 0 if unknown)
};
using ClipRef = std::shared_ptr<const Clip>;

using TemplateBuilder = std::function<void(Engine&, Object& root)>;

class Resources {
public:
    explicit Resources(std::filesystem::path assets_dir);
    const std::filesystem::path& root() const { return m_root; }

    // Text files: tries .json, .txt, .csv, .html, .bytes and no extension.
    std::optional<std::string> text(std::string_view path) const;
    std::optional<Json> json(std::string_view path) const;
    // Pictures: .svg or .png. Cached.
    PictureRef picture(std::string_view path) const;
    // Sounds: .wav or .ogg. Cached.
    ClipRef clip(std::string_view path) const;
    // Every clip directly in a folder, sorted by name.
    std::vector<ClipRef> clips_in(std::string_view folder) const;
    bool exists(std::string_view path) const;
    // Quiet variants for optional resources (no log line).
    PictureRef try_picture(std::string_view path) const;

    void register_template(std::string path, TemplateBuilder builder);
    bool has_template(std::string_view path) const;
    // Builds the template as a new object under `parent` (a root if null),
    // named after the last segment of the path. Null (logged) if unknown.
    Object* instantiate(Engine& engine, std::string_view path, Object* parent = nullptr) const;

private:
    std::optional<std::filesystem::path> resolve(std::string_view path,
                                                 std::initializer_list<const char*> extensions) const;
    std::filesystem::path m_root;
    std::map<std::string, TemplateBuilder, std::less<>> m_templates;
    mutable std::map<std::string, PictureRef, std::less<>> m_pictures;
    mutable std::map<std::string, ClipRef, std::less<>> m_clips;
};

// Length in seconds of a PCM WAV file, 0 if it is not one.
float wav_length_seconds(const std::filesystem::path& file);

}  // namespace eng
