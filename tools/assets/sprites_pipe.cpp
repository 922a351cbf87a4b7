/*
 * Draws the pipe, back then front, and its glow as separate sprites of equal size.
 */
#include "draw_pipe.h"
#include "families.h"

namespace gen {

void makePipeSprites(Output& out) {
  {
    Canvas c(128, 640);
    drawPipeBack(c, {});
    drawPipeFront(c, {});
    out.png("sprites/pipe.png", c);
  }
  {
    Canvas c(128, 640);
    drawPipeGlow(c, {});
    out.png("sprites/pipe_glow.png", c);
  }
}

}  // namespace gen
