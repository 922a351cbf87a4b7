// The "ZENTREL" word mark, built from rounded strokes, in an 800 x 260
// design space placed at 'origin' and drawn at 'scale'.
#pragma once

#include "assets/canvas.h"

namespace zentrel::assets {

void DrawLogo(Canvas& c, Vec2 origin, float scale);

}  // namespace zentrel::assets
