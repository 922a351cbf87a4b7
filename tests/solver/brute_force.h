#pragma once
// A second, deliberately plain search to check the solver against, written from the move rules
// alone: every board reachable from a start, then the distance of each to the nearest win,
// walking the moves backwards from the won boards. Boards are packed (a 16-bit word a pipe) and
// kept with their pipes sorted, since which pipe is which changes no line's length; that keeps a
// 7-colour start with millions of ordered boards to a few hundred thousand.
#include <algorithm>
#include <array>
#include <cstdint>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

namespace brute {

// A board as text: per pipe five characters ('.' empty, 'a'.. colours, bottom first) and then
// '*' when finished or '-' when not.
struct Board {
    std::string cells;
    int pipes = 0;
    int need = 0;
};

constexpr int kMaxPipes = 12;

// One pipe: slot s in bits 3s..3s+2 (0 empty, colour + 1), bottom first; bit 15 when finished.
using Pipe = uint16_t;
constexpr Pipe kFinished = 1u << 15;

inline int Slot(Pipe p, int s) { return (p >> (3 * s)) & 7; }
inline int Height(Pipe p) {
    int n = 0;
    while (n < 5 && Slot(p, n) != 0) ++n;
    return n;
}

// The pipes sorted, unused places zero.
struct Packed {
    std::array<Pipe, kMaxPipes> pipe{};
    bool operator==(const Packed&) const = default;
};

inline Packed Sorted(Packed b, int pipes) {
    std::sort(b.pipe.begin(), b.pipe.begin() + pipes);
    return b;
}

inline Packed Pack(const Board& b) {
    if (b.pipes < 1 || b.pipes > kMaxPipes || b.cells.size() != static_cast<size_t>(6 * b.pipes))
        throw std::invalid_argument("board text does not match its pipe count");
    Packed out;
    for (int p = 0; p < b.pipes; ++p) {
        Pipe code = 0;
        for (int s = 0; s < 5; ++s) {
            char c = b.cells[6 * p + s];
            if (c == '.') continue;
            if (c < 'a' || c > 'g') throw std::invalid_argument("board text has an unknown ball");
            code |= static_cast<Pipe>((c - 'a' + 1) << (3 * s));
        }
        if (b.cells[6 * p + 5] == '*') code |= kFinished;
        out.pipe[p] = code;
    }
    return Sorted(out, b.pipes);
}

inline bool Won(const Packed& b, int pipes, int need) {
    int f = 0;
    for (int p = 0; p < pipes; ++p) f += (b.pipe[p] & kFinished) != 0;
    return f >= need;
}

template <class Visit>
void ForEachSuccessor(const Packed& b, int pipes, Visit&& visit) {
    for (int from = 0; from < pipes; ++from) {
        Pipe src = b.pipe[from];
        int h = Height(src);
        if (h == 0 || (src & kFinished)) continue;  // nothing to lift, or a finished pipe
        int ball = Slot(src, h - 1);
        for (int to = 0; to < pipes; ++to) {
            Pipe dst = b.pipe[to];
            if (to == from || (dst & kFinished)) continue;
            int g = Height(dst);
            if (g == 5 || (g > 0 && Slot(dst, g - 1) != ball)) continue;
            Packed next = b;
            next.pipe[from] = static_cast<Pipe>(src & ~(7u << (3 * (h - 1))));
            Pipe grown = static_cast<Pipe>(dst | (ball << (3 * g)));
            bool complete = g == 4;
            for (int s = 0; s < 5 && complete; ++s) complete = Slot(grown, s) == ball;
            next.pipe[to] = complete ? static_cast<Pipe>(grown | kFinished) : grown;
            visit(Sorted(next, pipes));
        }
    }
}

// Every board reachable from one start, with its distance to the nearest win.
class Reachable {
public:
    explicit Reachable(const Board& start) : pipes_(start.pipes), need_(start.need) {
        slots_.assign(1 << 16, -1);
        // Breadth first: boards are numbered in the order found, so board `at`'s moves are the
        // edges from first_[at] to first_[at + 1].
        std::vector<uint32_t> first, to;
        Add(Pack(start));
        for (size_t at = 0; at < boards_.size(); ++at) {
            first.push_back(static_cast<uint32_t>(to.size()));
            if (Won(boards_[at], pipes_, need_)) continue;  // a line ends at its win
            Packed here = boards_[at];
            ForEachSuccessor(here, pipes_, [&](const Packed& next) { to.push_back(static_cast<uint32_t>(Add(next))); });
        }
        first.push_back(static_cast<uint32_t>(to.size()));
        size_t n = boards_.size();

        // The same edges backwards, then the distances from the won boards out.
        std::vector<uint32_t> firstBack(n + 1, 0), from(to.size());
        for (uint32_t t : to) ++firstBack[t + 1];
        for (size_t i = 0; i < n; ++i) firstBack[i + 1] += firstBack[i];
        std::vector<uint32_t> fill(firstBack.begin(), firstBack.end() - 1);
        for (size_t at = 0; at < n; ++at)
            for (uint32_t e = first[at]; e < first[at + 1]; ++e) from[fill[to[e]]++] = static_cast<uint32_t>(at);
        toWin_.assign(n, -1);
        std::vector<uint32_t> queue;
        queue.reserve(n);
        for (size_t i = 0; i < n; ++i)
            if (Won(boards_[i], pipes_, need_)) {
                toWin_[i] = 0;
                queue.push_back(static_cast<uint32_t>(i));
            }
        for (size_t q = 0; q < queue.size(); ++q) {
            uint32_t at = queue[q];
            for (uint32_t e = firstBack[at]; e < firstBack[at + 1]; ++e)
                if (toWin_[from[e]] < 0) {
                    toWin_[from[e]] = toWin_[at] + 1;
                    queue.push_back(from[e]);
                }
        }
    }

