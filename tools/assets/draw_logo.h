// The "ZENTREL" word mark, built from rounded strokes, in an 800 x 260
// design space placed at 'origin' and drawn at 'scale'.
#pragma once

#include "canvas.h"

namespace gen {

void drawLogo(Canvas& c, Vec2 origin, float scale);

}  // namespace gen
