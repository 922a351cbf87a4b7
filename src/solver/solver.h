#pragma once
// Exact search: can a position still be won, and a shortest winning line. Breadth first over
// positions, pipe order ignored (two boards that differ only by the order of their pipes are one
// position), so the first win it meets is a shortest one.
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

    using Code = uint32_t;  // one pipe: five 3-bit balls (colour + 1), its count, its finished flag
    struct Node {
        std::array<Code, kMaxPipes> pipes;
        int32_t parent;
        uint8_t from, to;
    };
    struct Key {
        uint64_t w[3];
        bool operator==(const Key&) const = default;
    };

private:
    bool Insert(const Key& k);  // false when already seen
    void Clear();

    std::vector<Node> nodes_;
    std::vector<Key> table_;  // open addressing; w[0] bit 63 marks a used slot
    size_t used_ = 0;
};

Result Solve(const Position& start);

}  // namespace zentrel::solver
