#include "frame/web_data.hpp"

namespace My_Data_Constants {

Web_Data& Web_Data::Instance() {
    static Web_Data instance;
    return instance;
}

// A fresh set of values, as a new process would have.
void Web_Data::reset_for_tests() { Instance() = Web_Data{}; }

}  // namespace My_Data_Constants
