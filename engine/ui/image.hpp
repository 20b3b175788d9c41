#pragma once
// A UI picture filling its rect (or a plain colour when it has no picture).
// Sliced: nine-slice borders in picture pixels (left, bottom, right, top),
// drawn at one canvas unit per picture pixel. Filled: only `fill_amount` of
// the rect shows, cut from the fill origin (the picture is not squeezed).
#include "engine/core/graphic.hpp"
#include "engine/core/resources.hpp"
#include "engine/ui/raycast_target.hpp"

namespace eng {

class Image : public Graphic, public RaycastTarget {
public:
    static constexpr std::uint32_t kKindBits = kind_bit::kImage | Graphic::kKindBits;
    enum class Type { Simple, Sliced, Filled };
    enum class FillMethod { Horizontal, Vertical };

    const PictureRef& picture() const { return m_picture; }
    void set_picture(PictureRef picture) { m_picture = std::move(picture); }
    // Loads by resource path ("UI/Btn_Base"); an empty path clears it.
    void set_picture(std::string_view resource_path);

    Type type() const { return m_type; }
    void set_type(Type t) { m_type = t; }
    const float* borders() const { return m_borders; }
    // Also makes the image Sliced.
    void set_borders(float left, float bottom, float right, float top);

    bool preserve_aspect() const { return m_preserve_aspect; }
    void set_preserve_aspect(bool on) { m_preserve_aspect = on; }

    float fill_amount() const { return m_fill_amount; }
    void set_fill_amount(float amount) { m_fill_amount = clamp01(amount); }
    FillMethod fill_method() const { return m_fill_method; }
    // Origin: false fills from the left / bottom, true from the right / top.
    void set_fill(FillMethod method, bool from_end = false) { m_fill_method = method, m_fill_from_end = from_end; }
    bool fill_from_end() const { return m_fill_from_end; }

    // The picture's natural size in canvas units (0 without a picture).
    Vec2 native_size() const;
    // Sizes the object's RectTransform to the picture.
    void set_native_size();

private:
    PictureRef m_picture;
    Type m_type = Type::Simple;
    float m_borders[4] = {0, 0, 0, 0};
    bool m_preserve_aspect = false;
    float m_fill_amount = 1;
    FillMethod m_fill_method = FillMethod::Horizontal;
    bool m_fill_from_end = false;
};

}  // namespace eng
