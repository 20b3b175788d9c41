#include "frame/screen_kit.hpp"

#include "engine/core/object.hpp"
#include "engine/core/world.hpp"
#include "engine/ui/button.hpp"
#include "engine/ui/camera.hpp"
#include "engine/ui/image.hpp"
#include "engine/ui/rect_transform.hpp"
#include "engine/ui/scroll_rect.hpp"
#include "engine/ui/scrollbar.hpp"
#include "engine/ui/slider.hpp"
#include "engine/ui/text.hpp"
#include "frame/screen_fit.hpp"

namespace frame::kit {

namespace {
// Width of a vertical bar or height of a horizontal one, in canvas units.
constexpr float kBarThickness = 12;
}

eng::Object* node(eng::Object& parent, std::string name, eng::Vec2 size, eng::Vec2 pos) {
    eng::Object* o = parent.create_child(std::move(name));
    auto* rect = o->add<eng::RectTransform>();
    rect->set_size(size);
    rect->set_anchored_position(pos);
    return o;
}

eng::Image* image(eng::Object& parent, std::string name, std::string_view picture, eng::Vec2 size, eng::Vec2 pos,
                  Borders borders) {
    auto* img = node(parent, std::move(name), size, pos)->add<eng::Image>();
    img->set_picture(picture);
    // With the default borders the sum is 0 and the call is skipped, so the picture is drawn
    // whole.
    if (borders.left + borders.bottom + borders.right + borders.top > 0)
        img->set_borders(borders.left, borders.bottom, borders.right, borders.top);
    img->set_raycast_target(false);
    return img;
}

eng::Image* fill(eng::Object& parent, std::string name, eng::Color color, eng::Vec2 size, eng::Vec2 pos) {
    auto* img = node(parent, std::move(name), size, pos)->add<eng::Image>();
    img->set_color(color);
    img->set_raycast_target(false);
    return img;
}

eng::Image* panel(eng::Object& parent, std::string name, eng::Vec2 size, eng::Vec2 pos, eng::Color tint) {
    eng::Image* img = image(parent, std::move(name), "UI/Panel", size, pos, kPanelBorders);
    img->set_color(tint);
    // image() has just turned touches off, so this must come after it.
    img->set_raycast_target(true);
    return img;
}

eng::Text* label(eng::Object& parent, std::string name, std::string text, eng::Vec2 size, eng::Vec2 pos,
                 const LabelStyle& style) {
    auto* t = node(parent, std::move(name), size, pos)->add<eng::Text>();
    t->set_text(std::move(text));
    t->set_font_size(style.size);
    t->set_color(style.color);
    t->set_alignment(style.align);
    t->set_bold(style.bold);
    t->set_wrap(style.wrap);
    // The style's size is the upper limit of the fit: the default button label ranges from 18 to
    // 34.
    if (style.best_fit) t->set_best_fit(true, style.min_size, style.size);
    t->set_raycast_target(false);
    return t;
}

eng::Button* button(eng::Object& parent, std::string name, std::string text, eng::Vec2 size, eng::Vec2 pos,
                    std::function<void()> on_click, const ButtonStyle& style) {
    // The face and the button share one object, so the given name, size and position are those of
    // the button itself.
    eng::Image* face = image(parent, std::move(name), style.picture, size, pos, style.borders);
    face->set_color(style.tint);
    face->set_raycast_target(true);
    eng::Object& o = face->object();
    auto* b = o.add<eng::Button>();
    b->set_target_graphic(face);
    if (on_click) b->set_on_click(std::move(on_click));
    // An empty text makes no "Text" child, so code that looks the child up must allow for its
    // absence.
    if (!text.empty()) {
        // Inset so the label sits inside the rounded border and above the shadow.
        const eng::Vec2 inner{size.x - 24, size.y - 20};
        // A 300 × 100 button gets a 276 × 80 label box. Raised by 3, it leaves 12 units at each
        // side, 13 below and 7 above. A button of 24 × 20 or less leaves no room for the label.
        label(o, "Text", std::move(text), inner, {0, 3}, style.label);
    }
    return b;
}

ScrollList scroll_list(eng::Object& parent, std::string name, eng::Vec2 size, eng::Vec2 pos, bool vertical) {
    ScrollList list;
    list.view = node(parent, std::move(name), size, pos);
    // node() has already added the rect, so it is fetched here and not added again.
    list.viewport = list.view->get<eng::RectTransform>();
    // A clear image, so drags anywhere in the view reach the scroll view.
    list.view->add<eng::Image>()->set_color(eng::Color::clear());
    list.scroll = list.view->add<eng::ScrollRect>();
    list.scroll->vertical = vertical;
    list.scroll->horizontal = !vertical;

    eng::Object* content = list.view->create_child("Content");
    list.content = content->add<eng::RectTransform>();
    if (vertical) {
        // Both anchors lie on the top edge, so the width follows the view and the height comes
        // from the size delta.
        list.content->set_anchors({0, 1}, {1, 1});
        // With the pivot at the top, added height extends downward and the first row stays where
        // it is.
        list.content->set_pivot({0, 1});
    } else {
        // Here the content spans the left edge: its height follows the view, and its width starts
        // at 0 and grows to the right.
        list.content->set_anchors({0, 0}, {0, 1});
        list.content->set_pivot({0, 1});
    }
    list.content->set_size_delta({0, 0});
    list.scroll->set_content(list.content);

    eng::Object* bar_obj = list.view->create_child("Scrollbar");
    auto* brt = bar_obj->add<eng::RectTransform>();
    if (vertical) {
        brt->set_anchors({1, 0}, {1, 1});
        // The pivot on the view's own edge makes the thickness reach inward, so the bar covers the
        // last 12 units of the content, which is as wide as the view.
        brt->set_pivot({1, 0.5f});
        brt->set_size_delta({kBarThickness, 0});
    } else {
        brt->set_anchors({0, 0}, {1, 0});
        brt->set_pivot({0.5f, 0});
        brt->set_size_delta({0, kBarThickness});
    }
    bar_obj->add<eng::Image>()->set_color(palette::Shadow);
    list.bar = bar_obj->add<eng::Scrollbar>();
    // A vertical bar keeps the direction that the scrollbar starts with.
    if (!vertical) list.bar->direction = eng::Scrollbar::Direction::LeftToRight;
    eng::Object* handle = bar_obj->create_child("Handle");
    auto* hrt = handle->add<eng::RectTransform>();
    hrt->stretch();
    auto* grip = handle->add<eng::Image>();
    grip->set_picture(std::string_view("UI/Scrollbar_Handle"));
    grip->set_borders(8, 8, 8, 8);
    list.bar->set_handle(hrt);
    if (vertical)
        list.scroll->set_vertical_scrollbar(list.bar);
    else
        list.scroll->set_horizontal_scrollbar(list.bar);
    return list;
}

// The cells go under the content object, while the viewport is given as the visible area.
// grid_list() calls this after adding the grid, so a Grid constructor can't rely on these fields
// yet.
void wire_grid(Page_Gloop& grid, const ScrollList& list, std::string cell_template) {
    grid._page_Pre_Template = std::move(cell_template);
    grid._page_Put = &list.content->object();
    grid._page_ScrollContent = list.content;
    grid._page_ScrollView = list.viewport;
    grid._page_ScrollView_ScrollRect = list.scroll;
    grid._page_Scrollbar = list.bar;
}

namespace style {

LabelStyle heading(float size) {
    LabelStyle s;
    s.size = size;
    s.color = palette::DeepTeal;
    s.bold = true;
    s.best_fit = true;
    s.min_size = 24;
    return s;
}

LabelStyle body(float size, eng::TextAnchor align) {
    LabelStyle s;
    s.size = size;
    s.align = align;
    s.best_fit = true;
    s.min_size = 16;
    return s;
}

ButtonStyle tinted(eng::Color tint, float label_size) {
    ButtonStyle s;
    s.picture = "UI/Button_White";
    s.tint = tint;
    s.label.size = label_size;
    return s;
}

ButtonStyle secondary() { return tinted(palette::Teal, 28); }

ButtonStyle quiet() {
    ButtonStyle s = tinted(palette::Sand, 26);
    s.label.color = palette::Ink;
    return s;
}

ButtonStyle toggle() {
    ButtonStyle s;
    s.picture = "UI/Switch_Off";
    s.tint = palette::White;
    s.label.size = 26;
    s.label.color = palette::Ink;
    return s;
}

ButtonStyle icon(std::string picture) {
    ButtonStyle s;
    s.picture = std::move(picture);
    s.borders = {};
    s.tint = palette::White;
    return s;
}

}  // namespace style

eng::Object* stretched(eng::Object& parent, std::string name) {
    eng::Object* o = parent.create_child(std::move(name));
    o->add<eng::RectTransform>()->stretch();
    return o;
}

eng::Image* backdrop(eng::Object& parent, std::string name, std::string_view picture) {
    auto* img = stretched(parent, std::move(name))->add<eng::Image>();
    img->set_picture(picture);
    img->set_raycast_target(false);
    return img;
}

void ComesToFront::on_enable() {
    eng::Object* parent = object().parent();
    if (!parent) return;
    // In front of the other layers only: a message window opened over them stays over them.
    const std::size_t self = object().sibling_index();
    std::size_t front = self;
    for (std::size_t i = self + 1; i < parent->child_count(); ++i)
        if (parent->child(i)->get<ComesToFront>()) front = i;
    if (front != self) object().set_sibling_index(front);
}

std::vector<bool> Stack::shown() const {
    std::vector<bool> out;
    for (std::size_t i = 0; i < object().child_count(); ++i) out.push_back(object().child(i)->active_self());
    return out;
}

void Stack::on_late_update(const eng::FrameTime&) {
    // A few children compared once a frame; the layout itself runs only on a change.
    if (shown() != m_laid) layout();
}

void Stack::layout() {
    m_laid = shown();
    const bool vertical = m_axis == Axis::Vertical;
    auto length = [&](const eng::RectTransform& r) { return vertical ? r.size().y : r.size().x; };
    std::vector<eng::RectTransform*> rows;
    float total = 0;
    for (std::size_t i = 0; i < object().child_count(); ++i) {
        eng::Object* child = object().child(i);
        auto* r = child->get<eng::RectTransform>();
        if (!r || !child->active_self()) continue;
        total += length(*r) + (rows.empty() ? 0 : m_gap);
        rows.push_back(r);
    }
    if (m_fit)
        if (auto* own = object().get<eng::RectTransform>()) {
            const eng::Vec2 size = own->size();
            const float fitted = total + 2 * m_padding;
            own->set_size(vertical ? eng::Vec2{size.x, fitted} : eng::Vec2{fitted, size.y});
        }
    // From the top (or the left) edge of the content, centred in the object.
    float at = total / 2;
    for (eng::RectTransform* r : rows) {
        const float half = length(*r) / 2;
        const eng::Vec2 p = r->anchored_position();
        if (vertical)
            r->set_anchored_position({p.x, at - half});
        else
            r->set_anchored_position({-at + half, p.y});
        at -= 2 * half + m_gap;
    }
}

eng::Object* shade(eng::Object& parent, std::string name) {
    eng::Object* layer = stretched(parent, std::move(name));
    auto* img = layer->add<eng::Image>();
    img->set_color(palette::Backdrop);
    img->set_raycast_target(true);
    layer->add<ComesToFront>();
    return layer;
}

Modal modal(eng::Object& parent, std::string name, eng::Vec2 size, eng::Vec2 pos) {
    eng::Object* layer = shade(parent, std::move(name));
    return {layer, &panel(*layer, "Panel", size, pos)->object()};
}

eng::Slider* gauge(eng::Object& parent, std::string name, eng::Vec2 size, eng::Vec2 pos) {
    eng::Image* back = image(parent, std::move(name), "UI/Slider_Back", size, pos, {18, 22, 18, 18});
    eng::Object* fill = back->object().create_child("Fill");
    auto* rect = fill->add<eng::RectTransform>();
    rect->set_anchors({0, 0}, {1, 1});
    rect->set_pivot({0, 0.5f});
    rect->set_size_delta({0, -6});
    auto* img = fill->add<eng::Image>();
    img->set_picture(std::string_view("UI/Slider_Fill"));
    img->set_borders(18, 16, 18, 18);
    img->set_raycast_target(false);
    auto* slider = back->object().add<eng::Slider>();
    slider->interactable = false;
    slider->set_fill_rect(rect);
    slider->set_value(1);
    return slider;
}

eng::Camera* world_camera(eng::World& world, eng::Color background, eng::Object* canvas) {
    eng::Object* cam = world.create("Main Camera");
    cam->set_label("MainCamera");
    auto* camera = cam->add<eng::Camera>();
    camera->set_pixel_perfect(true);
    camera->set_background(background);
    if (canvas) fit_design(*canvas, cam);
    return camera;
}

}  // namespace frame::kit
