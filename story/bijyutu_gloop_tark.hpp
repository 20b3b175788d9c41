#pragma once
// The artwork on the stage wall: one of the game's artworks, or one of two
// stage views that stand in for it in the first two episodes.
#include <vector>

#include "story/artwork_base.hpp"

namespace story {

class Bijyutu_Gloop_Tark : public Artwork_Base {
public:
    static constexpr int kOpen = -2;     // before the first artwork is owned
    static constexpr int kOpenEnd = -1;  // the first artwork just restored

    eng::Ref<eng::Object> _bijyutu_open;
    eng::Ref<eng::Object> _bijyutu_open_end;
    // Inside each `_obj`, by artwork number: the piece as bought (the
    // restoration round's base and spot damage) and the piece restored.
    std::vector<eng::Ref<eng::Object>> _damaged;
    std::vector<eng::Ref<eng::Object>> _clean;

    // Hides every view, then shows `nam`'s: an artwork the player has not
    // restored yet (the record's `My_Lv` below `nam`) as bought, otherwise
    // restored. A number the stage holds no object for shows nothing (logged).
    void Syoki_Set(int nam);
};

}  // namespace story
