#pragma once
// The artwork on the stage wall: one of the game's artworks, or one of two
// stage views that stand in for it in the first two episodes.
#include "story/artwork_base.hpp"

namespace story {

class Bijyutu_Gloop_Tark : public Artwork_Base {
public:
    static constexpr int kOpen = -2;     // before the first artwork is owned
    static constexpr int kOpenEnd = -1;  // the first artwork just restored

    eng::Ref<eng::Object> _bijyutu_open;
    eng::Ref<eng::Object> _bijyutu_open_end;

    // Hides every view, then shows `nam`'s. A number the stage holds no
    // object for shows nothing (logged).
    void Syoki_Set(int nam);
};

}  // namespace story
