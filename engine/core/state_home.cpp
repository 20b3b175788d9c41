#include "engine/core/state_home.hpp"

#include <algorithm>
#include <vector>

namespace eng {

namespace {
// A function static, so entries enlisted during static initialisation of any
// file find it built.
std::vector<StateHome::Reset>& resets() {
    static std::vector<StateHome::Reset> list;
    return list;
}
}  // namespace

void StateHome::enlist(Reset reset) {
    auto& list = resets();
    if (reset && std::find(list.begin(), list.end(), reset) == list.end()) list.push_back(reset);
}

void StateHome::reset_all() {
    for (Reset r : resets()) r();
}

std::size_t StateHome::size() { return resets().size(); }

}  // namespace eng
