#include "engine/ui/frame_builder.hpp"

#include <algorithm>
#include <cmath>

#include "engine/ui/button.hpp"
#include "engine/ui/camera.hpp"
#include "engine/ui/canvas.hpp"
#include "engine/ui/gradient_background.hpp"
#include "engine/ui/image.hpp"
#include "engine/ui/light2d.hpp"
#include "engine/ui/particle_emitter.hpp"
#include "engine/ui/raw_image.hpp"
#include "engine/ui/sprite_clip.hpp"
#include "engine/ui/sprite_renderer.hpp"
#include "engine/ui/text.hpp"
#include "engine/ui/ui_layout.hpp"
#include "engine/ui/ui_system.hpp"
#include "engine/util/codec.hpp"

namespace eng {

namespace {

Color times(Color a, Color b) { return {a.r * b.r, a.g * b.g, a.b * b.b, a.a * b.a}; }

// The frame's items, written over the kept list's old ones in place: a large
// frame passes through its storage once, not to clear it, fill it and sift
// it again. What lies wholly off the screen or outside its clip draws
// nothing and is left out as it comes.
class Out {
public:
    Out(std::vector<DrawItem>& items, Rect shown) : m_items(items), m_shown(shown) {}
    ~Out() { m_items.erase(m_items.begin() + static_cast<std::ptrdiff_t>(m_used), m_items.end()); }
    Out(const Out&) = delete;
    Out& operator=(const Out&) = delete;

