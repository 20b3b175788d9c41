/*
 * Keeps downloaded picture bytes in memory and in a cache file named by their MD5, so equal bytes
 * share one file. set_texture settles the size, makes sure the file is on disk and only then
 * replaces the members together. A failed write therefore leaves the previous picture in place,
 * while empty input clears it.
 */
#include "engine/ui/raw_image.hpp"

#include <system_error>

#include "engine/core/engine.hpp"
#include "engine/util/log.hpp"

namespace eng {

namespace {
bool is_png(const Bytes& b) { return b.size() >= 24 && b[0] == 0x89 && b[1] == 'P' && b[2] == 'N' && b[3] == 'G'; }

// Reads four bytes, highest first: 00 00 01 2C gives 300. It does no bounds check; the 24-byte
// minimum in is_png covers the reads at 16 and 20.
int be32(const Bytes& b, std::size_t at) {
    return static_cast<int>((static_cast<unsigned>(b[at]) << 24) | (b[at + 1] << 16) | (b[at + 2] << 8) | b[at + 3]);
}
}  // namespace

bool RawImage::set_texture(Bytes bytes, int width, int height) {
    if (bytes.empty()) {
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
    // ec now holds the result of file_size, which replaces that of create_directories; a file not
    // yet there arrives here as an error.
    if (ec || size != bytes.size()) {
        std::string error;
        const std::string_view data(reinterpret_cast<const char*>(bytes.data()), bytes.size());
        if (!engine().storage().atomic_replace(file, data, &error)) {
            log_warning("Could not keep a downloaded picture: " + file.string() + " (" + error + ")");
            return false;
        }
    }
    auto pic = std::make_shared<Picture>();
    pic->path = "raw:" + hash;
    pic->file = file;
    pic->width = static_cast<float>(width);
    pic->height = static_cast<float>(height);
    m_picture = std::move(pic);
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
