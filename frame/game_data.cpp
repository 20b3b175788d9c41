#include "frame/game_data.hpp"

#include "engine/core/state_home.hpp"

namespace My_Data_Constants {

Game_Data& Game_Data::Instance() {
    static Game_Data instance;
    return instance;
}

// A fresh set of values, as a new process would have.
void Game_Data::reset_for_tests() { Instance() = Game_Data{}; }
const eng::StateHome::Entry kForgetGameData{&Game_Data::reset_for_tests};

}  // namespace My_Data_Constants
