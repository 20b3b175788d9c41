#pragma once
// Message_Manager: the one object of a scene that shows windows. It creates
// and holds the scene's MessageWindow; openers find it by its label.
// Message text is white on the dark frame, button labels are black on the
// light buttons.
//
// Windows stand on a canvas of their own, "MessageCanvas" (a child of the
// manager's object): 320 × 568 units over the same screen as the scene's
// 640 × 1136 canvas, so a window's small unit sizes (text 12, width 260)
// read at phone size, two design pixels a unit, in every scene. It draws
// above every panel of the scene and below the anti-addiction kit's canvas.
#include <memory>

#include "engine/core/object.hpp"
#include "engine/core/resources.hpp"
#include "engine/core/world.hpp"
#include "frame/message_window.hpp"

namespace frame {

inline constexpr const char* kMessageManagerLabel = "Message_Manager";
// The frames a scene uses unless it sets others.
inline constexpr const char* kMessageFramePicture = "UI/Message_Frame";
inline constexpr const char* kMessageButtonPicture = "UI/Message_Button";
inline constexpr const char* kMessageCanvasName = "MessageCanvas";
inline constexpr eng::Vec2 kMessageCanvasReference{320, 568};
// Above every panel of a scene (the payment overlays stand at 950 and 960),
// below the kit's canvas and the web panel (30000).
inline constexpr int kMessageCanvasSortOrder = 20000;

class Message_Manager : public eng::Component {
public:
    // canvas: the windows' parent (null: a "MessageCanvas" of its own).
    // Null pictures: the default frames above.
    explicit Message_Manager(eng::Object* canvas = nullptr, eng::PictureRef masage_haikei = nullptr,
                             eng::PictureRef btn_haikei = nullptr);

    MessageWindow* Get_mesageScript() { return _mesageScript.get(); }

    // The window builder of the scene's Message_Manager, or null (logged).
    static MessageWindow* find(const eng::World& world);

protected:
    void on_create() override;

private:
    eng::Ref<eng::Object> _my_Canvas;
    eng::PictureRef _masage_haikei;
    eng::PictureRef _btn_haikei;
    std::string _font;
    std::unique_ptr<MessageWindow> _mesageScript;
};

}  // namespace frame
