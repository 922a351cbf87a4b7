#include "solver/solver.h"

#include <algorithm>
#include <stdexcept>

namespace zentrel::solver {

namespace {

using Code = Solver::Code;
using Node = Solver::Node;
using Key = Solver::Key;

constexpr int kCountShift = 15;
constexpr Code kFinished = 1u << 18;
constexpr uint64_t kUsed = 1ull << 63;

int CountOf(Code c) { return static_cast<int>((c >> kCountShift) & 7); }
int TopOf(Code c) {
    int n = CountOf(c);
    return n == 0 ? -1 : static_cast<int>((c >> (3 * (n - 1))) & 7);
}

Code Encode(const Position& p, int pipe) {
    Code c = 0;
    int n = p.Count(pipe);
    for (int s = 0; s < n; ++s) c |= static_cast<Code>(p.grid[pipe][s] + 1) << (3 * s);
    c |= static_cast<Code>(n) << kCountShift;
    if (p.finished[pipe]) c |= kFinished;
    return c;
}

// Pipe order ignored: the sorted codes, three 19-bit codes a word.
Key Canonical(const std::array<Code, kMaxPipes>& pipes, int count) {
    std::array<Code, kMaxPipes> s{};
    std::copy(pipes.begin(), pipes.begin() + count, s.begin());
    std::sort(s.begin(), s.begin() + count);
    Key k{};
    for (int i = 0; i < kMaxPipes; ++i) k.w[i / 3] |= static_cast<uint64_t>(s[i]) << (19 * (i % 3));
    k.w[0] |= kUsed;
    return k;
}

uint64_t Hash(const Key& k) {
    uint64_t h = k.w[0] * 0x9E3779B97F4A7C15ull;
    h ^= (k.w[1] + 0x632BE59BD9B4E019ull) * 0xC2B2AE3D27D4EB4Full;
    h ^= (k.w[2] + 0x165667B19E3779F9ull) * 0xD6E8FEB86659FD93ull;
    return h ^ (h >> 29);
}

}  // namespace

void Solver::Clear() {
    nodes_.clear();
    if (used_ > 0) std::fill(table_.begin(), table_.end(), Key{});
    used_ = 0;
}

bool Solver::Insert(const Key& k) {
    if (table_.empty() || (used_ + 1) * 2 > table_.size()) {
        std::vector<Key> old(std::max<size_t>(table_.size() * 2, 4096), Key{});
        old.swap(table_);
        used_ = 0;
        for (auto& e : old)
            if (e.w[0] & kUsed) Insert(e);
    }
    size_t mask = table_.size() - 1;
    for (size_t i = Hash(k) & mask;; i = (i + 1) & mask) {
        if (!(table_[i].w[0] & kUsed)) {
            table_[i] = k;
            ++used_;
            return true;
        }
        if (table_[i] == k) return false;
    }
}

Result Solver::Solve(const Position& start) {
    if (auto error = Validate(start); !error.empty()) throw std::invalid_argument(error);
    Clear();
    const int pipes = start.Pipes();
    const int need = start.colours;

    Node root{};
    for (int i = 0; i < pipes; ++i) root.pipes[i] = Encode(start, i);
    root.parent = -1;
    Result result;
    if (start.FinishedCount() >= need) {
        result.winnable = true;
        result.searched = 1;
        return result;
    }
    nodes_.push_back(root);
    Insert(Canonical(root.pipes, pipes));

    for (size_t at = 0; at < nodes_.size(); ++at) {
        const std::array<Code, kMaxPipes> here = nodes_[at].pipes;
        int finished = 0;
        for (int i = 0; i < pipes; ++i) finished += (here[i] & kFinished) ? 1 : 0;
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
                Code from = (src & ~(7u << (3 * (n - 1))) & ~(7u << kCountShift)) | (static_cast<Code>(n - 1) << kCountShift);
                Code to = (dst & ~(7u << kCountShift)) | (static_cast<Code>(ball) << (3 * m)) |
                          (static_cast<Code>(m + 1) << kCountShift);
                bool completes = false;
                if (m + 1 == kSlots) {
                    Code one = static_cast<Code>(ball);
                    Code five = one | one << 3 | one << 6 | one << 9 | one << 12;
                    completes = (to & 0x7FFF) == five;
                    if (completes) to |= kFinished;
                }
                Node next{};
                next.pipes = here;
                next.pipes[a] = from;
                next.pipes[b] = to;
                next.parent = static_cast<int32_t>(at);
                next.from = static_cast<uint8_t>(a);
                next.to = static_cast<uint8_t>(b);
                if (!Insert(Canonical(next.pipes, pipes))) continue;
                nodes_.push_back(next);
                if (completes && finished + 1 >= need) {
                    result.winnable = true;
                    result.searched = used_;
                    for (int32_t i = static_cast<int32_t>(nodes_.size()) - 1; nodes_[i].parent >= 0; i = nodes_[i].parent)
                        result.line.push_back({nodes_[i].from, nodes_[i].to});
                    std::reverse(result.line.begin(), result.line.end());
                    return result;
                }
            }
        }
    }
    result.searched = used_;
    return result;
}

Result Solve(const Position& start) {
    Solver s;
    return s.Solve(start);
}

}  // namespace zentrel::solver