    void put(DrawItem&& d) {
        if (!shows(d)) return;
        if (m_used < m_items.size())
            m_items[m_used] = std::move(d);
        else
            m_items.push_back(std::move(d));
        ++m_used;
    }

private:
    bool shows(const DrawItem& d) const {
        const float reach = (std::abs(d.size.x) + std::abs(d.size.y)) / 2;  // any rotation
        const Rect box{d.center.x - reach, d.center.y - reach, reach * 2, reach * 2};
        auto apart = [](const Rect& a, const Rect& b) {
            return a.x > b.x + b.w || b.x > a.x + a.w || a.y > b.y + b.h || b.y > a.y + a.h;
        };
        return !apart(box, m_shown) && !(d.clipped && apart(box, d.clip));
    }
    std::vector<DrawItem>& m_items;
    Rect m_shown;
    std::size_t m_used = 0;
};

// Narrows an item's clip. The first cut sets it and later ones intersect with it, so an item can
// be cut by viewport, mask and fill in turn without one undoing another.
void cut(DrawItem& item, bool clipped, const Rect& clip) {
    if (!clipped) return;
    item.clip = item.clipped ? intersect(item.clip, clip) : clip;
    item.clipped = true;
}

// A rect of an object's local space as a quad on screen.
void place_quad(DrawItem& item, const Affine2& m, const Rect& r) {
    const Vec2 s = m.axis_scale();
    item.center = m.apply(r.center());
    item.size = {r.w * s.x, r.h * s.y};
    item.rotation = m.rotation_degrees();
    // A mirrored axis draws flipped rather than with a negative size.
    if (m.determinant() < 0) item.flip_x = true;
}

// The screen rectangle of the nearest clip at or above `o`, if any.
bool world_clip(const Camera& cam, const Object& o, Rect& out) {
    for (const Object* p = &o; p; p = p->parent()) {
        const auto* clip = p->get<SpriteClip>();
        // A disabled clip is passed over and the search goes on upwards. The first enabled one
        // ends it, so clips further out are not combined with it.
        if (!clip || !clip->is_active_and_enabled()) continue;
        const Vec2 h = clip->size() * 0.5f;
        float x0 = 0, y0 = 0, x1 = 0, y1 = 0;
        const Vec2 corners[4] = {{-h.x, -h.y}, {h.x, -h.y}, {h.x, h.y}, {-h.x, h.y}};
        // Takes the smallest upright rectangle around the four corners on screen, so a rotated
        // clip cuts by its bounding box. The first corner seeds the limits; starting from the
        // zeros would stretch the box to the screen's origin.
        for (int i = 0; i < 4; ++i) {
            const Vec2 s = cam.world_to_screen(p->to_world({corners[i].x, corners[i].y, 0}));
            if (i == 0 || s.x < x0) x0 = s.x;
            if (i == 0 || s.y < y0) y0 = s.y;
            if (i == 0 || s.x > x1) x1 = s.x;
            if (i == 0 || s.y > y1) y1 = s.y;
        }
        out = {x0, y0, x1 - x0, y1 - y0};
        return true;
    }
    return false;
}

void build_world(Engine& engine, Out& out) {
    Camera* cam = Camera::main(engine);
    if (!cam) return;
    const Rect view = cam->pixel_rect();
    auto* ui = engine.find_service<UiSystem>();
    const Color grade = ui ? ui->color_filter() : Color::white();
    const Color lit = times(Light2D::ambient(engine), grade);
    World& world = engine.world();

    DrawItem bg;
    bg.kind = DrawItem::Kind::Fill;
    bg.center = view.center();
    bg.size = {view.w, view.h};
    bg.color = times(cam->background(), grade);
    out.put(DrawItem(bg));
    for (GradientBackground* g : world.find_components<GradientBackground>()) {
        if (!g->is_active_and_enabled()) continue;
        DrawItem item = bg;
        item.kind = DrawItem::Kind::Gradient;
        item.color = times(g->top, lit);
        item.color2 = times(g->bottom, lit);
        cut(item, true, view);
        out.put(std::move(item));
    }

    // Sprites and emitters in one sort: order, then sprites before the
    // particles of that order, then farther first, then scene order.
    struct Entry {
        int order, group;
        float z;
        std::size_t index;
        Component* c;
    };
    std::vector<Entry> entries;
    for (SpriteRenderer* s : world.find_components<SpriteRenderer>())
        if (s->is_active_and_enabled() && s->picture())
            entries.push_back({s->sorting_order(), 0, s->object().world_position().z, entries.size(), s});
    for (ParticleEmitter* p : world.find_components<ParticleEmitter>())
        if (p->is_active_and_enabled() && !p->particles().empty())
            entries.push_back({p->sorting_order, 1, p->object().world_position().z, entries.size(), p});
    std::stable_sort(entries.begin(), entries.end(), [](const Entry& a, const Entry& b) {
        if (a.order != b.order) return a.order < b.order;
        if (a.group != b.group) return a.group < b.group;
        if (a.z != b.z) return a.z > b.z;
        return a.index < b.index;
    });
    const float k = cam->pixels_per_world_unit();
    for (const Entry& e : entries) {
        if (auto* s = dynamic_cast<SpriteRenderer*>(e.c)) {
            const Object& o = s->object();
            const Vec3 ws = o.world_scale();
            DrawItem item;
            item.kind = DrawItem::Kind::Picture;
            item.picture = s->picture();
            item.center = cam->world_to_screen(o.world_position());
            item.size = {s->size().x * std::abs(ws.x) * k, s->size().y * std::abs(ws.y) * k};
            item.rotation = o.world_rotation_z();
            item.flip_x = s->flip_x() != (ws.x < 0);
            item.flip_y = s->flip_y() != (ws.y < 0);
            item.color = times(s->color(), lit);
            cut(item, true, view);
            if (Rect clip; world_clip(*cam, o, clip)) cut(item, true, clip);
            out.put(std::move(item));
            continue;
        }
        auto* p = static_cast<ParticleEmitter*>(e.c);
        for (const Particle& part : p->particles()) {
            DrawItem item;
            item.kind = p->picture ? DrawItem::Kind::Picture : DrawItem::Kind::Fill;
            item.picture = p->picture;
            item.center = cam->world_to_screen({part.position.x, part.position.y, 0});
            item.size = {part.size * k, part.size * k};
            item.color = times(lerp(p->start_color, p->end_color, clamp01(part.age / part.lifetime)), lit);
            cut(item, true, view);
            out.put(std::move(item));
        }
    }
}

Color tint_of(const Object& o, const Graphic& g) {
    if (auto* b = o.get<Button>())
        if (b->target_graphic() == &g) return b->current_tint();
    return Color::white();
}

void add_image(Out& out, const UiNode& n, const Image& img) {
    Color color = times(img.color(), tint_of(*n.object, img));
    color.a *= n.group.alpha;
    if (color.a <= 0) return;
    DrawItem item;
    item.color = color;
    item.picture = img.picture();
    item.kind = img.picture() ? DrawItem::Kind::Picture : DrawItem::Kind::Fill;
    Rect r = n.place.rect;
    if (img.picture() && img.preserve_aspect() && img.type() != Image::Type::Sliced && r.w > 0 && r.h > 0) {
        const float pa = img.picture()->width / std::max(1.0f, img.picture()->height);
        if (r.w / r.h > pa) {
            const float w = r.h * pa;
            r = {r.x + (r.w - w) / 2, r.y, w, r.h};
        } else {
            const float h = r.w / pa;
            r = {r.x, r.y + (r.h - h) / 2, r.w, h};
        }
    }
    place_quad(item, n.place.to_screen, r);
    if (img.type() == Image::Type::Sliced && img.picture()) {
        std::copy(img.borders(), img.borders() + 4, item.slice);
        item.slice_scale = n.place.to_screen.axis_scale().x;
    }
    cut(item, n.clipped, n.clip);
    if (img.type() == Image::Type::Filled && img.fill_amount() < 1) {
        if (img.fill_amount() <= 0) return;
        Rect part = r;
        const float f = img.fill_amount();
        if (img.fill_method() == Image::FillMethod::Horizontal) {
            part.w = r.w * f;
            if (img.fill_from_end()) part.x = r.x + r.w - part.w;
        } else {
            part.h = r.h * f;
            if (img.fill_from_end()) part.y = r.y + r.h - part.h;
        }
        cut(item, true, bounds_of(n.place.to_screen, part));
    }
    out.put(std::move(item));
}

void add_raw_image(Out& out, const UiNode& n, const RawImage& img) {
    Color color = img.color();
    color.a *= n.group.alpha;
    if (color.a <= 0) return;
    DrawItem item;
    item.kind = img.picture() ? DrawItem::Kind::Picture : DrawItem::Kind::Fill;
    item.picture = img.picture();
    item.color = color;
    place_quad(item, n.place.to_screen, n.place.rect);
    cut(item, n.clipped, n.clip);
    out.put(std::move(item));
}

void add_text(Out& out, const UiNode& n, const Text& text) {
    if (text.color().a * n.group.alpha <= 0 || text.text().empty()) return;
    const TextLayout& layout = text.cached_layout();
    const Affine2& m = n.place.to_screen;
    const Vec2 scale = m.axis_scale();
    const float turn = m.rotation_degrees();
    const auto& effects = text.char_effects();
    for (const LaidChar& c : layout.chars) {
        if (!c.visible) continue;
        const CharEffect fx = c.index < effects.size() ? effects[c.index] : CharEffect{};
        Color color = fx.tinted ? fx.tint : c.style.color;
        color.a *= fx.alpha * n.group.alpha;
        if (color.a <= 0) continue;
        DrawItem item;
        item.kind = DrawItem::Kind::Glyph;
        item.glyph = code_point_to_utf8(c.cp);
        item.font_size = c.style.size * scale.y;
        item.bold = c.style.bold;
        item.color = color;
        const Vec2 center = c.box.center() + fx.offset;
        item.center = m.apply(center);
        item.size = {c.box.w * scale.x * fx.scale.x, c.box.h * scale.y * fx.scale.y};
        item.rotation = turn + fx.rotation;
        cut(item, n.clipped, n.clip);
        out.put(std::move(item));
    }
}

void build_canvas(const Canvas& canvas, Out& out) {
    walk_canvas(canvas, [&](const UiNode& n) {
        const Object& o = *n.object;
        for (std::size_t i = 0; i < o.component_count(); ++i) {
            Component* c = o.component(i);
            // The walk meets only objects active in the hierarchy.
            if (!c->enabled() || c->is_destroying()) continue;
            // Kind bits, not casts: this runs for every component of every UI object.
            const std::uint32_t kind = c->kind_bits();
            if (kind & kind_bit::kImage) add_image(out, n, *static_cast<Image*>(c));
            else if (kind & kind_bit::kRawImage) add_raw_image(out, n, *static_cast<RawImage*>(c));
            else if (kind & kind_bit::kText) add_text(out, n, *static_cast<Text*>(c));
        }
    });
}

}  // namespace

DrawList build_frame(Engine& engine) {
    DrawList list;
    build_frame_into(engine, list);
    return list;
}

void build_frame_into(Engine& engine, DrawList& list) {
    list.clear_color = Color::black();
    list.filter = Color::white();
    const Vec2 screen = engine.input().screen_size();
    list.width = static_cast<int>(screen.x);
    list.height = static_cast<int>(screen.y);
    Out out(list.items, {0, 0, screen.x, screen.y});
    build_world(engine, out);
    for (Canvas* canvas : canvases_in_order(engine)) build_canvas(*canvas, out);
}

}  // namespace eng
