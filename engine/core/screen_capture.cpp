/*
 * Tells JPEG names by their lower-cased extension: "A.JPG" counts, "a.png" does not.
 */
#include "engine/core/screen_capture.hpp"

#include "engine/util/codec.hpp"

namespace eng {

bool is_jpeg_name(const std::filesystem::path& file) {
    const std::string ext = to_lower_ascii(file.extension().string());
    return ext == ".jpg" || ext == ".jpeg";
}

}  // namespace eng
