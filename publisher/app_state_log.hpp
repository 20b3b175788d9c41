#pragma once
// The one log line both app-state listeners write on pause and focus changes:
// "<tag>isPause True isFocus False".
#include <string_view>

namespace veltrix {

void log_app_state(std::string_view tag, bool isPause, bool isFocus);

}  // namespace veltrix
