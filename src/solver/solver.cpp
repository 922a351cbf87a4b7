#include "solver/solver.h"

#include <algorithm>
#include <cstdint>
#include <stdexcept>

namespace zentrel::solver {

namespace {

using Code = Solver::Code;
using Node = Solver::Node;
using Key = Solver::Key;
using Pipes = std::array<Code, kMaxPipes>;

constexpr int kCountShift = 15;
constexpr Code kFinished = 1u << 18;
constexpr uint64_t kUsed = 1ull << 63;

int CountOf(Code c) { return static_cast<int>((c >> kCountShift) & 7); }
int BallAt(Code c, int slot) { return static_cast<int>((c >> (3 * slot)) & 7); }  // colour + 1
int TopOf(Code c) {
    int n = CountOf(c);
    return n == 0 ? 0 : BallAt(c, n - 1);
}

Code Encode(const Position& p, int pipe) {
    Code c = 0;
    int n = p.Count(pipe);
    for (int s = 0; s < n; ++s) c |= static_cast<Code>(p.grid[pipe][s] + 1) << (3 * s);
    c |= static_cast<Code>(n) << kCountShift;
    if (p.finished[pipe]) c |= kFinished;
    return c;
}

// Pipe order ignored: a node keeps its pipes sorted, and its key packs them three 19-bit codes a
// word. Moves are recorded in the sorted order of the node they leave.
Key Canonical(Pipes& pipes, int count) {
    std::sort(pipes.begin(), pipes.begin() + count);
    Key k{};
    for (int i = 0; i < count; ++i) k.w[i / 3] |= static_cast<uint64_t>(pipes[i]) << (19 * (i % 3));
    k.w[0] |= kUsed;
    return k;
}

// The line in the board's own pipe indices: replays the sorted-order moves from the start,
// matching each node's sorted pipes to the board's pipes as they stand.
std::vector<Move> BoardLine(Position board, const std::vector<Move>& sortedMoves) {
    std::vector<Move> line;
    const int pipes = board.Pipes();
    for (const Move& m : sortedMoves) {
        std::array<std::pair<Code, int>, kMaxPipes> order{};
        for (int i = 0; i < pipes; ++i) order[i] = {Encode(board, i), i};
        std::sort(order.begin(), order.begin() + pipes);
        Move real{order[m.from].second, order[m.to].second};
        board.Apply(real);
        line.push_back(real);
    }
    return line;
}

uint64_t Hash(const Key& k) {
    uint64_t h = k.w[0] * 0x9E3779B97F4A7C15ull;
    h ^= (k.w[1] + 0x632BE59BD9B4E019ull) * 0xC2B2AE3D27D4EB4Full;
    h ^= (k.w[2] + 0x165667B19E3779F9ull) * 0xD6E8FEB86659FD93ull;
    return h ^ (h >> 29);
}

// Balls that must still move at least once when the win needs every colour in a pipe of its
// own: each ball above the bottom run of its pipe, and, per colour, every bottom run but the
// longest. One move moves one ball, so this never overestimates, and a move changes it by at
// most one.
int MustMove(const Pipes& pipes, int count) {
    int above = 0;
    int runTotal[8] = {}, runMax[8] = {};
    for (int i = 0; i < count; ++i) {
        Code c = pipes[i];
        int n = CountOf(c);
        if (n == 0) continue;
        int bottom = BallAt(c, 0), run = 1;
        while (run < n && BallAt(c, run) == bottom) ++run;
        above += n - run;
        runTotal[bottom] += run;
        runMax[bottom] = std::max(runMax[bottom], run);
    }
    for (int b = 1; b < 8; ++b) above += runTotal[b] - runMax[b];
    return above;
}

// The count above is a bound only when winning means finishing every colour on the board and
// each colour has exactly one pipe's worth of balls.
bool BoundHolds(const Position& p) {
    int balls[kMaxColours] = {};
    for (auto& pipe : p.grid)
        for (int c : pipe)
            if (c != kNoBall) ++balls[c];
    int present = 0;
    for (int n : balls) {
        if (n != 0 && n != kSlots) return false;
        present += n ? 1 : 0;
    }
    return present == p.colours;
}

}  // namespace

void Solver::Clear() {
    nodes_.clear();
    if (used_ > 0) std::fill(table_.begin(), table_.end(), Slot{});
    used_ = 0;
    for (auto& bucket : open_) bucket.clear();
}

Solver::Slot& Solver::Find(const Key& k, int32_t node, bool& added) {
    if (table_.empty() || (used_ + 1) * 2 > table_.size()) {
        std::vector<Slot> old(std::max<size_t>(table_.size() * 2, 4096), Slot{});
        old.swap(table_);
        used_ = 0;
        bool ignored = false;
        for (auto& e : old)
            if (e.key.w[0] & kUsed) Find(e.key, e.node, ignored);
    }
    size_t mask = table_.size() - 1;
    for (size_t i = Hash(k) & mask;; i = (i + 1) & mask) {
        Slot& s = table_[i];
        if (!(s.key.w[0] & kUsed)) {
            s = {k, node};
            ++used_;
            added = true;
            return s;
        }
        if (s.key == k) {
            added = false;
            return s;
        }
    }
}

void Solver::Start(const Position& start) {
    if (auto error = Validate(start); !error.empty()) throw std::invalid_argument(error);
    Clear();
    start_ = start;
    result_ = {};
    f_ = 0;
    done_ = false;
    bounded_ = BoundHolds(start);
    const int pipes = start.Pipes();
    Node root{};
    for (int i = 0; i < pipes; ++i) root.pipes[i] = Encode(start, i);
    root.parent = -1;
    root.moves = 0;
    bool added = false;
    Find(Canonical(root.pipes, pipes), 0, added);
    nodes_.push_back(root);
    Push(0);
}

void Solver::Push(int32_t node) {
    const int pipes = start_.Pipes();
    size_t f = static_cast<size_t>(nodes_[node].moves + (bounded_ ? MustMove(nodes_[node].pipes, pipes) : 0));
    if (open_.size() <= f) open_.resize(f + 1);
    open_[f].push_back({node, nodes_[node].moves});
}

bool Solver::Run(size_t expansions) {
    const int pipes = start_.Pipes();
    const int need = start_.colours;
    bool added = false;
    for (; !done_ && f_ < open_.size(); ++f_) {
        while (!open_[f_].empty()) {
            if (expansions == 0) return false;
            --expansions;
            auto [at, moves] = open_[f_].back();
            open_[f_].pop_back();
            if (nodes_[at].moves != moves) continue;  // reached again on a shorter line since
            const Pipes here = nodes_[at].pipes;
            int finished = 0;
            for (int i = 0; i < pipes; ++i) finished += (here[i] & kFinished) ? 1 : 0;
            if (finished >= need) {
                result_.winnable = true;
                result_.searched = used_;
                std::vector<Move> sorted;
                for (int32_t i = at; nodes_[i].parent >= 0; i = nodes_[i].parent) sorted.push_back({nodes_[i].from, nodes_[i].to});
                std::reverse(sorted.begin(), sorted.end());
                result_.line = BoardLine(start_, sorted);
                done_ = true;
                return true;
            }
            for (int a = 0; a < pipes; ++a) {
                Code src = here[a];
                int n = CountOf(src);
                if (n == 0 || (src & kFinished)) continue;
                int ball = TopOf(src);
                bool triedEmpty = false;  // every empty target gives the same position
                for (int b = 0; b < pipes; ++b) {
                    if (b == a) continue;
                    Code dst = here[b];
                    if (dst & kFinished) continue;
                    int m = CountOf(dst);
                    if (m == 0) {
                        if (triedEmpty) continue;
                        triedEmpty = true;
                    } else if (m == kSlots || TopOf(dst) != ball) {
                        continue;
                    }
                    Node next;
                    next.pipes = here;
                    next.pipes[a] = (src & ~(7u << (3 * (n - 1))) & ~(7u << kCountShift)) | (static_cast<Code>(n - 1) << kCountShift);
                    Code to = (dst & ~(7u << kCountShift)) | (static_cast<Code>(ball) << (3 * m)) |
                              (static_cast<Code>(m + 1) << kCountShift);
                    if (m + 1 == kSlots) {
                        Code one = static_cast<Code>(ball);
                        if ((to & 0x7FFF) == (one | one << 3 | one << 6 | one << 9 | one << 12)) to |= kFinished;
                    }
                    next.pipes[b] = to;
                    next.parent = at;
                    next.moves = static_cast<int16_t>(moves + 1);
                    next.from = static_cast<uint8_t>(a);
                    next.to = static_cast<uint8_t>(b);
                    const int32_t id = static_cast<int32_t>(nodes_.size());
                    Slot& slot = Find(Canonical(next.pipes, pipes), id, added);
                    if (added) {
                        nodes_.push_back(next);
                        Push(id);
                    } else if (nodes_[slot.node].moves > next.moves) {
                        nodes_[slot.node] = next;  // the same position on a shorter line: search it again
                        Push(slot.node);
                    }
                }
            }
        }
    }
    result_.searched = used_;
    done_ = true;
    return true;
}

Result Solver::Solve(const Position& start) {
    Start(start);
    Run(SIZE_MAX);
    return result_;
}

Result Solve(const Position& start) {
    Solver s;
    return s.Solve(start);
}

}  // namespace zentrel::solver
