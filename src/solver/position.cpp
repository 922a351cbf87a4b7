/*
 * Implements the rules of the board on a grid of colour indices, where the number of balls in a
 * pipe is derived from the first empty slot. The other methods build on that count, so it holds
 * only while pipes have no gaps, which Validate checks. Apply relies on the caller having checked
 * the move with IsLegal.
 */
#include "solver/position.h"

namespace zentrel::solver {

int Position::Count(int pipe) const {
    int n = 0;
    while (n < kSlots && grid[pipe][n] != kNoBall) ++n;
    return n;
}

int Position::Top(int pipe) const {
    int n = Count(pipe);
    return n == 0 ? kNoBall : grid[pipe][n - 1];
}

int Position::FinishedCount() const {
    int n = 0;
    for (bool f : finished) n += f ? 1 : 0;
    return n;
}

bool Position::IsLegal(Move m) const {
    if (m.from < 0 || m.to < 0 || m.from >= Pipes() || m.to >= Pipes() || m.from == m.to) return false;
    if (finished[m.from] || finished[m.to]) return false;
    int ball = Top(m.from);
    if (ball == kNoBall) return false;
    int n = Count(m.to);
    return n == 0 || (n < kSlots && grid[m.to][n - 1] == ball);
}

// Both counts are read before the grid changes. With an empty source, the slot index would be -1.
void Position::Apply(Move m) {
    int from = Count(m.from) - 1;
    int to = Count(m.to);
    grid[m.to][to] = grid[m.from][from];
    grid[m.from][from] = kNoBall;
    // Only the fifth ball can finish a pipe. A pipe filled with mixed colours stays unfinished and
    // can still give balls away.
    if (to == kSlots - 1) {
        bool same = true;
        for (int s = 0; s < kSlots; ++s) same = same && grid[m.to][s] == grid[m.to][0];
        if (same) finished[m.to] = true;
    }
}

std::vector<Move> Position::LegalMoves() const {
    std::vector<Move> out;
    for (int a = 0; a < Pipes(); ++a)
        for (int b = 0; b < Pipes(); ++b)
            if (IsLegal({a, b})) out.push_back({a, b});
    return out;
}

std::string Validate(const Position& p) {
    if (p.Pipes() < 1 || p.Pipes() > kMaxPipes) return "a board has 1 to 9 pipes";
    if (p.finished.size() != p.grid.size()) return "one finished flag per pipe";
    if (p.colours < 0 || p.colours > kMaxColours) return "0 to 7 colours";
    for (int i = 0; i < p.Pipes(); ++i) {
        // Slots holding 2, kNoBall, 4 set the flag at slot 1, and the ball at slot 2 is then
        // reported.
        bool gap = false;
        for (int s = 0; s < kSlots; ++s) {
            int c = p.grid[i][s];
            if (c == kNoBall) {
                gap = true;
                continue;
            }
            if (c < 0 || c >= kMaxColours) return "pipe " + std::to_string(i) + " holds an unknown colour";
            if (gap) return "pipe " + std::to_string(i) + " has a gap below a ball";
        }
    }
    return {};
}

}  // namespace zentrel::solver
