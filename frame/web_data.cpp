#include "frame/web_data.hpp"

#include "engine/core/state_home.hpp"

namespace My_Data_Constants {

Web_Data& Web_Data::Instance() {
    static Web_Data instance;
    return instance;
}

// A fresh set of values, as a new process would have.
void Web_Data::reset_for_tests() { Instance() = Web_Data{}; }
const eng::StateHome::Entry kForgetWebData{&Web_Data::reset_for_tests};

}  // namespace My_Data_Constants
