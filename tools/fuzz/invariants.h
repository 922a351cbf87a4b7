#pragma once
// The board's rules, checked after every frame of a fuzzed run.
#include <string>

namespace zen {
class World;
}

namespace zentrel::fuzz {

struct CheckContext {
    double lastInputTime = 0;  // game time of the last tap or button press
};

// Empty when the world holds to every rule; otherwise what broke, in one line.
// `settledChecks` counts the frames on which the resting positions were checked as well.
std::string CheckInvariants(zen::World& world, const CheckContext& context, uint64_t& settledChecks);

}  // namespace zentrel::fuzz
