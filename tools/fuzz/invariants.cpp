/*
 * Looks for a broken board rule in the current world and returns the first one found as text.
 * Positions are tested for NaN and infinity in every scene; the board rules follow only when an
 * active board has been dealt. Those that hold even in mid-move come first: cells, colours and
 * undo stacks. Ball positions are compared with their anchors only once input has been quiet and
 * no movement is pending, because a ball in flight is rightly away from its cell.
 */
#include "fuzz/invariants.h"

#include <cmath>
#include <map>

#include "board/game_manager.h"
#include "engine/world.h"
#include "names/scene_list.h"

namespace zentrel::fuzz {

namespace {

constexpr double kQuietSeconds = 2.0;  // no tap for this long before balls must be at rest
constexpr float kPlaceTolerance = 1e-3f;

bool Finite(zen::Vec3 v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }

bool Near(zen::Vec3 a, zen::Vec3 b) {
    // The tolerance applies to each axis separately, and a NaN coordinate makes the result false.
    return std::fabs(a.x - b.x) <= kPlaceTolerance && std::fabs(a.y - b.y) <= kPlaceTolerance && std::fabs(a.z - b.z) <= kPlaceTolerance;
}

GameManager* BoardOf(zen::World& world) {
    GameManager* board = nullptr;
    world.ForEachComponent<GameManager>([&](const std::shared_ptr<GameManager>& g) {
        // The walk does not stop early, so the null test is what keeps the first active board.
        if (!board && g->Object().ActiveInHierarchy()) board = g.get();
    });
    return board;
}

// No motion of any ball is under way or owed: the routines that move balls have ended and no
// rise, lowering, move or undo flag is up.
bool AtRest(zen::World& world, const GameManager& gm) {
    if (gm.MoveMeUp || gm.MovePreviousBallDown || gm.SwapTheBallBool || gm.SwapProcess || gm.SwapProcessUndo || gm.SwapProcessUndoPartTwo ||
        gm.MoveRoutinesRunning() > 0)
        return false;
    // Besides the countdown and the bomb fuse (which move no ball), nothing may still run.
    size_t expected = (world.IsRoutineRunning(gm.Timer_ie) ? 1 : 0) + (world.IsRoutineRunning(gm.BombRoutine) ? 1 : 0);
    // With only the countdown running, one pending routine is allowed; a second one means that
    // something else is still at work.
    return world.PendingRoutineCount() <= expected;
}

std::string CheckBoard(zen::World& world, GameManager& gm, const CheckContext& context, uint64_t& settledChecks) {
    const int pipes = gm.NumberOfPipes;
    // Must come first: the loops below index BallArray by pipe number up to this count.
    if (static_cast<int>(gm.BallArray.size()) != pipes)
        return "BallArray has " + std::to_string(gm.BallArray.size()) + " pipes of " + std::to_string(pipes);

    std::map<const SceneObject*, int> seen;
    std::map<std::string, int> perColour;
    for (int p = 0; p < pipes; ++p) {
        bool gap = false;
        for (int s = 0; s < 5; ++s) {
            const auto& b = gm.BallArray[p][s];
            if (!b) {
                gap = true;
                continue;
            }
            // Slots fill from 0 upwards. With slots 0 and 2 filled and 1 empty, the gap is noticed
            // at slot 2; empty slots above the last ball are fine.
            if (gap) return "pipe " + std::to_string(p) + " has a gap below slot " + std::to_string(s) + " (" + b->name + ")";
            if (!b->Alive()) return "pipe " + std::to_string(p) + " slot " + std::to_string(s) + " holds a destroyed ball";
            if (++seen[b.get()] > 1) return b->name + " is in more than one cell";
            ++perColour[b->tag];
        }
    }
    // Catches a live ball that has dropped out of the cells, which the loop above cannot see.
    for (auto& b : gm.Balls)
        if (b && b->Alive() && !seen.count(b.get())) return b->name + " is in no cell";
    if (static_cast<int>(perColour.size()) != gm.Gamedifficulty)
        return std::to_string(perColour.size()) + " colours on a board of " + std::to_string(gm.Gamedifficulty);
    // Together with the colour count this fixes the total: 4 colours mean 20 balls in the cells.
    for (auto& [tag, n] : perColour)
        if (n != 5) return std::to_string(n) + " balls of colour " + tag;

    // The three stacks must grow and shrink together, or their entries no longer describe the same
    // moves.
    if (gm.PreviousPipeUndoArray.size() != gm.CurrentPipeUndoArray.size() || gm.CurrentPipeUndoArray.size() != gm.BallLstUndo.size())
        return "undo stacks of lengths " + std::to_string(gm.PreviousPipeUndoArray.size()) + ", " +
               std::to_string(gm.CurrentPipeUndoArray.size()) + ", " + std::to_string(gm.BallLstUndo.size());
    if (gm.Undo_Counter_Digit < 0) return "undo allowance " + std::to_string(gm.Undo_Counter_Digit);

    // Returning empty here still means that the rules above held; only the position check is put
    // off to a later frame.
    if (world.Time() - context.lastInputTime < kQuietSeconds || !AtRest(world, gm)) return {};
    ++settledChecks;
    for (int p = 0; p < pipes; ++p)
        for (int s = 0; s < 5; ++s) {
            const auto& b = gm.BallArray[p][s];
            if (!b) continue;
            // Each pipe takes six places in BallPos and its slots start at the second: pipe 2,
            // slot 3 gives 6 * 2 + 3 + 1 = 16.
            const size_t a = static_cast<size_t>(6 * p + s + 1);
            if (a >= gm.BallPos.size() || !gm.BallPos[a]) return "no anchor for pipe " + std::to_string(p) + " slot " + std::to_string(s);
            zen::Vec3 at = b->WorldPosition(), anchor = gm.BallPos[a]->WorldPosition();
            if (Near(at, anchor)) continue;
            // The lifted ball: the top of the chosen pipe, resting on that pipe's hover point.
            bool top = s == 4 || !gm.BallArray[p][s + 1];
            // A raised ball may rest away from its anchor only in height: x and z must still match
            // the anchor, while y comes from the pipe's first child.
            auto hover = gm.Pipe[p] ? gm.Pipe[p]->Child(0) : Ref<SceneObject>{};
            if (top && p == gm.PipeIndex && gm.NewBall == b && hover && Near(at, {anchor.x, hover->WorldPosition().y, anchor.z})) continue;
            return b->name + " at rest off its cell (pipe " + std::to_string(p) + " slot " + std::to_string(s) + "): y " +
                   std::to_string(at.y) + " anchor y " + std::to_string(anchor.y);
        }
    return {};
}

}  // namespace

std::string CheckInvariants(zen::World& world, const CheckContext& context, uint64_t& settledChecks) {
    // Runs before the board rules, so a NaN is named as such and not reported as a ball off its
    // cell.
    for (auto& o : world.ObjectList())
        if (o->Alive() && !Finite(o->WorldPosition())) return o->name + " has a position that is not a number";
    GameManager* gm = BoardOf(world);
    if (!gm || gm->BallArray.empty()) return {};  // a menu, or a level before its set-up
    // The scene's own colour count must agree with the one the board was dealt with.
    if (scene_list::LevelColours(world.ActiveSceneName()) != gm->Gamedifficulty)
        return world.ActiveSceneName() + " was dealt for " + std::to_string(gm->Gamedifficulty) + " colours";
    return CheckBoard(world, *gm, context, settledChecks);
}

}  // namespace zentrel::fuzz
