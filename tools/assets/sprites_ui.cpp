#include "draw_ui.h"
#include "families.h"

namespace gen {

void makePanels(Output& out) {
  {
    Canvas c(600, 700);
    drawPanel(c, {0, 0, 600, 700}, 56, 12, resultPanel());
    out.png("sprites/panel.png", c);
  }
}

void makeWidePanels(Output& out) {
  {
    Canvas c(900, 260);
    drawPanel(c, {0, 0, 900, 260}, 60, 10, resultPanel());
    out.png("sprites/panel_wide.png", c);
  }
  {
    Canvas c(300, 110);
    drawPill(c, {0, 0, 300, 110});
    out.png("sprites/timer_panel.png", c);
  }
}

void makeButtons(Output& out) {
  {
    Canvas c(420, 140);
    drawButton(c, {0, 0, 420, 140}, 50, greenButton());
    out.png("sprites/button.png", c);
  }
  {
    Canvas c(420, 140);
    drawButton(c, {0, 0, 420, 140}, 50, blueButton());
    out.png("sprites/button_blue.png", c);
  }
  {
    Canvas c(160, 160);
    // The face is as wide as it is tall; the lip and shadow take the rest.
    const float face = 160 * 0.85f - 4;
    drawButton(c, {80 - face * 0.5f - 2, 0, face + 4, 160}, face * 0.5f, orangeButton());
    out.png("sprites/button_round.png", c);
  }
}

}  // namespace gen
