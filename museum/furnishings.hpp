#pragma once
// The room's furnishings: each reads its selection from the record and shows
// the matching picture, on its first frame and again whenever the shop
// changes that selection (Syoki_Set). A selection without a picture leaves
// the renderer empty.
//
// One table drives them all (kinds below); the named classes are what the
// shop and the scene wire by name.
#include <cstdint>
#include <string>

#include "engine/core/math.hpp"
#include "engine/core/object.hpp"
#include "engine/core/ref.hpp"

namespace eng {
class Light2D;
class SpriteRenderer;
}  // namespace eng

namespace frame {
class SaveData;
}

namespace museum {

// What a furnishing shows: its selection field and its picture prefix.
struct Bihin_Kind {
    std::int32_t frame::SaveData::*selection;
    const char* prefix;
};

// The picture of item `n` of a kind: prefix + n in plain decimal.
std::string bihin_path(const Bihin_Kind& kind, int n);

// A furnishing with a picture and, for the standing ones, its shadow.
class Bihin_Display : public eng::Component {
public:
    eng::Ref<eng::SpriteRenderer> _sprite_Renderer;
    eng::Ref<eng::SpriteRenderer> _kage_Renderer;  // may stay empty

    void Syoki_Set();
    const Bihin_Kind& kind() const { return m_kind; }

protected:
    explicit Bihin_Display(Bihin_Kind kind) : m_kind(kind) {}
    void on_start() override { Syoki_Set(); }

private:
    Bihin_Kind m_kind;
};

class Gaku : public Bihin_Display {
public:
    Gaku();
};
class Poru : public Bihin_Display {
public:
    Poru();
};
class Isu : public Bihin_Display {
public:
    Isu();
};
class Ueki_L : public Bihin_Display {
public:
    Ueki_L();
};
class Ueki_R : public Bihin_Display {
public:
    Ueki_R();
};
class Kabe : public Bihin_Display {
public:
    Kabe();
};
class Yuka : public Bihin_Display {
public:
    Yuka();
};

// The two lamps and the coloured light they cast.
class Light : public eng::Component {
public:
    eng::Ref<eng::Light2D> _light;
    eng::Ref<eng::SpriteRenderer> _light_L;
    eng::Ref<eng::SpriteRenderer> _light_R;

    void Syoki_Set();
    // The light's colour for a lamp, or nothing (colour kept) for an unknown one.
    static bool colour_of(int n, eng::Color& out);

protected:
    void on_start() override { Syoki_Set(); }
};

}  // namespace museum
