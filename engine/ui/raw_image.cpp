#include "engine/ui/raw_image.hpp"

#include <algorithm>
#include <map>
#include <memory>
#include <system_error>
#include <vector>

#include "engine/core/engine.hpp"
#include "engine/core/picture_decoder.hpp"
#include "engine/util/log.hpp"

namespace eng {

namespace {
bool is_png(const Bytes& b) { return b.size() >= 24 && b[0] == 0x89 && b[1] == 'P' && b[2] == 'N' && b[3] == 'G'; }

int be32(const Bytes& b, std::size_t at) {
    return static_cast<int>((static_cast<unsigned>(b[at]) << 24) | (b[at + 1] << 16) | (b[at + 2] << 8) | b[at + 3]);
}

// Which cached files shown pictures still draw from, so trimming the cache
// never takes a file from under one.
struct PictureCacheUse {
    explicit PictureCacheUse(Engine&) {}
    std::map<std::filesystem::path, std::weak_ptr<const Picture>> shown;

    bool in_use(const std::filesystem::path& file) {
        auto it = shown.find(file);
        if (it == shown.end()) return false;
        if (!it->second.expired()) return true;
        shown.erase(it);
        return false;
    }
};

// Oldest first (a reused file counts as new), until the folder fits its cap.
void trim_picture_cache(const std::filesystem::path& dir, PictureCacheUse& use) {
    struct Entry {
        std::filesystem::path file;
        std::filesystem::file_time_type when;
        std::uintmax_t size;
    };
    std::vector<Entry> entries;
    std::uintmax_t total = 0;
    std::error_code ec;
    for (const auto& e : std::filesystem::directory_iterator(dir, ec)) {
        if (!e.is_regular_file(ec)) continue;
        const auto size = e.file_size(ec);
        if (ec) continue;
        entries.push_back({e.path(), e.last_write_time(ec), size});
        total += size;
    }
    if (total <= RawImage::kCacheBytes) return;
    std::sort(entries.begin(), entries.end(), [](const Entry& a, const Entry& b) { return a.when < b.when; });
    for (const Entry& e : entries) {
        if (total <= RawImage::kCacheBytes) break;
        if (use.in_use(e.file)) continue;
        if (std::filesystem::remove(e.file, ec)) total -= e.size;
    }
}
}  // namespace

bool RawImage::set_texture(Bytes bytes, int width, int height) {
    if (bytes.empty()) {
        clear_texture();
        return false;
    }
    // A good header over a damaged body would draw as an empty box.
    if (!picture_decodes(engine(), bytes)) {
        log_warning("A downloaded picture does not decode; it is not shown");
        clear_texture();
        return false;
    }
    if ((width <= 0 || height <= 0) && is_png(bytes)) width = be32(bytes, 16), height = be32(bytes, 20);
    const std::string hash = md5_hex(std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()));
    const auto dir = engine().storage().path("cache/pictures");
    const auto file = dir / (hash + (is_png(bytes) ? ".png" : ".jpg"));
    std::error_code ec;
    std::filesystem::create_directories(dir, ec);
    // A file cut short (the game killed mid-write) is written again, and in
    // one piece, so a broken copy never stands in for the picture for good.
    const auto size = std::filesystem::file_size(file, ec);
    const bool fresh = ec || size != bytes.size();
    if (fresh) {
        std::string error;
        const std::string_view data(reinterpret_cast<const char*>(bytes.data()), bytes.size());
        if (!engine().storage().atomic_replace(file, data, &error)) {
            log_warning("Could not keep a downloaded picture: " + file.string() + " (" + error + ")");
            return false;
        }
    } else {
        std::filesystem::last_write_time(file, std::filesystem::file_time_type::clock::now(), ec);
    }
    auto pic = std::make_shared<Picture>();
    pic->path = "raw:" + hash;
    pic->file = file;
    pic->width = static_cast<float>(width);
    pic->height = static_cast<float>(height);
    PictureCacheUse& use = engine().service<PictureCacheUse>();
    use.shown[file] = pic;
    m_picture = std::move(pic);
    if (fresh) trim_picture_cache(dir, use);
    m_bytes = std::move(bytes);
    m_width = width, m_height = height;
    return true;
}

void RawImage::clear_texture() {
    m_picture.reset();
    m_bytes.clear();
    m_width = m_height = 0;
}

}  // namespace eng
