#pragma once
// Bijyutu_Moto: the artwork display's base, shared by the museum room and the
// story stage. It knows the display objects (one per artwork, by number) and
// the wall panel behind them, which sits higher for the tall pieces.
#include <vector>

#include "engine/core/object.hpp"
#include "engine/core/ref.hpp"

namespace museum {

class Bijyutu_Moto : public eng::Component {
public:
    // Wall panel heights (local y): tall pieces need the higher wall.
    static constexpr float kKabeTall = 8;
    static constexpr float kKabeNormal = 6;

    // One display object per artwork, indexed by artwork number (0 to 19).
    std::vector<eng::Ref<eng::Object>> _obj;
    eng::Ref<eng::Object> _kabe_obj;

    // Places the wall panel for artwork `nam`; any other number (negative
    // ones too) takes the normal height.
    void Haikei_Set(int nam);
    static bool is_tall(int nam);
};

}  // namespace museum
