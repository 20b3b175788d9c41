#pragma once
// The artwork display's base, shared with the museum room: the display
// objects by artwork number and the wall panel, which sits higher for the
// tall pieces.
#include "museum/bijyutu_moto.hpp"

namespace story {

using Artwork_Base = museum::Bijyutu_Moto;

}  // namespace story
