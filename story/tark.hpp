#pragma once
// Tark: the story scene's root. On creation it keeps the episode that
// Game_Data.Tark_Serect names (0 the prologue, 1 to 25, 100 the ending),
// destroys the others, and starts the music 0.3 s in. A number with no
// episode leaves for the museum rather than strand the player.
#include <vector>

#include "engine/core/object.hpp"
#include "engine/core/ref.hpp"
#include "story/tark_story.hpp"

namespace story {

class Tark : public eng::Component {
public:
    static constexpr const char* kBgmStart = "bgm_start";

    std::vector<eng::Ref<Tark_Story>> _tark_store;  // by episode number
    eng::Ref<Tark_Story> _tark_update;              // the ending

    void bgm_start();

protected:
    void on_create() override;
    void on_start() override;

private:
    bool m_chosen = false;
};

// Tark_Next_Manager: the skip button's handler. It ends the running episode
// through its Tark_End, so skipping keeps the episode's end effects.
class Tark_Next_Manager : public eng::Component {
public:
    eng::Ref<eng::Object> _btn_skip;
    std::vector<eng::Ref<Tark_Story>> _tark_story;
    eng::Ref<Tark_Story> _tark_story_100;

    void Btn_Skip();
    void Next_Stage();
};

}  // namespace story
