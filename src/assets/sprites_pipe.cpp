/*
 * Writes the pipe, its back and front flattened together, and its glow as separate sprites of
 * equal size and default placement.
 */
#include "assets/draw_pipe.h"
#include "assets/families.h"

namespace zentrel::assets {

void MakePipeSprites(Output& out) {
    {
        Canvas c(128, 640);
        DrawPipeBack(c, {});
        DrawPipeFront(c, {});
        out.Png("sprites/pipe.png", c);
    }
    {
        Canvas c(128, 640);
        DrawPipeGlow(c, {});
        out.Png("sprites/pipe_glow.png", c);
    }
}

}  // namespace zentrel::assets
