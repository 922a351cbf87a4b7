/*
 * Draws a 128-pixel sprite for each ball kind, with the kind's name in the file name, then a bomb,
 * and passes each canvas to Output.
 */
#include <string>

#include "assets/draw_ball.h"
#include "assets/families.h"

namespace zentrel::assets {

void MakeBallSprites(Output& out) {
    for (const BallKind& kind : BallKinds()) {
        Canvas c(128, 128);
        // Spans 6 to 118 vertically, leaving more room below than above.
        DrawBall(c, Vec2{64, 62}, 56, kind);
        out.Png(std::string("sprites/ball_") + kind.name + ".png", c);
    }
    Canvas bomb(128, 128);
    DrawBomb(bomb, Vec2{56, 76}, 44);
    out.Png("sprites/bomb.png", bomb);
}

}  // namespace zentrel::assets
