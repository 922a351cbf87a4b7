#pragma once
// What a settled board looks like, once every motion has run out: every ball on the anchor of its
// grid cell (the selected ball may instead wait exactly over its pipe), no gaps, no ball twice or
// missing, no motion flag or move routine left, and the unfinished pipes taking taps.
#include <set>
#include <sstream>
#include <string>

#include "level_fixture.h"

namespace board_test {

// Empty when the board is settled and whole, else every fault found, one after another.
inline std::string SettledFault(GameManager& gm) {
    std::ostringstream why;
    if (gm.MoveMeUp || gm.MovePreviousBallDown || gm.SwapTheBallBool) why << "a motion flag is still set; ";
    if (gm.MoveRoutinesRunning() != 0) why << gm.MoveRoutinesRunning() << " move routines still alive; ";
    std::set<const SceneObject*> seen;
    for (int p = 0; p < gm.NumberOfPipes; ++p) {
        bool gap = false;
        for (int s = 0; s < 5; ++s) {
            auto& ball = gm.BallArray[p][s];
            if (!ball) {
                gap = true;
                continue;
            }
            if (gap) why << "pipe " << p << " has a gap below slot " << s << "; ";
            if (!seen.insert(ball.get()).second) why << ball->name << " is in two cells; ";
            Vec3 at = ball->WorldPosition(), anchor = gm.BallPos[6 * p + s + 1]->WorldPosition();
            bool up = ball == gm.NewBall && at.y == gm.HoverHeight(p) && at.x == anchor.x && at.z == anchor.z;
            if (!up && !NearlyEqual(at, anchor))
                why << ball->name << " in pipe " << p << " slot " << s << " rests at (" << at.x << ", " << at.y << ", " << at.z
                    << ") instead of (" << anchor.x << ", " << anchor.y << ", " << anchor.z << "); ";
        }
    }
    if (seen.size() != gm.Balls.size()) why << "the grid holds " << seen.size() << " of " << gm.Balls.size() << " balls; ";
    if (gm.NewBall) {
        int p = gm.PipeIndex;
        if (gm.NewBall->WorldPosition().y != gm.HoverHeight(p)) why << "the selected " << gm.NewBall->name << " is not up; ";
    }
    for (int p = 0; p < gm.NumberOfPipes; ++p) {
        bool finished = false;
        for (auto& f : gm.FinishedPipeList) finished |= f == gm.Pipe[p];
        if (gm.Pipe[p]->Get<BoxCollider>()->enabled == finished)
            why << "pipe " << p << (finished ? " is finished but tappable; " : " takes no taps; ");
    }
    return why.str();
}

}  // namespace board_test
