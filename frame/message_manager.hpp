#pragma once
// Message_Manager: the one object of a scene that shows windows. It creates
// and holds the scene's MessageWindow; openers find it by its label.
// Message text is white on the dark frame, button labels are black on the
// light buttons.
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

class Message_Manager : public eng::Component {
public:
    // canvas: the windows' parent (null: the scene's object labelled "Canvas").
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
