#include "story/s_tark.hpp"

#include "engine/core/engine.hpp"

namespace story {

void S_Tark::on_create() { _hukidashi_spriteAtlas = kAtlas; }

void S_Tark::on_start() {
    if (_sprite) _sprite->object().set_active(false);
}

void S_Tark::Hukidashi_On(int nam) {
    if (!_sprite) return;
    _sprite->object().set_active(true);
    const std::string name = _hukidashi_spriteAtlas + "/Hukidashi_" + std::to_string(nam);
    // A number the atlas lacks shows no bubble.
    _sprite->set_picture(engine().resources().try_picture(name));
}

void S_Tark::Hukidashi_Off() {
    if (_sprite) _sprite->object().set_active(false);
}

}  // namespace story
