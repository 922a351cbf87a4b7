/*
 * Builds one style of a level: a root object, pipes with colliders and anchor children, then five
 * balls per colour on the pipes not left empty. Pipes and balls are placed from the same list of
 * centres and are both children of the root, so a ball's position is its pipe's centre plus a slot
 * offset.
 */
#include "scenes/level_board.h"

#include <algorithm>
#include <string>

#include "board/game_manager.h"
#include "engine/components.h"
#include "engine/world.h"
#include "names/scene_names.h"

namespace zentrel {

namespace {

using namespace pipe_geometry;

constexpr zen::Vec3 kStyleOrigin{0, -0.25f, 0};
constexpr float kTopRow = 32 * kUnit, kBottomRow = -32 * kUnit;
constexpr float u = kUnit;

// Centres n pipes on x = 0: six at pitch 1.5 run from -3.75 to 3.75. A lift list shorter than the
// row leaves the remaining pipes at y.
void Row(std::vector<zen::Vec3>& out, int n, float pitch, float y, std::vector<float> lift = {}) {
    for (int i = 0; i < n; ++i) {
        float x = (static_cast<float>(i) - static_cast<float>(n - 1) / 2.f) * pitch;
        float dy = i < static_cast<int>(lift.size()) ? lift[static_cast<size_t>(i)] : 0.f;
        out.push_back({x, y + dy, 0});
    }
}

// The smallest sideways gap between pipes less than 1 apart in height, which keeps an arch's
// neighbours together and two separate rows apart. With no such pair it stays 10.
float Pitch(const std::vector<zen::Vec3>& pipes) {
    float best = 10.f;
    for (size_t i = 0; i < pipes.size(); ++i)
        for (size_t j = i + 1; j < pipes.size(); ++j)
            if (pipes[i].y > pipes[j].y - 1.f && pipes[i].y < pipes[j].y + 1.f)
                best = std::min(best, pipes[i].x > pipes[j].x ? pipes[i].x - pipes[j].x : pipes[j].x - pipes[i].x);
    return best;
}

}  // namespace

// Gives two pipes more than colours: 6, 7 or 9. Other colour counts, or a style outside 0 to 2,
// give an empty list.
std::vector<zen::Vec3> StylePipePositions(int style, int colours) {
    std::vector<zen::Vec3> p;
    if (colours == 4) {
        if (style == 0) Row(p, 6, 1.5f, 0);  // one straight row
        if (style == 1) {
            Row(p, 3, 2.25f, kTopRow);
            Row(p, 3, 2.25f, kBottomRow);
        }
        if (style == 2) Row(p, 6, 1.5f, 0, {-4 * u, 1 * u, 5 * u, 5 * u, 1 * u, -4 * u});  // an arch
    } else if (colours == 5) {
        if (style == 0) Row(p, 7, 1.375f, 0);
        if (style == 1) {
            Row(p, 4, 1.875f, kTopRow);
            Row(p, 3, 1.875f, kBottomRow);
        }
        if (style == 2) Row(p, 7, 1.375f, 0, {-5 * u, -1 * u, 3 * u, 4 * u, 3 * u, -1 * u, -5 * u});
    } else if (colours == 7) {
        if (style == 0) {
            Row(p, 5, 1.875f, kTopRow);
            Row(p, 4, 1.875f, kBottomRow);
        }
        if (style == 1) {
            Row(p, 4, 1.875f, kTopRow);
            Row(p, 5, 1.875f, kBottomRow);
        }
        if (style == 2) {
            Row(p, 5, 1.875f, kTopRow, {0, 1 * u, 2 * u, 1 * u, 0});
            Row(p, 4, 2.5f, kBottomRow);
        }
    }
    return p;
}

void AddStyle(zen::World& w, int style, int colours) {
    auto root = w.CreateObject(scene_names::Style(style));
    root->localPosition = kStyleOrigin;
    const auto pipes = StylePipePositions(style, colours);
    // Colliders reach up over the hover point and sideways nearly to the next pipe: easy taps.
    const float colliderWidth = std::min(Pitch(pipes) - 0.125f, 1.5f);
    // The box runs from -2.5625 to 3.625 around the pipe's centre. Rows at 3.125 and -3.125
    // therefore keep 0.0625 between their boxes (0.5625 above, 0.5 below), so a taller box would
    // make taps overlap.
    const float colliderBottom = -kHeight / 2, colliderTop = kHover + kBall / 2 + 0.05f;

    for (size_t p = 0; p < pipes.size(); ++p) {
        const std::string n = std::to_string(p);
        auto pipe = w.CreateObject(scene_names::Pipe(static_cast<int>(p)), root);
        pipe->tag = "Pipe";
        pipe->localPosition = pipes[p];
        auto sprite = pipe->Add<zen::SpriteRenderer>();
        sprite->sprite = "pipe";
        sprite->width = kWidth;
        sprite->height = kHeight;
        auto box = pipe->Add<zen::BoxCollider>();
        box->size = {colliderWidth, colliderTop - colliderBottom, 1};
        box->center = {0, (colliderTop + colliderBottom) / 2, 0};
        // Exactly six children: the hover point, then slots 0 to 4 from the bottom.
        w.CreateObject("hover_" + n, pipe)->localPosition = {0, kHover, kDepth};
        for (int s = 0; s < 5; ++s)
            w.CreateObject("slot_" + n + "_" + std::to_string(s), pipe)->localPosition = {0, kSlot0 + kSlotStep * static_cast<float>(s),
                                                                                          kDepth};
    }

    const auto empty = GameManager::EmptyPipes(style, colours);
    std::vector<int> filled;
    for (int p = 0; p < static_cast<int>(pipes.size()); ++p)
        if (p != empty[0] && p != empty[1]) filled.push_back(p);
    // Each run of five balls fills one pipe from the bottom: ball 7 goes to filled[1], slot 2,
    // whose offset is 0, the pipe's centre. The second test stops the loop when the filled pipes
    // run out.
    for (int k = 0; k < 5 * colours && k / 5 < static_cast<int>(filled.size()); ++k) {
        auto ball = w.CreateObject(scene_names::Ball(k), root);
        ball->tag = "ball";
        const zen::Vec3 at = pipes[static_cast<size_t>(filled[static_cast<size_t>(k / 5)])];
        ball->localPosition = {at.x, at.y + kSlot0 + kSlotStep * static_cast<float>(k % 5), kDepth};
        auto sprite = ball->Add<zen::SpriteRenderer>();
        sprite->sprite = "ball_gray";
        sprite->width = sprite->height = kBall;
        sprite->order = 2;
    }
}

}  // namespace zentrel
