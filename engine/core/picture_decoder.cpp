#include "engine/core/picture_decoder.hpp"

#include "engine/core/engine.hpp"

namespace eng {

bool picture_decodes(const Engine& engine, std::span<const std::uint8_t> bytes) {
    const PictureDecoder* decoder = engine.picture_decoder();
    return !decoder || decoder->decode_size(bytes).has_value();
}

}  // namespace eng
