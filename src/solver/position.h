#pragma once
// A board as the search sees it: colour indices by pipe and slot, and which pipes are finished.
// The moves are the game's: the top ball of an unfinished pipe onto an empty pipe, or onto an
// unfinished pipe whose top ball has its colour and which has room. A move that fills a pipe
// with five balls of one colour finishes it; the level is won when `colours` pipes are finished.
#include <array>
#include <string>
#include <vector>

namespace zentrel::solver {

constexpr int kSlots = 5;
constexpr int kMaxPipes = 9;
constexpr int kMaxColours = 7;
constexpr int kNoBall = -1;

struct Move {
    int from = 0;
    int to = 0;
    bool operator==(const Move&) const = default;
};

struct Position {
    std::vector<std::array<int, kSlots>> grid;  // [pipe][slot], slot 0 at the bottom, kNoBall empty
    std::vector<bool> finished;                 // by pipe
    int colours = 0;                            // finished pipes needed to win

    int Pipes() const { return static_cast<int>(grid.size()); }
    int Count(int pipe) const;  // balls in the pipe
    int Top(int pipe) const;    // colour of its top ball, kNoBall when empty
    int FinishedCount() const;
    bool Won() const { return FinishedCount() >= colours; }
    bool IsLegal(Move m) const;
    // Plays a legal move, finishing the target when it completes.
    void Apply(Move m);
    std::vector<Move> LegalMoves() const;
};

// Empty when the position is one the search can take, else what is wrong with it.
std::string Validate(const Position& p);

}  // namespace zentrel::solver
