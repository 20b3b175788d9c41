#pragma once
// A two-colour vertical gradient over the main camera's whole view, drawn
// behind every sprite (the sky). Colours are top and bottom.
#include "engine/core/object.hpp"
#include "engine/ui/indexed_kind.hpp"

namespace eng {

class GradientBackground : public Component {
public:
    static constexpr int kIndexedKind = indexed_kind::kGradientBackground;
    Color top = Color::rgb(0x2398FF);
    Color bottom = Color::rgb(0x90FDF0);
};

}  // namespace eng
