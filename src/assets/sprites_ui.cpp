/*
 * Makes the panel and button sprites. Panels are described by Picture records, so the one-go and
 * stepped makers share the same painters and sizes; buttons are drawn directly, one canvas per
 * file.
 */
#include "assets/draw_ui.h"
#include "assets/families.h"
#include "assets/steps.h"

namespace zentrel::assets {

namespace {

void DrawResultPanel(Canvas& c) { DrawPanel(c, {0, 0, 600, 700}, 56, 12, ResultPanel()); }
void DrawWidePanel(Canvas& c) { DrawPanel(c, {0, 0, 900, 260}, 60, 10, ResultPanel()); }
void DrawTimerPill(Canvas& c) { DrawPill(c, {0, 0, 300, 110}); }

const Picture kPanel{"sprites/panel.png", 600, 700, 50, DrawResultPanel};
// Band heights divide the work: 260 / 65 gives four bands and the pill takes one. With a writing
// step for each file, MakeWidePanelSteps needs 5 + 2 = 7 calls.
const Picture kWidePanels[] = {{"sprites/panel_wide.png", 900, 260, 65, DrawWidePanel},
                               {"sprites/timer_panel.png", 300, 110, 110, DrawTimerPill}};

}  // namespace

void MakePanels(Output& out) { MakePicture(out, kPanel); }

std::unique_ptr<Steps> MakePanelSteps() { return PictureInBands(kPanel); }

void MakeWidePanels(Output& out) {
    for (const Picture& p : kWidePanels) MakePicture(out, p);
}

std::unique_ptr<Steps> MakeWidePanelSteps() {
    std::vector<std::unique_ptr<Steps>> parts;
    for (const Picture& p : kWidePanels) parts.push_back(PictureInBands(p));
    return InTurn(std::move(parts));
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
        // face is 132, so the box runs from x = 12 to 148, centred on 80, and the corner radius of
        // 66 is half the face.
        DrawButton(c, {80 - face * 0.5f - 2, 0, face + 4, 160}, face * 0.5f, OrangeButton());
        out.Png("sprites/button_round.png", c);
    }
}

}  // namespace zentrel::assets
