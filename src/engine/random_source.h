#pragma once
// Random integers in [lo, hi). Our own generator, so a seed deals the same level on every compiler
// and target; tests and bug reports replace it with a fixed list of draws.
#include <cstdint>
#include <stdexcept>
#include <vector>

namespace zen {

class RandomSource {
public:
    virtual ~RandomSource() = default;
    virtual int Range(int lo, int hi) = 0;
};

// PCG32 (O'Neill), reduced to the range without modulo bias.
class SeededRandom : public RandomSource {
public:
    explicit SeededRandom(uint64_t seed);
    int Range(int lo, int hi) override;
    uint32_t Next();

private:
    uint64_t state_ = 0;
    uint64_t inc_ = 0;
};

struct DrawsExhausted : std::runtime_error {
    using std::runtime_error::runtime_error;
};
struct DrawOutOfRange : std::runtime_error {
    using std::runtime_error::runtime_error;
};

// Returns the given draws in order; running out is an error, never an invented value.
class FixedDraws : public RandomSource {
public:
    explicit FixedDraws(std::vector<int> draws) : draws_(std::move(draws)) {}
    int Range(int lo, int hi) override;
    size_t Used() const { return next_; }

private:
    std::vector<int> draws_;
    size_t next_ = 0;
};

}  // namespace zen
