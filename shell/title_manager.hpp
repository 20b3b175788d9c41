#pragma once
// The title's own buttons (Title_Manager) and its version label (Version_Text).
#include "engine/core/engine.hpp"
#include "engine/core/object.hpp"

namespace shell {

class Title_Manager : public eng::Component {
public:
    // To the museum, with the button sound. Shown only once the version passed.
    void Btn_Start();
    // Asks the publisher's plugin for its age-rating notice; nothing comes back.
    void OnClickCadpa();
};

// Shows Kihon::Ver in the text of its object on its first frame.
class Version_Text : public eng::Component {
protected:
    void on_start() override;
};

// The front of the title: the picture, the version, the start button, the
// age-rating badge (publisher edition only: its notice is the publisher's)
// and the row the news and settings buttons stand in, centred together.
struct TitleFront {
    Title_Manager* manager = nullptr;
    eng::Object* start = nullptr;
    eng::Object* corner_row = nullptr;
};
TitleFront build_title_front(eng::Engine& engine, eng::Object& canvas);

}  // namespace shell
