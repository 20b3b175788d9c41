#include "frame/fade_in_out.hpp"

#include <algorithm>

#include "engine/core/display.hpp"
#include "engine/core/engine.hpp"
#include "engine/ui/canvas.hpp"
#include "engine/ui/image.hpp"
#include "engine/ui/rect_transform.hpp"
#include "frame/scenes.hpp"

namespace frame {

void FadeInOut::on_create() {
    // One curtain keeper per process, as with the sound manager.
    if (Instance(engine()) != this) {
        destroy();
        return;
    }
    object().set_persistent();
    m_loaded = world().on_scene_loaded([this](const std::string& name) { scene_loaded(name); });
}

void FadeInOut::FadeIn_Start(std::string scene) {
    _type = enumType::In;
    _screen_name = std::move(scene);
    image_put();
    _move = true;
}

void FadeInOut::fadeOut_Start() {
    // Removed before image_put overwrites the reference, after which the old curtain could no
    // longer be reached from here.
    if (eng::Object* old = _imageObj.get()) old->destroy();
    _type = enumType::Out;
    image_put();
    _move = true;
}

void FadeInOut::hold_reveal(eng::Engine& engine, std::function<bool()> pending) {
    // Looked up quietly: a scene shown without a fade has nothing to hold.
    auto* fade = engine.world().find_component<FadeInOut>();
    if (!fade || !fade->_move || fade->_type != enumType::Out || fade->_time < fade->_fadetime) return;
    fade->m_holds.push_back(std::move(pending));
}

void FadeInOut::fadeIn_End() {
    world().load_scene(_screen_name);
    _move = false;
}

void FadeInOut::image_put() {
    eng::Object* canvas = world().find_by_label(kCanvasLabel);
    _imageObj = nullptr;
    _image = nullptr;
    if (!canvas) {
        eng::log_error("FadeInOut: no \"Canvas\" in scene " + world().active_scene() + "; fading without a curtain");
    } else {
        eng::Object* curtain = canvas->create_child(kCurtainName);
        curtain->set_local_position({0, 0, 0});
        auto* rect = curtain->add<eng::RectTransform>();
        // Never smaller than the canvas, so no strip of the screen stays touchable.
        eng::Vec2 size = _mySize;
        if (auto* c = canvas->get<eng::Canvas>()) size = {std::max(size.x, c->size().x), std::max(size.y, c->size().y)};
        rect->set_size(size);
        auto* image = curtain->add<eng::Image>();
        image->set_raycast_target(true);
        _imageObj = curtain;
        _image = image;
    }
    _time = _type == enumType::In ? 0 : _fadetime;
    m_picture_wait = 0;
    m_holds.clear();
    m_hold_wait = 0;
    set_alpha(_type == enumType::In ? 0 : 1);
}

void FadeInOut::set_alpha(float alpha) {
    _color = _myColor.with_alpha(alpha);
    if (eng::Graphic* g = _image.get()) g->set_color(_color);
}

void FadeInOut::on_update(const eng::FrameTime& time) {
    if (!_move) return;
    // Real time: a game pause (time scale 0) must not leave the screen black.
    const float dt = time.unscaled_delta;
    float alpha = 0;
    if (_type == enumType::In) {
        _time += dt;
        alpha = _time / _fadetime;
        if (alpha > 1) {
            fadeIn_End();
            alpha = 1;
        }
    } else {
        // The curtain stays up while the window still rasterises pictures of
        // the new scene, so nothing pops in late; a bounded wait, so a slow
        // machine still gets its scene.
        const int pending = engine().service<eng::FramePacing>().pictures_pending;
        if (pending > 0 && _time >= _fadetime && m_picture_wait < kMostPictureWait) {
            m_picture_wait += dt;
            return;
        }
        const bool held = std::any_of(m_holds.begin(), m_holds.end(), [](const auto& p) { return p(); });
        if (held && _time >= _fadetime && m_hold_wait < kMostDownloadWait) {
            m_hold_wait += dt;
            return;
        }
        m_holds.clear();
        _time -= dt;
        alpha = _time / _fadetime;
        if (alpha < 0) {
            fade_end();
            alpha = 0;
        }
    }
    set_alpha(alpha);
}

void FadeInOut::scene_loaded(const std::string& name) {
    // Any load of the scene last faded to lightens it; other scenes fade nothing.
    if (name != _screen_name) return;
    fadeOut_Start();
}

// _move is cleared and the curtain held in a local before the messages go out, so a receiver that
// starts a new fade keeps its own flag and curtain. Hiding comes first, so receivers find the
// screen uncovered.
void FadeInOut::fade_end() {
    _move = false;
    eng::Object* curtain = _imageObj.get();
    if (curtain) curtain->set_active(false);
    for (eng::Object* o : world().find_all_by_label(_tag_name)) o->send(kScreenEnd);
    if (curtain) curtain->destroy();
}

}  // namespace frame
