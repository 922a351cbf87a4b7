#pragma once
// What the search says about the board once it has settled (no ball lifted or in flight): can
// the level still be won, how many undo presses lead back to the nearest position of the undo
// history that can, and a shortest winning line. One search per new settled position; history
// positions are kept by depth, so undoing and replaying costs nothing.
#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "engine/maths.h"
#include "solver/solver.h"

namespace zen {
class JsonWriter;
class World;
}  // namespace zen

namespace zentrel {

class GameManager;

struct BoardAnalysis {
    bool settled = false;  // the rest holds only while settled
    bool winnable = false;
    std::optional<int> undosToWinnable;  // 0 when winnable; none when no history position can be won
    std::vector<solver::Move> solution;  // empty when there is none (or the level is already won)
};

// The search's view of the board as it stands (tags to colour indices, finished pipes).
solver::Position BoardPosition(const GameManager& gm);
// The same into `p`, reusing its storage.
void ReadBoardPosition(const GameManager& gm, solver::Position& p);

// The dump's `winnable`, `undosToWinnable` and `solution`; a line as [[from, to], ...].
void DumpAnalysis(const BoardAnalysis& a, zen::JsonWriter& out);
void WriteLine(const std::vector<solver::Move>& line, zen::JsonWriter& out);

// The `solve` command: a shortest winning line of the running level's grid as it stands, [] when
// it cannot be won; false with `error` outside a level scene.
bool SolveRunningBoard(zen::World& world, std::string& line, std::string& error);

class BoardAnalyst {
public:
    // Cheap while nothing changes; searches only when a new settled position appears. With a
    // budget (positions taken from the search's queue) the work is spread over several calls,
    // and until it is done the answer reads as not settled yet.
    static constexpr size_t kUnbounded = SIZE_MAX;
    const BoardAnalysis& Analyse(const GameManager& gm, bool settled, size_t budget = kUnbounded);
    size_t Searches() const { return searches_; }
    // What the last Analyse call left of its budget.
    size_t LeftOver() const { return leftOver_; }
    // The winning line found for history depth `depth` when it holds position `p`, else null.
    const std::vector<solver::Move>* LineAt(size_t depth, const solver::Position& p) const;

    // What the last complete answer was read from: the balls on the grid, where each ball and
    // its slot sit, the finished pipes and the undo history. While all of it is as it was (and
    // nothing is in flight) the answer stands, and a frame need not read the board again.
    bool Unchanged(const GameManager& gm) const;
    void Remember(const GameManager& gm);
    void Forget() { quiet_ = false; }
    const BoardAnalysis& Result() const { return result_; }

private:
    struct Entry {
        solver::Position position;
        bool winnable = false;
        std::vector<solver::Move> line;
    };
    // The entry of history depth `depth` holding `p`, searching for it within `budget`; null
    // while the search still runs.
    const Entry* At(size_t depth, const solver::Position& p, size_t& budget);

    solver::Solver solver_;
    bool searching_ = false;  // solver_ is part way through the position of `searchDepth_`
    size_t searchDepth_ = 0;
    std::vector<std::optional<Entry>> byDepth_;
    // The position and history being answered, how far back the walk has come, and the answer.
    solver::Position here_;  // the board as read this call
    std::optional<solver::Position> last_;
    std::vector<int> lastFrom_, lastTo_;
    solver::Position back_;
    size_t walked_ = 0;
    bool complete_ = false;
    BoardAnalysis result_;
    size_t searches_ = 0;
    struct Seen {
        const void* ball;
        const void* ballParent;
        zen::Vec3 ballAt;
        const void* slot;
        zen::Vec3 slotAt;
        int colour;
    };
    bool quiet_ = false;
    std::vector<Seen> seen_;
    std::vector<const void*> seenFinished_;
    size_t leftOver_ = 0;
};

// The stars of a win in `moves` against `par`: 3 at the par (or under), 2 within a quarter
// more, else 1.
int StarsFor(int moves, int par);

}  // namespace zentrel
