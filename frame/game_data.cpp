#include "frame/game_data.hpp"

namespace My_Data_Constants {

Game_Data& Game_Data::Instance() {
    static Game_Data instance;
    return instance;
}

// A fresh set of values, as a new process would have.
void Game_Data::reset_for_tests() { Instance() = Game_Data{}; }

}  // namespace My_Data_Constants
