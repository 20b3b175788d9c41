/*
 * Looks up the title picture for the saved language at start and hands it to the object's sprite
 * renderer; a UI image gets it only when there is no sprite renderer, and an object with neither
 * is left alone.
 */
#include "frame/localized_image.hpp"

#include <string>

#include "engine/core/engine.hpp"
#include "engine/ui/image.hpp"
#include "engine/ui/sprite_renderer.hpp"
#include "engine/util/log.hpp"
#include "frame/localization_manager.hpp"
#include "frame/save_data.hpp"

namespace frame {

void LocalizedImage::on_start() {
    const int language = SaveData::Instance().My_Language;
    eng::log_debug("タイトル画像の言語コード: " + std::to_string(language));
    eng::PictureRef picture = engine().resources().picture(title_image_path(language));
    if (auto* sprite = object().get<eng::SpriteRenderer>())
        sprite->set_picture(picture);
    else if (auto* image = object().get<eng::Image>())
        image->set_picture(picture);
}

}  // namespace frame
