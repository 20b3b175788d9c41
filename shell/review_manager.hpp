#pragma once
// Review_Manager: asks once per arming whether the player would rate the
// game. Never in the publisher edition, nor while the remote settings keep
// reviews off; the record's flag is cleared before the question is asked.
#include <vector>

#include "engine/core/engine.hpp"
#include "engine/core/object.hpp"
#include "engine/core/ref.hpp"
#include "shell/window_list.hpp"

namespace frame {
class MessageWindow;
}

namespace shell {

class Review_Manager : public eng::Component {
public:
    void Message_Set();
    void Massage_Serect(int n);
    void Massage_Exit(int n);
    void Btn_Ok();
    void Btn_NG();
    void Review_Set();

    eng::Ref<eng::Object> _canvas;
    eng::Ref<eng::Object> _review;
    frame::MessageScript _mesageScript;  // the scene's window builder
    WindowList _mesageWindow;

protected:
    void on_create() override;
    void on_start() override;

private:
    void close_newest();
};

// The review panel with its Later and Rate buttons, on a layer of its own.
Review_Manager* build_review(eng::Engine& engine, eng::Object& canvas);

}  // namespace shell
