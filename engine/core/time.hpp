#pragma once
// Frame time, handed to every per-frame hook. Scaled time stops while the time
// scale is 0; unscaled (real) time always runs.
#include <cstdint>

namespace eng {

struct FrameTime {
    float delta = 0;           // scaled seconds of this frame
    float unscaled_delta = 0;  // real seconds of this frame
    double time = 0;           // scaled seconds since start
    double unscaled_time = 0;  // real seconds since start
    float time_scale = 1;
    std::uint64_t frame = 0;
};

// A frame never counts more than this many seconds, so a stall (a debugger,
// a slow disk) does not make everything jump.
inline constexpr float kMaxFrameDelta = 1.0f / 3.0f;

}  // namespace eng
