#pragma once
// FadeInOut: the curtain of every scene change. FadeIn_Start darkens the
// screen over 0.1 s, loads the scene at full black, and the new scene is
// lightened over 0.1 s; then "Screen_End" goes to every object labelled
// "Screen_Message". It lives on a persistent object of the first scene.
//
// Rules:
// - The curtain is an image under the scene's "Canvas" object, over the whole
//   canvas, and swallows every touch while it stands.
// - The fade runs on real time, so it ends also while a game pause holds the
//   time scale at 0.
// - A scene loaded by other means fades nothing unless it is the one last
//   faded to (the curtain then goes up black and lightens as usual).
// - The lightening starts once the window has every picture of the new scene
//   rasterised (eng::FramePacing::pictures_pending), waiting at most
//   kMostPictureWait seconds, and once no part of the new scene that holds
//   the reveal (hold_reveal) is still downloading, waiting at most
//   kMostDownloadWait seconds more.
#include <functional>
#include <string>
#include <vector>

#include "engine/core/graphic.hpp"
#include "engine/core/math.hpp"
#include "engine/core/world.hpp"
#include "frame/scene_singleton.hpp"

namespace frame {

class FadeInOut : public SceneSingleton<FadeInOut> {
public:
    static constexpr const char* kName = "FadeInOut";
    static constexpr const char* kCurtainName = "ImageAnten";
    static constexpr const char* kScreenEnd = "Screen_End";
    enum class enumType { In = 0, Out = 1 };

    // Starts darkening toward `scene`; a second call during a fade restarts
    // the darkening toward the new target.
    void FadeIn_Start(std::string scene);
    // Puts up a full curtain and starts lightening.
    void fadeOut_Start();
    // Loads the remembered scene and stops.
    void fadeIn_End();

    bool fading() const { return _move; }
    enumType type() const { return _type; }
    eng::Object* curtain() const { return _imageObj.get(); }

    static constexpr float kMostPictureWait = 2.0f;
    static constexpr float kMostDownloadWait = 1.0f;

    // A part of the scene being revealed that is still filling in from a
    // download keeps the curtain up while `pending` answers true, so it is
    // never seen half made. Nothing when no scene is being revealed.
    static void hold_reveal(eng::Engine& engine, std::function<bool()> pending);

    float _fadetime = 0.1f;
    // Colour of the curtain; its alpha is ignored.
    eng::Color _myColor = eng::Color::black();
    std::string _tag_name = "Screen_Message";
    // At least this size in canvas units; it grows to cover a larger canvas.
    eng::Vec2 _mySize{1400, 900};

protected:
    // Keeps the first one only; persistent from the start, and told when a scene has loaded.
    void on_create() override;
    void on_update(const eng::FrameTime& time) override;

private:
    void image_put();
    void set_alpha(float alpha);
    void scene_loaded(const std::string& name);
    void fade_end();

    std::string _screen_name;
    eng::Ref<eng::Object> _imageObj;
    eng::Ref<eng::Graphic> _image;
    enumType _type = enumType::In;
    float _time = 0;
    bool _move = false;
    eng::Color _color = eng::Color::black();
    eng::Connection m_loaded;
    float m_picture_wait = 0;
    std::vector<std::function<bool()>> m_holds;
    float m_hold_wait = 0;
};

}  // namespace frame
