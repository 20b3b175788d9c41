#pragma once
// The artwork display's base, shared with the museum room: the display
// objects by artwork number and the wall panel, which sits higher for the
// tall pieces. The museum folder owns it; until its header is in the tree
// the stage carries the same small base itself.
#if __has_include("museum/bijyutu_moto.hpp")
#include "museum/bijyutu_moto.hpp"
namespace story {
using Artwork_Base = museum::Bijyutu_Moto;
}
#else
#include <vector>

#include "engine/core/object.hpp"
#include "engine/core/ref.hpp"

namespace story {

class Artwork_Base : public eng::Component {
public:
    static constexpr float kKabeTall = 8;
    static constexpr float kKabeNormal = 6;
    std::vector<eng::Ref<eng::Object>> _obj;
    eng::Ref<eng::Object> _kabe_obj;

    static bool is_tall(int nam) {
        return nam == 1 || nam == 4 || nam == 8 || nam == 11 || nam == 13 || nam == 19;
    }
    void Haikei_Set(int nam) {
        if (_kabe_obj) _kabe_obj->set_local_position({0, is_tall(nam) ? kKabeTall : kKabeNormal, 0});
    }
};

}  // namespace story
#endif
