// The frame clock. Frames advance by a fixed frame time, so runs are repeatable frame for frame.
#pragma once

#include <cstdint>

namespace starhop::platform {

struct FrameTime {
    float dt = 1.0f / 60.0f;           // scaled seconds of this frame
    float unscaled_dt = 1.0f / 60.0f;  // the fixed frame time
    float fixed_dt = 1.0f / 50.0f;     // one physics step
    float time_scale = 1.0f;
    double time = 0;     // scaled seconds since the engine started
    uint64_t frame = 0;  // frames completed so far
};

}  // namespace starhop::platform
