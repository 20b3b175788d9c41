/*
 * Fills an object's text from the language table at start, so the table has to be loaded before
 * then.
 */
#include "frame/localized_text.hpp"

#include "engine/core/graphic.hpp"
#include "frame/localization_manager.hpp"

namespace frame {

void LocalizedText::on_start() {
    if (auto* text = object().get<eng::TextGraphic>()) text->set_text(GetLocalizedValue(key));
}

void Test_Language_Chk::on_start() {
    if (auto* text = object().get<eng::TextGraphic>()) text->set_text(GetLocalizedValue("TweetTitle"));
}

}  // namespace frame
