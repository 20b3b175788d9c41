#pragma once
// Whether downloaded bytes are a picture that really decodes (a good header
// over a damaged body does not), and its pixel size. The drawing layer
// installs the decoder in the window and in headless runs; a build without
// drawing has none, and callers then go by the picture's header alone.
#include <cstdint>
#include <optional>
#include <span>
#include <utility>

namespace eng {

class Engine;

class PictureDecoder {
public:
    virtual ~PictureDecoder() = default;
    // Width and height of a PNG or JPEG that decodes whole; nothing otherwise.
    virtual std::optional<std::pair<int, int>> decode_size(std::span<const std::uint8_t> bytes) const = 0;
};

// False only when a decoder is installed and the bytes do not decode.
bool picture_decodes(const Engine& engine, std::span<const std::uint8_t> bytes);

}  // namespace eng
