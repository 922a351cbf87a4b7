#pragma once
// Pacing for when the swap does not wait for the display.
#include <chrono>
#include <thread>

namespace zen {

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
