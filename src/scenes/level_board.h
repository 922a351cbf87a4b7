#pragma once
// The three pipe arrangements of a level scene, each a style object holding its own pipes and
// its own balls, the balls resting on the slots the board's layout table gives them.
#include <vector>

#include "engine/maths.h"

namespace zen {
class World;
}

namespace zentrel {

// Pipe geometry in a pipe's own units (the pipe's origin is its centre). Heights are whole
// multiples of kUnit = 25/256: such values, their sums and their products with the styles' scale
// (1, or 0.88 = 22/25 on tall screens) are all exact floats, so a ball placed on a hover point or
// a slot has exactly that height and the board's exact height tests hold.
namespace pipe_geometry {
inline constexpr float kUnit = 25.f / 256.f;
inline constexpr float kWidth = 1.125f, kHeight = 5.125f;
inline constexpr float kSlot0 = -20 * kUnit, kSlotStep = 10 * kUnit;  // slot centres, bottom first
inline constexpr float kHover = 32 * kUnit;                           // above the rim, clear of it
inline constexpr float kBall = 0.9f;
inline constexpr float kDepth = -0.25f;  // balls and their anchors sit in front of the glass
}  // namespace pipe_geometry

// Pipe centres of one style inside its style object, by pipe index.
std::vector<zen::Vec3> StylePipePositions(int style, int colours);

// "Style_<style>" with "pipe_0"... and "Ball_0"..., all active.
void AddStyle(zen::World& world, int style, int colours);

}  // namespace zentrel
