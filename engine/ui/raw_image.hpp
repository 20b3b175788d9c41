#pragma once
// A UI picture from bytes downloaded at run time (a PNG or JPEG of a news
// banner, a cross-promotion icon). The bytes are kept as given; the drawing
// backend decodes them. So that the backend loads them like any picture, the
// bytes are also written once to the data folder's picture cache
// ("cache/pictures/<md5>.<png|jpg>") and drawn as a Picture of that file.
// Bytes that do not decode are refused. The cache keeps at most kCacheBytes:
// writing a new file removes the least recently used ones no shown picture
// still draws from.
#include <cstdint>
#include <vector>

#include "engine/core/graphic.hpp"
#include "engine/core/resources.hpp"
#include "engine/ui/raycast_target.hpp"
#include "engine/util/codec.hpp"

namespace eng {

class RawImage : public Graphic, public RaycastTarget {
public:
    static constexpr std::uint32_t kKindBits = kind_bit::kRawImage | Graphic::kKindBits;
    static constexpr std::uintmax_t kCacheBytes = 16u * 1024u * 1024u;

    // width/height: the picture's pixel size as the sender reported it (0: read
    // from a PNG header). False when the bytes do not decode or cannot be kept.
    bool set_texture(Bytes bytes, int width = 0, int height = 0);
    void clear_texture();
    bool has_texture() const { return m_picture != nullptr; }
    const Bytes& bytes() const { return m_bytes; }
    int width() const { return m_width; }
    int height() const { return m_height; }
    // The cached file as a picture (null without a texture).
    const PictureRef& picture() const { return m_picture; }

private:
    Bytes m_bytes;
    int m_width = 0, m_height = 0;
    PictureRef m_picture;
};

}  // namespace eng
