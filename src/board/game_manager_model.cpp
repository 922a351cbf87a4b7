// Board queries, the two pipe switches and the exact placement the motions rely on.
#include <cmath>
#include <limits>

#include "board/game_manager.h"
#include "engine/world.h"

namespace zentrel {

void GameManager::FindTopBall() {
    if (PipeIndex < 0 || PipeIndex >= static_cast<int>(BallArray.size())) return;
    for (int s = 4; s >= 0; --s)
        if (BallArray[PipeIndex][s]) {
            NewBall = BallArray[PipeIndex][s];
            return;
        }
    // An empty pipe leaves NewBall alone: the tap stage still needs the ball that is up.
}

int GameManager::NumberOfBalls(int Index) const {
    if (Index < 0 || Index >= static_cast<int>(BallArray.size())) return 0;
    for (int s = 4; s >= 0; --s)
        if (BallArray[Index][s]) return s;
    return 0;
}

bool GameManager::AllowToSwap(int column, const Ref<SceneObject>& PrevBall) const {
    if (PipeIndex < 0 || PipeIndex >= static_cast<int>(BallArray.size()) || column < 0 || column > 4) return false;
    const auto& b = BallArray[PipeIndex][column];
    if (!b) return true;
    return PrevBall && b->tag == PrevBall->tag;
}

float GameManager::HoverHeight(int p) const {
    // NaN never compares equal, so an unknown pipe never counts as "ball is up".
    if (p < 0 || p >= static_cast<int>(Pipe.size()) || !Pipe[p]) return std::numeric_limits<float>::quiet_NaN();
    auto hover = Pipe[p]->Child(0);
    return hover ? hover->WorldPosition().y : std::numeric_limits<float>::quiet_NaN();
}

void GameManager::SetCollider(const Ref<SceneObject>& pipe, bool on) {
    if (!pipe) return;
    if (auto box = pipe->Get<zen::BoxCollider>()) box->enabled = on;
}

void GameManager::DisableThePipes() {
    for (auto& p : Pipe) SetCollider(p, false);
}

void GameManager::EnableThePipes() {
    for (auto& p : Pipe) SetCollider(p, true);
}

void GameManager::EnableUnfinishedPipes() {
    EnableThePipes();
    for (auto& p : FinishedPipeList) SetCollider(p, false);
}

bool GameManager::IsFinished(const Ref<SceneObject>& pipe) const {
    for (auto& f : FinishedPipeList)
        if (f == pipe) return true;
    return false;
}

namespace {

// The local value that puts axis `axis` of `o` exactly on `want` in world space, as the engine
// itself computes the world value; searched a few steps either side of the plain quotient, which
// is kept when none lands exactly.
float ExactLocal(SceneObject& o, float zen::Vec3::*axis, float want, float base, float scale) {
    auto world = [&](float l) {
        o.localPosition.*axis = l;
        return o.WorldPosition().*axis;
    };
    if (scale == 0.f) return o.localPosition.*axis;
    float l = (want - base) / scale;
    if (world(l) == want) return l;
    float up = l, down = l;
    for (int i = 0; i < 16; ++i) {
        up = std::nextafter(up, std::numeric_limits<float>::infinity());
        if (world(up) == want) return up;
        down = std::nextafter(down, -std::numeric_limits<float>::infinity());
        if (world(down) == want) return down;
    }
    return l;
}

}  // namespace

// The local y whose world height is nearest `want`: exact where one lands on it. A style scaled
// for a tall screen and far from its pipes' origin can skip whole runs of heights, so a ball
// told to stop on an anchor it cannot reach stops on the nearest height it can, instead of
// never arriving (which froze the board with every pipe switched off).
float GameManager::NearestLocalY(SceneObject& o, float want) {
    auto parent = o.Parent();
    if (!parent) return want;
    const float keep = o.localPosition.y;
    const float scale = parent->WorldScale().y;
    if (scale == 0.f) return keep;
    auto world = [&](float l) {
        o.localPosition.y = l;
        return o.WorldPosition().y;
    };
    float best = (want - parent->WorldPosition().y) / scale;
    float bestGap = std::fabs(world(best) - want);
    float up = best, down = best;
    for (int i = 0; i < 16 && bestGap > 0; ++i) {
        up = std::nextafter(up, std::numeric_limits<float>::infinity());
        down = std::nextafter(down, -std::numeric_limits<float>::infinity());
        for (float l : {up, down})
            if (float gap = std::fabs(world(l) - want); gap < bestGap) best = l, bestGap = gap;
    }
    o.localPosition.y = keep;
    return best;
}

float GameManager::ReachableY(SceneObject& o, float want) {
    const float keep = o.localPosition.y;
    o.localPosition.y = NearestLocalY(o, want);
    const float y = o.WorldPosition().y;
    o.localPosition.y = keep;
    return y;
}

bool GameManager::AtHeight(SceneObject& o, float want) { return o.WorldPosition().y == ReachableY(o, want); }

void GameManager::PlaceY(SceneObject& o, float y) {
    if (!o.Parent()) {
        o.localPosition.y = y;
        return;
    }
    o.localPosition.y = NearestLocalY(o, y);
}

void GameManager::PlaceAt(SceneObject& o, zen::Vec3 p) {
    auto parent = o.Parent();
    if (!parent) {
        o.localPosition = p;
        return;
    }
    zen::Vec3 base = parent->WorldPosition(), scale = parent->WorldScale();
    o.localPosition.x = ExactLocal(o, &zen::Vec3::x, p.x, base.x, scale.x);
    o.localPosition.y = ExactLocal(o, &zen::Vec3::y, p.y, base.y, scale.y);
    o.localPosition.z = ExactLocal(o, &zen::Vec3::z, p.z, base.z, scale.z);
}

}  // namespace zentrel
