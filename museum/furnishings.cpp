/*
 * Turns the selections in the record into pictures. The classes built on Bihin_Display only supply
 * a selection field and a path prefix; its Syoki_Set reads the field through a member pointer,
 * builds the path and sets the renderers. Light works apart from them, since it has two lamps and
 * a light colour to set.
 */
#include "museum/furnishings.hpp"

#include <array>

#include "engine/ui/light2d.hpp"
#include "engine/ui/sprite_renderer.hpp"
#include "frame/save_data.hpp"

namespace museum {

namespace {

using frame::SaveData;

void show(eng::SpriteRenderer* renderer, const eng::PictureRef& picture) {
    if (renderer) renderer->set_picture(picture);
}

}  // namespace

std::string bihin_path(const Bihin_Kind& kind, int n) { return kind.prefix + std::to_string(n); }

// Picture and shadow share one image. Selection 3 with the prefix "Bihin/Isu/Isu_" gives
// "Bihin/Isu/Isu_3".
void Bihin_Display::Syoki_Set() {
    const int n = SaveData::Instance().*m_kind.selection;
    const eng::PictureRef picture = engine().resources().picture(bihin_path(m_kind, n));
    show(_sprite_Renderer.get(), picture);
    show(_kage_Renderer.get(), picture);
}

Gaku::Gaku() : Bihin_Display({&SaveData::Gakubuti_Serect, "Bihin/Gaku/Gaku_"}) {}
Poru::Poru() : Bihin_Display({&SaveData::Porl_Serect, "Bihin/Poru/Poru_"}) {}
Isu::Isu() : Bihin_Display({&SaveData::Isu_Serect, "Bihin/Isu/Isu_"}) {}
// Both Ueki classes draw on the same pictures but keep separate selections.
Ueki_L::Ueki_L() : Bihin_Display({&SaveData::Ueki_Serect_L, "Bihin/Ueki/Ueki_"}) {}
Ueki_R::Ueki_R() : Bihin_Display({&SaveData::Ueki_Serect_R, "Bihin/Ueki/Ueki_"}) {}
Kabe::Kabe() : Bihin_Display({&SaveData::Kabe_Serect, "Bihin/Kabe/Kabe_"}) {}
Yuka::Yuka() : Bihin_Display({&SaveData::Yuka_Serect, "Bihin/Yuka/Yuka_"}) {}

bool Light::colour_of(int n, eng::Color& out) {
    static constexpr std::array<std::array<int, 3>, 6> kColours{{
        {63, 63, 63}, {150, 0, 0}, {0, 101, 149}, {10, 149, 0}, {5, 0, 149}, {82, 76, 0},
    }};
    // Outside 0 to 5 out is left untouched, so callers must test the result before using it.
    if (n < 0 || n >= static_cast<int>(kColours.size())) return false;
    const auto& c = kColours[static_cast<std::size_t>(n)];
    out = eng::Color::bytes(c[0], c[1], c[2]);
    return true;
}

void Light::Syoki_Set() {
    const int n = SaveData::Instance().Light_Serect;
    eng::Color colour;
    if (eng::Light2D* light = _light.get(); light && colour_of(n, colour)) light->color = colour;
    const eng::PictureRef picture = engine().resources().picture("Bihin/Light/Denki_" + std::to_string(n));
    show(_light_L.get(), picture);
    show(_light_R.get(), picture);
}

}  // namespace museum
