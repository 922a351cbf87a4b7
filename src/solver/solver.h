#pragma once
// Exact search: can a position still be won, and a shortest winning line. Best first (A*) over
// positions, pipe order ignored (two boards that differ only by the order of their pipes are one
// position), guided by a count of balls that must still move at least once; that count never
// overestimates, so the first win taken from the queue is a shortest one. A position that
// cannot be won is known once every position reachable from it has been seen.
#include <cstddef>
#include <cstdint>
#include <vector>

#include "solver/position.h"

namespace zentrel::solver {

struct Result {
    bool winnable = false;
    std::vector<Move> line;  // a shortest winning line, in the board's own pipe indices
    size_t searched = 0;     // distinct positions visited
};

// Keeps its tables between searches, so repeated searches do not allocate.
class Solver {
public:
    // Throws std::invalid_argument for a position that Validate rejects.
    Result Solve(const Position& start);
    // The same search in pieces, so a frame can stop after a bounded amount of work: Start, then
    // Run until it returns true; the answer is then in Outcome().
    void Start(const Position& start);
    bool Run(size_t expansions);  // true once the search has its answer
    bool Done() const { return done_; }
    const Result& Outcome() const { return result_; }

    using Code = uint32_t;  // one pipe: five 3-bit balls (colour + 1), its count, its finished flag
    struct Node {
        std::array<Code, kMaxPipes> pipes;
        int32_t parent;
        int16_t moves;  // moves from the start on the best line known
        uint8_t from, to;
    };
    struct Key {
        uint64_t w[3];
        bool operator==(const Key&) const = default;
    };
    struct Slot {
        Key key;
        int32_t node;
    };

private:
    // The slot of `k`, filled with `node` when it was not there yet (`added` tells).
    Slot& Find(const Key& k, int32_t node, bool& added);
    void Clear();
    void Push(int32_t node);

    std::vector<Node> nodes_;
    std::vector<Slot> table_;  // open addressing; key.w[0] bit 63 marks a used slot
    size_t used_ = 0;
    std::vector<std::vector<std::pair<int32_t, int16_t>>> open_;  // by estimated line length
    Position start_;
    Result result_;
    size_t f_ = 0;  // the bucket being taken from
    bool bounded_ = false, done_ = true;
};

Result Solve(const Position& start);

}  // namespace zentrel::solver
