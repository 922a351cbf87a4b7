/*
 * Both sources hand out integers in [lo, hi): one reduces the output of a seeded generator, whose
 * state moves on with every Next(), the other checks and replays a list.
 */
#include "engine/random_source.h"

#include <string>

namespace zen {

SeededRandom::SeededRandom(uint64_t seed) {
    inc_ = (seed << 1u) | 1u;
    state_ = 0;
    Next();
    state_ += 0x853c49e6748fea9bULL ^ seed;
    Next();
}

uint32_t SeededRandom::Next() {
    uint64_t old = state_;
    state_ = old * 6364136223846793005ULL + inc_;
    uint32_t xorshifted = static_cast<uint32_t>(((old >> 18u) ^ old) >> 27u);
    uint32_t rot = static_cast<uint32_t>(old >> 59u);
    // The mask keeps the left shift at 0 when rot is 0; a shift by 32 would be undefined.
    return (xorshifted >> rot) | (xorshifted << ((32u - rot) & 31u));
}

int SeededRandom::Range(int lo, int hi) {
    if (hi <= lo) return lo;
    uint32_t span = static_cast<uint32_t>(static_cast<int64_t>(hi) - lo);
    // For span 10 this is 2^32 mod 10 = 6, so 0 to 5 are redrawn and each remainder stays equally
    // likely.
    uint32_t threshold = (0u - span) % span;  // reject the biased low end
    for (;;) {
        uint32_t r = Next();
        if (r >= threshold) return lo + static_cast<int>(r % span);
    }
}

int FixedDraws::Range(int lo, int hi) {
    if (next_ >= draws_.size())
        throw DrawsExhausted("the list of draws ran out at draw " + std::to_string(next_ + 1) + " (asked for a number in [" +
                             std::to_string(lo) + ", " + std::to_string(hi) + "))");
    int v = draws_[next_];
    if (v < lo || v >= hi)
        throw DrawOutOfRange("draw " + std::to_string(next_ + 1) + " is " + std::to_string(v) + ", outside [" + std::to_string(lo) + ", " +
                             std::to_string(hi) + ")");
    // Reached only for a valid draw, so Used() does not count one that threw.
    ++next_;
    return v;
}

}  // namespace zen