    // Length of a shortest winning line from a board reachable from the start, or nothing when
    // it cannot be won.
    std::optional<int> ShortestWin(const std::string& board) const {
        int id = Find(Pack({board, pipes_, need_}));
        if (id < 0) throw std::logic_error("board not reachable from the start");
        int d = toWin_[id];
        return d < 0 ? std::nullopt : std::optional<int>(d);
    }
    size_t Size() const { return boards_.size(); }

private:
    static uint64_t Hash(const Packed& b) {
        uint64_t h = 0x9E3779B97F4A7C15ull;
        for (Pipe p : b.pipe) h = (h ^ p) * 0xFF51AFD7ED558CCDull;
        return h ^ (h >> 29);
    }
    size_t SlotOf(const Packed& b) const {
        size_t mask = slots_.size() - 1;
        size_t i = Hash(b) & mask;
        while (slots_[i] >= 0 && !(boards_[slots_[i]] == b)) i = (i + 1) & mask;
        return i;
    }
    int Find(const Packed& b) const { return slots_[SlotOf(b)]; }
    int Add(const Packed& b) {
        size_t i = SlotOf(b);
        if (slots_[i] >= 0) return slots_[i];
        slots_[i] = static_cast<int32_t>(boards_.size());
        boards_.push_back(b);
        if (2 * boards_.size() > slots_.size()) Grow();
        return static_cast<int>(boards_.size()) - 1;
    }
    void Grow() {
        slots_.assign(2 * slots_.size(), -1);
        for (size_t id = 0; id < boards_.size(); ++id) slots_[SlotOf(boards_[id])] = static_cast<int32_t>(id);
    }

    int pipes_, need_;
    std::vector<Packed> boards_;
    std::vector<int32_t> slots_;  // open addressing into boards_, -1 free
    std::vector<int> toWin_;
};

inline std::optional<int> ShortestWin(const Board& b) { return Reachable(b).ShortestWin(b.cells); }

}  // namespace brute
