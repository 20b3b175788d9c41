#pragma once
// Logo_Manager: the first scene's director. It waits for the engine's splash
// and the start-up flag, then 1 s, the remote settings and the language
// table, and opens the prologue for a new game (no artwork owned yet) or the
// title for a returning player.
#include "engine/core/object.hpp"
#include "engine/core/ref.hpp"
#include "engine/core/routine.hpp"
#include "frame/localization_manager_starter.hpp"
#include "shell/www_chk_manager.hpp"

namespace shell {

// How often the splash wait looks, and the pause after it.
inline constexpr float kSplashPollSeconds = 0.1f;
inline constexpr float kAfterSplashSeconds = 1.0f;

class Logo_Manager : public eng::Component {
public:
    Logo_Manager(WWW_Chk_Manager* www, frame::LocalizationManagerStarter* starter)
        : _www_Chk_Manager(www), _localizationManagerStarter(starter) {}

    eng::Ref<WWW_Chk_Manager> _www_Chk_Manager;
    eng::Ref<frame::LocalizationManagerStarter> _localizationManagerStarter;

    // Hands the story its prologue on a new game, else opens the title.
    void go_next();

protected:
    void on_start() override;

private:
    eng::Routine splash_wait();
    eng::Routine load_wait();
};

}  // namespace shell
