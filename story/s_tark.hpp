#pragma once
// S_Tark: a sprite speech bubble picked by number from the bubble atlas
// "Sprite/Hukidashi", one bubble per actor numbered as the episodes number
// them: "Hukidashi_0" the director, "_1" the player, "_2" the swindler
// (pictures "Sprite/Hukidashi/Hukidashi_<n>"). The stage speaks through its
// three bubble objects; this one stays spare.
#include <string>
#include <vector>

#include "engine/core/object.hpp"
#include "engine/core/ref.hpp"
#include "engine/core/resources.hpp"
#include "engine/ui/animator.hpp"
#include "engine/ui/sprite_renderer.hpp"

namespace story {

class S_Tark : public eng::Component {
public:
    static constexpr const char* kAtlas = "Sprite/Hukidashi";

    eng::Ref<eng::SpriteRenderer> _sprite;
    std::vector<eng::PictureRef> _sprite_gloop;
    eng::Ref<eng::Animator> _animator;
    std::string _hukidashi_spriteAtlas;

    void Hukidashi_On(int nam);
    void Hukidashi_Off();

protected:
    void on_create() override;
    void on_start() override;
};

}  // namespace story
