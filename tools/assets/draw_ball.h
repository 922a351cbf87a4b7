// Glossy balls, their symbols, and the bomb: shared by sprites and
// illustrations so every picture shows the same ball.
#pragma once

#include "canvas.h"
#include "palette.h"

namespace gen {

// Soft contact shadow under a sphere of radius r at c.
void drawSphereShadow(Canvas& c, Vec2 centre, float r, float strength = 0.4f);
// Lit body of a sphere (no gloss).
void drawSphereBody(Canvas& c, Vec2 centre, float r, Color base);
// Gloss highlight; drawn last so it sits over any print on the ball.
void drawSphereGloss(Canvas& c, Vec2 centre, float r, float strength = 1.0f);

// Signed distance of a ball symbol of nominal half size s centred at c.
float symbolDistance(Symbol symbol, Vec2 p, Vec2 c, float s);
void drawSymbol(Canvas& c, Vec2 centre, float r, Symbol symbol, Color base);

void drawBall(Canvas& c, Vec2 centre, float r, const BallKind& kind, bool withSymbol = true,
              bool withShadow = true);

// Star-shaped spark with a warm glow.
void drawSpark(Canvas& c, Vec2 centre, float r);
// Round bomb with cap, fuse and burning spark; r is the body radius.
void drawBomb(Canvas& c, Vec2 centre, float r);

}  // namespace gen
