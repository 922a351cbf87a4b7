#include "assets/draw_backdrop.h"
#include "assets/families.h"
#include "assets/steps.h"

namespace zentrel::assets {

void MakeMenuBackground(Output& out) {
    Canvas c(540, 960);
    DrawBackdrop(c, MenuBackdrop());
    out.Png("sprites/bg_menu.png", c);
}

namespace {

void DrawLevelBackdrop(Canvas& c) { DrawBackdrop(c, LevelBackdrop()); }
const Picture kLevelBackground{"sprites/bg_level.png", 540, 960, 80, DrawLevelBackdrop};

}  // namespace

void MakeLevelBackground(Output& out) { MakePicture(out, kLevelBackground); }

std::unique_ptr<Steps> MakeLevelBackgroundSteps() { return PictureInBands(kLevelBackground); }

}  // namespace zentrel::assets
