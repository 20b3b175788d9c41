/*
 * Logs both flags on one info line; the tag needs its own trailing space, as none is added.
 */
#include "publisher/app_state_log.hpp"

#include <string>

#include "engine/util/log.hpp"

namespace veltrix {

void log_app_state(std::string_view tag, bool isPause, bool isFocus) {
    eng::log_info(std::string(tag) + "isPause " + (isPause ? "True" : "False") + " isFocus " +
                  (isFocus ? "True" : "False"));
}

}  // namespace veltrix
