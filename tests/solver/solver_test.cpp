// The solver against a plain breadth-first search on positions from random legal play of real
// deals, and named positions that show the move rules the search must keep.
#include <gtest/gtest.h>

#include <random>
#include <string>

#include "deal/deal.h"
#include "solver/brute_force.h"
#include "solver/solver.h"

namespace {

using zentrel::solver::Move;
using zentrel::solver::Position;
using zentrel::solver::Solver;

// "rrrrg ggggr . *bbbbb": one word a pipe, bottom first; '.' an empty pipe; '*' marks a finished pipe.
Position Parse(const std::string& text, int colours) {
    Position p;
    p.colours = colours;
    size_t i = 0;
    while (i < text.size()) {
        size_t end = text.find(' ', i);
        if (end == std::string::npos) end = text.size();
        std::string word = text.substr(i, end - i);
        i = end + 1;
        std::array<int, 5> pipe;
        pipe.fill(zentrel::solver::kNoBall);
        bool finished = !word.empty() && word[0] == '*';
        if (finished) word = word.substr(1);
        for (size_t s = 0; s < word.size() && word != "."; ++s) pipe[s] = std::string("rgbypsl").find(word[s]);
        p.grid.push_back(pipe);
        p.finished.push_back(finished);
    }
    return p;
}

brute::Board AsText(const Position& p) {
    brute::Board b;
    b.pipes = p.Pipes();
    b.need = p.colours;
    for (int i = 0; i < p.Pipes(); ++i) {
        for (int c : p.grid[i]) b.cells += c < 0 ? '.' : static_cast<char>('a' + c);
        b.cells += p.finished[i] ? '*' : '-';
    }
    return b;
}

// A line is a win when every move is legal in turn and the last leaves the level won.
bool PlaysToWin(Position p, const std::vector<Move>& line) {
    for (auto m : line) {
        if (!p.IsLegal(m)) return false;
        p.Apply(m);
    }
    return p.Won();
}

// Both searches on every position of random legal games from seeded deals; the brute force
// holds every board reachable from each deal.
void CompareOnRandomPlay(int colours, int positions) {
    zentrel::Dealer dealer;
    Solver solver;
    std::mt19937 rng(static_cast<unsigned>(colours));
    int checked = 0, dead = 0;
    auto randomMove = [&](Position& p) {
        auto moves = p.LegalMoves();
        if (moves.empty() || p.Won()) return false;
        p.Apply(moves[rng() % moves.size()]);
        return true;
    };
    for (uint64_t seed = 1; checked < positions; ++seed) {
        Position p = dealer.Deal(colours, seed);
        bool alive = true;
        brute::Reachable all(AsText(p));
        for (int k = 0; alive && checked < positions; ++k) {
            auto r = solver.Solve(p);
            auto expected = all.ShortestWin(AsText(p).cells);
            ASSERT_EQ(r.winnable, expected.has_value()) << "seed " << seed << ", move " << k;
            if (expected) {
                ASSERT_EQ(static_cast<int>(r.line.size()), *expected) << "seed " << seed << ", move " << k;
                ASSERT_TRUE(PlaysToWin(p, r.line)) << "seed " << seed << ", move " << k;
            } else {
                ++dead;
            }
            ++checked;
            alive = randomMove(p);
        }
    }
    // The games must reach dead ends too, or the comparison says little about them.
    EXPECT_GT(dead, positions / 100) << colours << " colours";
}

constexpr int kPositions = 10000;

TEST(SolverExactness, FourColoursAgreeWithBruteForce) { CompareOnRandomPlay(4, kPositions); }
TEST(SolverExactness, FiveColoursAgreeWithBruteForce) { CompareOnRandomPlay(5, kPositions); }
TEST(SolverExactness, SevenColoursAgreeWithBruteForce) { CompareOnRandomPlay(7, kPositions); }

struct Named {
    const char* name;
    const char* board;
    int colours;
    bool winnable;
    int length;  // of a shortest line, when winnable
};

TEST(SolverCases, NamedPositions) {
    const Named cases[] = {
        // Only an empty pipe takes a ball here; without it nothing can move at all.
        {"only through an empty pipe", "rrrrg ggggr .", 2, true, 3},
        {"no empty pipe, no move", "rrrrg ggggr", 2, false, 0},
        // A complete pipe counts only while it is on the finished list; one that is not must be
        // completed again, which takes a ball out and back.
        {"finished pipe counts", "*rrrrr gggg g", 2, true, 1},
        {"complete but not finished", "rrrrr gggg g", 2, true, 3},
        // Taking a ball out of the finished pipe and back would complete it a second time in two
        // moves; the greens need three.
        {"finished pipes left alone", "*rrrrr gg gg g .", 2, true, 3},
        {"already won", "*rrrrr *ggggg . .", 2, true, 0},
    };
    for (auto& c : cases) {
        Position p = Parse(c.board, c.colours);
        auto r = zentrel::solver::Solve(p);
        EXPECT_EQ(r.winnable, c.winnable) << c.name;
        if (c.winnable) {
            EXPECT_EQ(static_cast<int>(r.line.size()), c.length) << c.name;
            EXPECT_TRUE(PlaysToWin(p, r.line)) << c.name;
        }
        auto expected = brute::ShortestWin(AsText(p));
        EXPECT_EQ(expected.has_value(), c.winnable) << c.name << " (brute force)";
        if (expected && c.winnable) { EXPECT_EQ(*expected, c.length) << c.name << " (brute force)"; }
        for (auto m : r.line) EXPECT_FALSE(p.finished[m.from] || p.finished[m.to]) << c.name;
    }
}

TEST(SolverCases, OneMoveFromADeadEnd) {
    // From random play at five colours: winnable positions with a move that loses the level.
    // The solver must see both sides of that move, and its line must not take it.
    zentrel::Dealer dealer;
    std::mt19937 rng(11);
    int found = 0;
    for (uint64_t seed = 1; seed <= 40 && found < 20; ++seed) {
        Position p = dealer.Deal(5, seed);
        for (int k = 0; k < 30 && found < 20; ++k) {
            auto r = zentrel::solver::Solve(p);
            if (!r.winnable) break;
            auto moves = p.LegalMoves();
            if (moves.empty()) break;
            for (auto m : moves) {
                Position next = p;
                next.Apply(m);
                if (zentrel::solver::Solve(next).winnable) continue;
                ++found;
                EXPECT_FALSE(brute::ShortestWin(AsText(next)).has_value()) << "seed " << seed;
                EXPECT_NE(r.line.front(), m) << "seed " << seed;
            }
            p.Apply(moves[rng() % moves.size()]);
        }
    }
    EXPECT_GT(found, 0);
}

TEST(SolverCases, DealWithLuckyPipes) {
    // Seed 1..300 at five colours holds deals with a pipe complete from the start.
    zentrel::Dealer dealer;
    int lucky = 0;
    for (uint64_t seed = 1; seed <= 300; ++seed) {
        Position p = dealer.Deal(5, seed);
        if (p.FinishedCount() == 0) continue;
        ++lucky;
        auto r = zentrel::solver::Solve(p);
        ASSERT_TRUE(r.winnable) << "seed " << seed;
        EXPECT_TRUE(PlaysToWin(p, r.line)) << "seed " << seed;
        for (auto m : r.line) EXPECT_FALSE(p.finished[m.from] || p.finished[m.to]) << "seed " << seed;
        EXPECT_EQ(static_cast<int>(r.line.size()), *brute::ShortestWin(AsText(p))) << "seed " << seed;
    }
    EXPECT_GT(lucky, 0);
}

TEST(SolverCases, RejectsBoardsItCannotRead) {
    Position gap = Parse("rr .", 1);
    gap.grid[0] = {0, zentrel::solver::kNoBall, 0, zentrel::solver::kNoBall, zentrel::solver::kNoBall};
    EXPECT_THROW(zentrel::solver::Solve(gap), std::invalid_argument);
    Position tooMany = Parse(". . . . . . . . . .", 1);
    EXPECT_THROW(zentrel::solver::Solve(tooMany), std::invalid_argument);
}

}  // namespace
