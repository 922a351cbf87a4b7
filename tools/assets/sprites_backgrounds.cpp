/*
 * Paints the menu and level backdrops, each on its own 540 by 960 portrait canvas, and saves them
 * as PNGs.
 */
#include "assets/draw_backdrop.h"
#include "assets/families.h"

namespace zentrel::assets {

void MakeMenuBackground(Output& out) {
    Canvas c(540, 960);
    DrawBackdrop(c, MenuBackdrop());
    out.Png("sprites/bg_menu.png", c);
}

void MakeLevelBackground(Output& out) {
    Canvas c(540, 960);
    DrawBackdrop(c, LevelBackdrop());
    out.Png("sprites/bg_level.png", c);
}

}  // namespace zentrel::assets
