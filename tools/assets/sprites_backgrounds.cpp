#include "draw_backdrop.h"
#include "families.h"

namespace gen {

void makeMenuBackground(Output& out) {
  Canvas c(540, 960);
  drawBackdrop(c, menuBackdrop());
  out.png("sprites/bg_menu.png", c);
}

void makeLevelBackground(Output& out) {
  Canvas c(540, 960);
  drawBackdrop(c, levelBackdrop());
  out.png("sprites/bg_level.png", c);
}

}  // namespace gen
