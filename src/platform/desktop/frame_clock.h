#pragma once
// Frame time from the monotonic clock, capped so a stall (a dragged window, a breakpoint) never
// turns into one huge step; and pacing for when the swap does not wait for the display.
#include <algorithm>
#include <chrono>
#include <thread>

namespace zen {

class FrameClock {
public:
    static constexpr float kMaxStep = 1.f / 3.f;
    // Seconds since the previous call (1/60 the first time), at most kMaxStep.
    float Tick() {
        auto now = std::chrono::steady_clock::now();
        float dt = started_ ? std::chrono::duration<float>(now - last_).count() : 1.f / 60.f;
        started_ = true;
        last_ = now;
        return std::clamp(dt, 0.f, kMaxStep);
    }

private:
    bool started_ = false;
    std::chrono::steady_clock::time_point last_;
};

// Sleeps out the rest of a frame of `seconds`, measured from the previous frame's end.
class FramePacer {
public:
    void Wait(float seconds) {
        auto target = last_ + std::chrono::duration_cast<std::chrono::steady_clock::duration>(std::chrono::duration<float>(seconds));
        auto now = std::chrono::steady_clock::now();
        if (started_ && now < target) {
            std::this_thread::sleep_until(target);
            last_ = target;
        } else {
            last_ = now;  // a frame that ran late does not make the next ones hurry
        }
        started_ = true;
    }

private:
    bool started_ = false;
    std::chrono::steady_clock::time_point last_;
};

}  // namespace zen
