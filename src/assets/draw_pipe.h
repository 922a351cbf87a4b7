// The glass tube, in its own 128 x 640 design space placed at 'origin' and
// drawn at 'scale'. Back and front are separate so pictures can put balls
// between them; the sprite has both.
#pragma once

#include "assets/canvas.h"

namespace zentrel::assets {

struct PipePlacement {
    Vec2 origin{0, 0};
    float scale = 1.0f;
};

void DrawPipeBack(Canvas& c, PipePlacement at);
void DrawPipeFront(Canvas& c, PipePlacement at);
// Golden outline glow for a completed pipe.
void DrawPipeGlow(Canvas& c, PipePlacement at);

}  // namespace zentrel::assets
