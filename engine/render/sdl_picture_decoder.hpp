#pragma once
// Downloaded pictures decoded whole by SDL_image, PNG and JPEG only, before
// the game shows them (engine/core/picture_decoder.hpp).
#include "engine/core/picture_decoder.hpp"

namespace eng {

class SdlPictureDecoder : public PictureDecoder {
public:
    std::optional<std::pair<int, int>> decode_size(std::span<const std::uint8_t> bytes) const override;
};

}  // namespace eng
