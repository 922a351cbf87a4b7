/*
 * Draws the panel, timer and button sprites, each on a fresh canvas of the sprite's own size and
 * written out straight after drawing.
 */
#include "assets/draw_ui.h"
#include "assets/families.h"

namespace zentrel::assets {

void MakePanels(Output& out) {
    {
        Canvas c(600, 700);
        DrawPanel(c, {0, 0, 600, 700}, 56, 12, ResultPanel());
        out.Png("sprites/panel.png", c);
    }
}

void MakeWidePanels(Output& out) {
    {
        Canvas c(900, 260);
        DrawPanel(c, {0, 0, 900, 260}, 60, 10, ResultPanel());
        out.Png("sprites/panel_wide.png", c);
    }
    {
        Canvas c(300, 110);
        DrawPill(c, {0, 0, 300, 110});
        out.Png("sprites/timer_panel.png", c);
    }
}

void MakeButtons(Output& out) {
    {
        Canvas c(420, 140);
        DrawButton(c, {0, 0, 420, 140}, 50, GreenButton());
        out.Png("sprites/button.png", c);
    }
    {
        Canvas c(420, 140);
        DrawButton(c, {0, 0, 420, 140}, 50, BlueButton());
        out.Png("sprites/button_blue.png", c);
    }
    {
        Canvas c(160, 160);
        // The face is as wide as it is tall; the lip and shadow take the rest.
        const float face = 160 * 0.85f - 4;
        // Here face is 136 - 4 = 132, so the button starts at x = 80 - 66 - 2 = 12 and is 136
        // wide, leaving 12 on both sides; the radius of 66 is half the face, which makes it round.
        DrawButton(c, {80 - face * 0.5f - 2, 0, face + 4, 160}, face * 0.5f, OrangeButton());
        out.Png("sprites/button_round.png", c);
    }
}

}  // namespace zentrel::assets
