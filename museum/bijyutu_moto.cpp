/*
 * Sets the wall panel's height from a fixed list of tall artworks: number 4 is listed and gives y
 * 8, number 5 is not and gives y 6.
 */
#include "museum/bijyutu_moto.hpp"

#include <algorithm>
#include <array>

namespace museum {

bool Bijyutu_Moto::is_tall(int nam) {
    static constexpr std::array<int, 6> kTall{1, 4, 8, 11, 13, 19};
    return std::find(kTall.begin(), kTall.end(), nam) != kTall.end();
}

void Bijyutu_Moto::Haikei_Set(int nam) {
    if (eng::Object* kabe = _kabe_obj.get()) kabe->set_local_position({0, is_tall(nam) ? kKabeTall : kKabeNormal, 0});
}

}  // namespace museum
