#pragma once
// What the world records for the dump as "since the previous dump".
#include <string>
#include <vector>

namespace zen {

struct SoundRecord {
    std::string source, event;
};
struct AnimationRecord {
    std::string object, state;
};
struct DelayedRecord {
    std::string method;
    float in;
};

// Everything the dump reports as "since the previous dump".
struct Journal {
    std::vector<std::string> log;
    std::vector<SoundRecord> sounds;
    std::vector<AnimationRecord> animations;
    std::vector<DelayedRecord> delayed;
    std::vector<std::string> diagnostics;  // World::Diagnose, apart from the game's own lines
};

}  // namespace zen
