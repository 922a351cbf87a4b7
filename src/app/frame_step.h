#pragma once
// Frame time from successive clock readings: 1/60 s the first time, then the time since the last
// reading, capped so a stall (a dragged window, a stalled tab, a breakpoint) never turns into one
// huge step.
#include <algorithm>

namespace zen {

class FrameStep {
public:
    static constexpr float kMaxStep = 1.f / 3.f;
    float Next(double seconds) {
        float dt = started_ ? std::clamp(static_cast<float>(seconds - last_), 0.f, kMaxStep) : 1.f / 60.f;
        started_ = true;
        last_ = seconds;
        return dt;
    }

private:
    bool started_ = false;
    double last_ = 0;
};

}  // namespace zen
