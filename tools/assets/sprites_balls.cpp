/*
 * Draws one 128 by 128 sprite per entry of ballKinds(), named after that entry, then a separate
 * bomb sprite.
 */
#include <string>

#include "draw_ball.h"
#include "families.h"

namespace gen {

void makeBallSprites(Output& out) {
  for (const BallKind& kind : ballKinds()) {
    Canvas c(128, 128);
    drawBall(c, Vec2{64, 62}, 56, kind);
    out.png(std::string("sprites/ball_") + kind.name + ".png", c);
  }
  Canvas bomb(128, 128);
  drawBomb(bomb, Vec2{56, 76}, 44);
  out.png("sprites/bomb.png", bomb);
}

}  // namespace gen
