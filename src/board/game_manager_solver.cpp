// The board's settled-position hook: the search's answers for the position on the board, kept
// until the board settles somewhere else.
#include "board/board_analysis.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "board/board_hints.h"
#include "board/game_manager.h"
#include "engine/json_writer.h"
#include "engine/maths.h"
#include "engine/world.h"

namespace zentrel {

namespace {

// Cached answers are matched on content, so the finished flags and the colour count must agree as
// well as the balls.
bool SamePosition(const solver::Position& a, const solver::Position& b) {
    return a.grid == b.grid && a.finished == b.finished && a.colours == b.colours;
}

// The undo of move k, on the grid alone: the target's top ball goes back onto the source, and
// the target leaves the finished pipes.
void TakeBack(solver::Position& p, int from, int to) {
    // Count gives the number of balls, so the top one sits at n - 1 and the first free slot of the
    // source is m. With three balls on the target and one on the source, slot 2 there goes to slot
    // 1 here.
    int n = p.Count(to);
    if (n == 0) return;
    int ball = p.grid[to][n - 1];
    p.grid[to][n - 1] = solver::kNoBall;
    int m = p.Count(from);
    if (m < solver::kSlots) p.grid[from][m] = ball;
    // Cleared whether or not the move had completed the pipe: having just lost a ball, it cannot
    // be a finished one.
    p.finished[to] = false;
}

}  // namespace

// Overwrites p completely while reusing its storage, so the same Position can be passed in on
// every call. Two pipes are taken as spare: seven pipes mean five colours.
void ReadBoardPosition(const GameManager& gm, solver::Position& p) {
    p.colours = gm.NumberOfPipes - 2;
    p.grid.resize(gm.BallArray.size());
    p.finished.assign(gm.BallArray.size(), false);
    for (size_t i = 0; i < gm.BallArray.size(); ++i) {
        p.grid[i].fill(solver::kNoBall);
        int s = 0;
        for (auto& ball : gm.BallArray[i]) {
            // Balls are packed from the bottom, so the first empty slot ends the pipe.
            if (!ball) break;
            int c = 0;
            while (c < solver::kMaxColours && gm.BallTag[c] != ball->tag) ++c;
            p.grid[i][s++] = c < solver::kMaxColours ? c : 0;
        }
        // The finished state comes from the game's own list, matched by pipe object, and not from
        // the colours of the balls.
        for (auto& f : gm.FinishedPipeList)
            if (i < gm.Pipe.size() && f == gm.Pipe[i]) p.finished[i] = true;
    }
}

solver::Position BoardPosition(const GameManager& gm) {
    solver::Position p;
    ReadBoardPosition(gm, p);
    return p;
}

// Keeps one answer per history depth and replaces it when a different position turns up there. A
// null return means the budget ran out and the search can be resumed. The pointer leads into the
// cache, so use it before a later call rewrites that slot or grows byDepth_.
const BoardAnalyst::Entry* BoardAnalyst::At(size_t depth, const solver::Position& p, size_t& budget) {
    if (byDepth_.size() <= depth) byDepth_.resize(depth + 1);
    auto& slot = byDepth_[depth];
    if (slot && SamePosition(slot->position, p)) return &*slot;
    // There is one solver for all depths, and only the depth is compared here. A caller whose
    // position changes at the same depth must clear searching_ first, or the old search would be
    // resumed and its answer stored under the new position.
    if (!searching_ || searchDepth_ != depth) {
        solver_.Start(p);
        searching_ = true;
        searchDepth_ = depth;
        ++searches_;
    }
    const size_t step = std::min<size_t>(budget, 1 << 30);
    if (!solver_.Run(step)) {
        budget = 0;
        return nullptr;
    }
    // The whole step is charged even if the search ended early, so a budget of up to 1 << 30 drops
    // to 0 here, while SIZE_MAX still leaves plenty for the next depth.
    budget -= std::min(budget, step);
    searching_ = false;
    auto r = solver_.Outcome();
    slot = Entry{p, r.winnable, std::move(r.line)};
    return &*slot;
}

// Only looks into the cache and starts no search. Null covers an unsearched depth, a different
// position and a lost one alike, so it does not prove that the position cannot be won.
const std::vector<solver::Move>* BoardAnalyst::LineAt(size_t depth, const solver::Position& p) const {
    if (depth >= byDepth_.size() || !byDepth_[depth] || !byDepth_[depth]->winnable) return nullptr;
    if (!SamePosition(byDepth_[depth]->position, p)) return nullptr;
    return &byDepth_[depth]->line;
}

const BoardAnalysis& BoardAnalyst::Analyse(const GameManager& gm, bool settled, size_t budget) {
    leftOver_ = budget;
    struct KeepLeft {
        size_t& budget;
        size_t& left;
        // Runs on every return below, so leftOver_ is right whichever way the call ends.
        ~KeepLeft() { left = budget; }
    } keep{budget, leftOver_};
    // A ball in motion drops the result and the walk, but byDepth_ stays, so positions already
    // answered need no second search.
    if (!settled) {
        result_ = {};
        last_.reset();
        searching_ = false;
        return result_;
    }
    // Read into storage kept from the last call, so a frame where nothing moved allocates nothing.
    ReadBoardPosition(gm, here_);
    // The move history is compared too, because the same grid reached by other moves has other
    // positions to walk back through.
    const bool same = last_ && SamePosition(*last_, here_) && lastFrom_ == gm.PreviousPipeUndoArray && lastTo_ == gm.CurrentPipeUndoArray;
    if (same && complete_) return result_;
    if (!same) {
        if (!solver::Validate(here_).empty()) {  // not a board the search can read: say nothing
            result_ = {};
            return result_;
        }
        last_ = here_;
        lastFrom_ = gm.PreviousPipeUndoArray;
        lastTo_ = gm.CurrentPipeUndoArray;
        // back_ is the position being examined and walked_ the number of moves taken back to reach
        // it. Both outlive the call, which lets a walk cut short by the budget carry on where it
        // stopped.
        back_ = here_;
        walked_ = 0;
        complete_ = false;
        searching_ = false;
        result_ = {};
    }
    const size_t depth = lastTo_.size();
    // Winnable history positions form a prefix (replaying the moves wins from any earlier one),
    // so the nearest is the first winnable one walking back.
    while (!complete_) {
        // Depth is the number of moves played. After five moves, if depths 5 and 4 are lost and
        // depth 3 can be won, walked_ ends at 2 and so does undosToWinnable.
        const Entry* e = At(depth - walked_, back_, budget);
        if (!e) return result_;  // not settled yet: the search goes on in the next call
        if (walked_ == 0) {
            result_.winnable = e->winnable;
            result_.solution = e->line;
        }
        if (e->winnable) {
            result_.undosToWinnable = static_cast<int>(walked_);
            complete_ = true;
        } else if (walked_ == depth) {
            complete_ = true;  // no history position can be won
        } else {
            ++walked_;
            // Taken after the increment, so the first step back undoes the last move: with five
            // moves, index 4.
            const size_t i = depth - walked_;
            TakeBack(back_, lastFrom_[i], lastTo_[i]);
        }
    }
    result_.settled = true;
    return result_;
}

// A lifted ball at rest also makes this false: it still holds its slot in the grid but is not at
// that slot's position.
bool GameManager::Settled() const {
    if (MoveMeUp || MovePreviousBallDown || SwapTheBallBool || moveRoutines_ > 0 || IsRoutineRunning(undoFlight_)) return false;
    for (int p = 0; p < NumberOfPipes && p < static_cast<int>(BallArray.size()); ++p)
        for (int s = 0; s < 5; ++s) {
            const auto& ball = BallArray[p][s];
            if (!ball) break;
            // Each pipe takes six entries of BallPos and the first is skipped here, so pipe 2,
            // slot 3 is entry 16.
            const size_t a = static_cast<size_t>(6 * p + s + 1);
            if (a >= BallPos.size() || !BallPos[a]) return false;
            if (!zen::NearlyEqual(ball->WorldPosition(), BallPos[a]->WorldPosition())) return false;
        }
    return true;
}

namespace {

// std::string's == without the call into the library's memcmp: tags are a few letters.
bool SameText(const std::string& a, const std::string& b) {
    const size_t n = a.size();
    if (n != b.size()) return false;
    const char* x = a.data();
    const char* y = b.data();
    for (size_t i = 0; i < n; ++i)
        if (x[i] != y[i]) return false;
    return true;
}

// Bitwise equal, or else equal as floats: a snapshot holds no NaN (see Remember), so bitwise
// equal means equal, and only a place that did change pays for the float comparison.
bool SamePlace(const zen::Vec3& was, const zen::Vec3& now) { return std::memcmp(&was, &now, sizeof(zen::Vec3)) == 0 || was == now; }

bool HasNaN(const zen::Vec3& v) { return std::isnan(v.x) || std::isnan(v.y) || std::isnan(v.z); }

}  // namespace

bool BoardAnalyst::Unchanged(const GameManager& gm) const {
    if (!quiet_ || lastFrom_ != gm.PreviousPipeUndoArray || lastTo_ != gm.CurrentPipeUndoArray) return false;
    if (seenFinished_.size() != gm.FinishedPipeList.size()) return false;
    for (size_t i = 0; i < seenFinished_.size(); ++i)
        if (seenFinished_[i] != gm.FinishedPipeList[i].get()) return false;
    const Seen* was = seen_.data();
    const Seen* const end = was + seen_.size();
    const size_t pipes = std::min(static_cast<size_t>(std::max(gm.NumberOfPipes, 0)), gm.BallArray.size());
    for (size_t p = 0; p < pipes; ++p) {
        const auto& row = gm.BallArray[p];
        for (size_t s = 0; s < 5; ++s, ++was) {
            const zen::SceneObject* ball = row[s].get();
            if (was == end || was->ball != ball) return false;
            if (!ball) {
                ++was;
                break;
            }
            const size_t a = 6 * p + s + 1;
            const zen::SceneObject* slot = a < gm.BallPos.size() ? gm.BallPos[a].get() : nullptr;
            if (was->slot != slot || !slot || !SamePlace(was->slotAt, slot->localPosition)) return false;
            if (was->ballParent != ball->ParentPointer() || !SamePlace(was->ballAt, ball->localPosition)) return false;
            if (!SameText(ball->tag, gm.BallTag[static_cast<size_t>(was->colour)])) return false;
        }
    }
    return was == end;
}

void BoardAnalyst::Remember(const GameManager& gm) {
    seen_.clear();
    seenFinished_.clear();
    for (auto& f : gm.FinishedPipeList) seenFinished_.push_back(f.get());
    for (int p = 0; p < gm.NumberOfPipes && p < static_cast<int>(gm.BallArray.size()); ++p)
        for (int s = 0; s < 5; ++s) {
            const zen::SceneObject* ball = gm.BallArray[p][s].get();
            if (!ball) {
                seen_.push_back({nullptr, nullptr, {}, nullptr, {}, 0});
                break;
            }
            const size_t a = static_cast<size_t>(6 * p + s + 1);
            const zen::SceneObject* slot = a < gm.BallPos.size() ? gm.BallPos[a].get() : nullptr;
            int c = 0;
            while (c < solver::kMaxColours && gm.BallTag[static_cast<size_t>(c)] != ball->tag) ++c;
            if (!slot || c == solver::kMaxColours) return;  // not a board to trust a snapshot of
            // A NaN never compares equal, so such a snapshot would never hold: take none.
            if (HasNaN(ball->localPosition) || HasNaN(slot->localPosition)) return;
            seen_.push_back({ball, ball->ParentPointer(), ball->localPosition, slot, slot->localPosition, c});
        }
    quiet_ = true;
}

const BoardAnalysis& GameManager::SettledAnalysis(size_t budget) const {
    if (!analyst_) analyst_ = std::make_shared<BoardAnalyst>();
    // Nothing in flight and nothing moved since the last answer: it stands, and no search ran.
    const bool still = !MoveMeUp && !MovePreviousBallDown && !SwapTheBallBool && moveRoutines_ == 0 && !IsRoutineRunning(undoFlight_);
    const bool quiet = still && analyst_->Unchanged(*this);
    if (!quiet) analyst_->Forget();
    const BoardAnalysis& a = quiet ? analyst_->Result() : analyst_->Analyse(*this, Settled(), budget);
    // Only a complete answer is remembered; an unfinished one must go through Analyse again next
    // time to get further.
    if (!quiet && a.settled) analyst_->Remember(*this);
    // What a frame's bounded search leaves is the par's; a frame without one leaves it all.
    if (budget != SIZE_MAX) {
        budgetFrame_ = GetWorld().FrameCount();
        budgetLeft_ = quiet ? budget : analyst_->LeftOver();
    }
    return a;
}

size_t GameManager::TakeBudget(size_t wanted) const {
    // The first request of a frame refills the allowance, unless SettledAnalysis has already
    // recorded what its search left for this frame.
    if (budgetFrame_ != GetWorld().FrameCount()) {
        budgetFrame_ = GetWorld().FrameCount();
        budgetLeft_ = BoardHints::kSearchStepsPerFrame;
    }
    const size_t taken = std::min(wanted, budgetLeft_);
    budgetLeft_ -= taken;
    return taken;
}

// Meant to be called repeatedly: each call spends what is left of the frame's steps until par_ is
// set. An emptied deal_ grid marks a deal without a par and ends the attempts.
void GameManager::AdvancePar() {
    if (par_ || deal_.grid.empty()) return;
    // The dead-end search may already have answered the deal itself.
    if (analyst_)
        if (auto line = analyst_->LineAt(0, deal_)) {
            par_ = static_cast<int>(line->size());
            return;
        }
    const size_t budget = TakeBudget(BoardHints::kSearchStepsPerFrame);
    if (budget == 0) return;
    if (!parSearch_) {
        if (!solver::Validate(deal_).empty()) {
            deal_.grid.clear();  // not a board the search can read: no par
            return;
        }
        parSearch_ = std::make_shared<solver::Solver>();
        parSearch_->Start(deal_);
    }
    // parSearch_ is kept when the budget runs out, so the next call continues the same search.
    if (!parSearch_->Run(budget)) return;
    if (parSearch_->Outcome().winnable) par_ = static_cast<int>(parSearch_->Outcome().line.size());
    else deal_.grid.clear();
    parSearch_.reset();
}

// With a par of 10, 10 moves earn three stars, 12 earn two (48 <= 50) and 13 earn one (52 > 50).
// Below a par of 4 a single extra move already drops to one star.
int StarsFor(int moves, int par) {
    if (moves <= par) return 3;
    if (4 * moves <= 5 * par) return 2;  // within a quarter more than the par
    return 1;
}

// Stays empty after a win until the par search has finished, so callers must allow for stars that
// arrive late.
std::optional<int> GameManager::Stars() const {
    if (!won_ || !par_) return std::nullopt;
    return StarsFor(movesAtWin_, *par_);
}

// Writes each move as a pair of pipe indices, for example [[0,3],[2,0]].
void WriteLine(const std::vector<solver::Move>& line, zen::JsonWriter& out) {
    out.BeginArray();
    for (auto m : line) out.BeginArray().Int(m.from).Int(m.to).EndArray();
    out.EndArray();
}

// Answers for the first live GameManager only. It reads the grid without asking whether the board
// is settled, so a lifted ball counts in the slot it still holds.
bool SolveRunningBoard(zen::World& world, std::string& line, std::string& error) {
    for (auto& gm : world.ComponentsOf<GameManager>()) {
        if (!gm) continue;
        solver::Position p = BoardPosition(*gm);
        if (auto why = solver::Validate(p); !why.empty()) {
            error = "the board cannot be searched: " + why;
            return false;
        }
        zen::JsonWriter out;
        WriteLine(solver::Solve(p).line, out);
        line = out.str();
        return true;
    }
    error = "'solve' needs a level scene";
    return false;
}

// Null stands for not known yet, which keeps an unfinished search apart from a lost board. Once
// settled, a null undosToWinnable means that no position in the history can be won.
void DumpAnalysis(const BoardAnalysis& a, zen::JsonWriter& out) {
    out.Key("winnable");
    if (a.settled) out.Bool(a.winnable);
    else out.Null();
    out.Key("undosToWinnable");
    if (a.settled && a.undosToWinnable) out.Int(*a.undosToWinnable);
    else out.Null();
    out.Key("solution");
    WriteLine(a.solution, out);
}

}  // namespace zentrel
