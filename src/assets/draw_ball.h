// Glossy balls, their symbols, and the bomb: shared by sprites and
// illustrations so every picture shows the same ball.
#pragma once

#include "assets/canvas.h"
#include "assets/palette.h"

namespace zentrel::assets {

// Soft contact shadow under a sphere of radius r at c.
void DrawSphereShadow(Canvas& c, Vec2 centre, float r, float strength = 0.4f);
// Lit body of a sphere (no gloss).
void DrawSphereBody(Canvas& c, Vec2 centre, float r, Colour base);
// Gloss highlight; drawn last so it sits over any print on the ball.
void DrawSphereGloss(Canvas& c, Vec2 centre, float r, float strength = 1.0f);

// Signed distance of a ball symbol of nominal half size s centred at c.
float SymbolDistance(Symbol symbol, Vec2 p, Vec2 c, float s);
void DrawSymbol(Canvas& c, Vec2 centre, float r, Symbol symbol, Colour base);

void DrawBall(Canvas& c, Vec2 centre, float r, const BallKind& kind, bool withSymbol = true, bool withShadow = true);

// Star-shaped spark with a warm glow.
void DrawSpark(Canvas& c, Vec2 centre, float r);
// Round bomb with cap, fuse and burning spark; r is the body radius.
void DrawBomb(Canvas& c, Vec2 centre, float r);

}  // namespace zentrel::assets
