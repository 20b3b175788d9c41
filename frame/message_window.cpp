#include "frame/message_window.hpp"

#include <algorithm>
#include <cmath>

#include "engine/core/engine.hpp"
#include "engine/ui/button.hpp"
#include "engine/ui/canvas.hpp"
#include "engine/ui/image.hpp"
#include "engine/ui/rect_transform.hpp"
#include "engine/ui/text.hpp"
#include "engine/util/codec.hpp"
#include "engine/util/log.hpp"

namespace frame {

namespace {

constexpr eng::Vec2 kBackdropSize{1400, 900};
constexpr eng::Color kBackdropColor{0.3f, 0.3f, 0.3f, 0.5f};
// Gap between buttons and around the button row.
constexpr float kButtonGap = 8;
// The measured character's height plus this is one line.
constexpr float kLineExtra = 7;

eng::Object* ui_child(eng::Object& parent, std::string name, eng::Vec2 size, eng::Vec2 position) {
    eng::Object* o = parent.create_child(std::move(name));
    auto* rect = o->add<eng::RectTransform>();
    rect->set_size(size);
    o->set_local_position({position.x, position.y, 0});
    return o;
}

// Without a picture the image is left as created, so a window can be built without frames.
void frame_image(eng::Image& image, const eng::PictureRef& picture, const float* borders) {
    if (!picture) return;
    image.set_picture(picture);
    image.set_borders(borders[0], borders[1], borders[2], borders[3]);
}

eng::TextAnchor alignment_for(int basyo) {
    switch (basyo) {
        case MessageWindow::kAlignMiddleCenter: return eng::TextAnchor::MiddleCenter;
        case MessageWindow::kAlignMiddleRight: return eng::TextAnchor::MiddleRight;
        default: return eng::TextAnchor::UpperLeft;
    }
}

// Empty text counts as one line, and a line feed at the end opens one more.
std::size_t line_pieces(std::string_view text) {
    return static_cast<std::size_t>(std::count(text.begin(), text.end(), '\n')) + 1;
}

}  // namespace

// May be called again: clearing m_windows drops the records only, so windows already open stay on
// the canvas and their buttons still answer, but open_count, btn_Down and the backdrop setters no
// longer see them.
void MessageWindow::MassageWindow_Syoki(eng::Object* my_canvas, eng::PictureRef haikei, eng::Color font_color,
                                        std::string my_font, eng::PictureRef btn_haikei, eng::Color btn_font_color) {
    _canvas = my_canvas;
    _sprite_haikei = std::move(haikei);
    _font_color = font_color;
    _font_name = std::move(my_font);
    _btn_sprite_haikei = std::move(btn_haikei);
    _btn_font_color = btn_font_color;
    m_windows.clear();
    if (!my_canvas) {
        eng::log_warning("[MessageWindow] no canvas to build windows on");
        return;
    }
    // One wide character measured as the window's text will draw it.
    eng::Object* probe = my_canvas->create_child("MojiSize");
    probe->add<eng::RectTransform>();
    auto* text = probe->add<eng::Text>();
    text->set_font_size(static_cast<float>(_font_size));
    text->set_wrap(false);
    text->set_text("あ");
    _char_w = text->preferred_width();
    _font_wh = {_char_w, text->preferred_height() + kLineExtra};
    probe->destroy();
    // Rounded up so that a full line of such characters fits: at 11.5 wide and with the defaults,
    // (260 - 20) / 12 gives 20 a line. The lower limits of 1 prevent a division by zero here and
    // in text_area.
    const int per_char = std::max(1, static_cast<int>(std::ceil(_char_w)));
    _moji_cnt_max = std::max(1, (_width_max - 2 * _yohakuX) / per_char);
}

// Works from counts, without laying the text out, and takes narrow letters as wide as the measured
// one. At 20 characters a line, 45 units without a line feed give 45 / 20 + 1 = 3 lines; exactly
// 20 units already reserve 2.
eng::Vec2 MessageWindow::text_area(std::string_view text) const {
    const auto length = eng::utf16_length(text);
    const auto per_line = static_cast<std::size_t>(_moji_cnt_max);
    const auto pieces = line_pieces(text);
    if (length < per_line)
        return {_char_w * static_cast<float>(length), _font_wh.y * static_cast<float>(pieces)};
    return {_char_w * static_cast<float>(per_line), _font_wh.y * static_cast<float>(length / per_line + pieces)};
}

eng::Object* MessageWindow::MassageWindow_Put(std::string_view message_funtion, std::string_view masage_text,
                                              int basyo, eng::Object* call_obj, float obj_Y,
                                              const std::vector<std::string>& btn_moji) {
    eng::Object* canvas = _canvas.get();
    if (!canvas) {
        eng::log_warning("[MessageWindow] window not opened: no canvas");
        return nullptr;
    }
    auto window = std::make_shared<Window>();
    window->handler = std::string(message_funtion);
    window->caller = call_obj;

    eng::Object* root = canvas->create_child(kRootName);
    window->root = root;
    _size = text_area(masage_text);

    // At least the design's size, grown to cover a taller canvas so no touch slips past it.
    eng::Vec2 cover = kBackdropSize;
    if (const eng::Canvas* c = eng::Canvas::of(*canvas))
        cover = {std::max(cover.x, c->size().x), std::max(cover.y, c->size().y)};
    eng::Object* backdrop = ui_child(*root, kBackdropName, cover, {0, 0});
    backdrop->add<eng::Image>()->set_color(kBackdropColor);
    window->backdrop = backdrop;

    eng::Object* group = root->create_child(kGroupName);
    eng::Object* frame_obj = ui_child(*group, kFrameName, {0, 0}, {0, 0});
    auto* frame_image_c = frame_obj->add<eng::Image>();
    if (_sprite_haikei) {
        frame_image(*frame_image_c, _sprite_haikei, _frame_borders);
        frame_image_c->set_raycast_target(false);
    }

    eng::Object* text_obj = ui_child(*group, kTextName, _size, {0, 0});
    auto* text = text_obj->add<eng::Text>();
    text->set_font_size(static_cast<float>(_font_size));
    text->set_text(std::string(masage_text));
    text->set_color(_font_color);
    text->set_raycast_target(false);
    text->set_alignment(alignment_for(basyo));
    // The text area is counted in whole characters, so a closing mark at a
    // line's end hangs into the margin rather than pushing a line down.
    text->set_hang_closing(true);

    auto* frame_rect = frame_obj->get<eng::RectTransform>();
    const float width = static_cast<float>(_width_max);
    if (!btn_moji.empty()) {
        const auto n = static_cast<float>(btn_moji.size());
        const float bw = (width - kButtonGap * (n + 1)) / n;
        const float y = -_btn_height / 2 - _size.y / 2 - kButtonGap;
        for (std::size_t i = 0; i < btn_moji.size(); ++i) {
            const float x = (static_cast<float>(i) - (n - 1) / 2) * (bw + kButtonGap);
            eng::Object* b = ui_child(*group, kButtonPrefix + std::to_string(i), {bw, _btn_height}, {x, y});
            frame_image(*b->add<eng::Image>(), _btn_sprite_haikei, _frame_borders);
            const int index = static_cast<int>(i);
            b->add<eng::Button>()->set_on_click([window, index] { answer(window, index); });
            eng::Object* label_obj = ui_child(*b, kTextName, {bw - 10, _btn_height - 10}, {0, 0});
            auto* label = label_obj->add<eng::Text>();
            label->set_raycast_target(false);
            label->set_font_size(static_cast<float>(_btn_font_size));
            label->set_text(btn_moji[i]);
            label->set_color(_btn_font_color);
            if (_btn_bestFit) label->set_best_fit(true, 1, static_cast<float>(_btn_font_size));
            label->set_alignment(eng::TextAnchor::MiddleCenter);
        }
        frame_rect->set_size({width + static_cast<float>(_yohakuX),
                              _size.y + static_cast<float>(_yohakuY) + _btn_height + 20});
        frame_obj->set_local_position({0, -(kButtonGap + _btn_height / 2), 0});
        group->set_local_position({0, kButtonGap + _btn_height / 2 + obj_Y, 0});
    } else {
        frame_rect->set_size({_size.x + static_cast<float>(_yohakuX), _size.y + static_cast<float>(_yohakuY)});
        group->set_local_position({0, obj_Y, 0});
    }
    prune();
    m_windows.push_back(std::move(window));
    return root;
}

void MessageWindow::answer(const std::shared_ptr<Window>& window, int index) {
    // One press answers once: the window may stand until the end of the
    // frame (or for good, if its opener has no handler).
    if (window->answered || window->handler.empty()) return;
    // Set before sending, so a press that arrives while the handler runs cannot answer again. It
    // is also set when the opener is gone and nothing is sent.
    window->answered = true;
    if (eng::Object* caller = window->caller.get()) caller->send(window->handler, index);
}

// Finds the window by structure, so the button must be a grandchild of the root. The index comes
// from the name alone: "Btn_2" sends 2. The answered flag is shared with the click callbacks, so
// whichever comes first counts.
void MessageWindow::btn_Down(eng::Object& button) {
    const std::string& name = button.name();
    if (!eng::starts_with(name, kButtonPrefix)) return;
    auto index = eng::parse_int(std::string_view(name).substr(std::string_view(kButtonPrefix).size()));
    if (!index) return;
    for (const auto& w : m_windows)
        if (eng::Object* root = w->root.get(); root && button.parent() && button.parent()->parent() == root) {
            answer(w, *index);
            return;
        }
}

// A root marked for destruction can still be reached through its reference, hence the second test;
// without it a window just closed would still count as open.
void MessageWindow::prune() {
    std::erase_if(m_windows, [](const std::shared_ptr<Window>& w) {
        eng::Object* root = w->root.get();
        return !root || root->is_destroying();
    });
}

std::size_t MessageWindow::open_count() {
    prune();
    return m_windows.size();
}

// Recolours the newest standing window only; the next one opened starts with kBackdropColor again.
void MessageWindow::Set_toumei_haikei(eng::Color color) {
    prune();
    if (m_windows.empty()) return;
    if (eng::Object* backdrop = m_windows.back()->backdrop.get())
        if (auto* image = backdrop->get<eng::Image>()) image->set_color(color);
}

// The window itself stays open and counted, but its backdrop no longer holds back touches around
// it.
void MessageWindow::Set_toumei_haikei_Destroy() {
    prune();
    if (m_windows.empty()) return;
    if (eng::Object* backdrop = m_windows.back()->backdrop.get()) backdrop->destroy();
}

}  // namespace frame
