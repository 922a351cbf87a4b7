#pragma once
// Random play: the next script line for a game in its current state.
#include <cstdint>
#include <random>
#include <string>

#include "platform/common/launch_options.h"

namespace zen {
class World;
}

namespace zentrel::fuzz {

// A random start: mode, difficulty, tutorial and sound, and the scene to begin in.
zen::LaunchOptions RandomStart(uint64_t seed);

class Generator {
public:
    explicit Generator(uint64_t seed) : rng_(seed) {}
    // Taps on pipes and empty space, undo and every other button, advert events, frame runs
    // with frame times from 0 to 1/3 s, waits and scene loads.
    std::string Next(zen::World& world);

private:
    int Below(int n) { return std::uniform_int_distribution<int>(0, n - 1)(rng_); }
    float Between(float lo, float hi) { return std::uniform_real_distribution<float>(lo, hi)(rng_); }
    std::mt19937_64 rng_;
    float dt_ = 1.f / 60.f;  // the frame time the script has set, to keep waits to a few hundred frames
};

}  // namespace zentrel::fuzz
