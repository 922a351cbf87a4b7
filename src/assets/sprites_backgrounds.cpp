/*
 * Describes the menu and level backdrops as Picture records, each tying a file name and size to a
 * function that paints a canvas. The level record serves both the one-call route and the stepwise
 * one, so the two share one definition.
 */
#include "assets/draw_backdrop.h"
#include "assets/families.h"
#include "assets/steps.h"

namespace zentrel::assets {

namespace {

void DrawMenuBackdrop(Canvas& c) { DrawBackdrop(c, MenuBackdrop()); }

void DrawLevelBackdrop(Canvas& c) { DrawBackdrop(c, LevelBackdrop()); }
const Picture kLevelBackground{"sprites/bg_level.png", 540, 960, 80, DrawLevelBackdrop};

}  // namespace

const Picture kMenuBackgroundPicture{"sprites/bg_menu.png", 540, 960, 80, DrawMenuBackdrop};

void MakeMenuBackground(Output& out) { MakePicture(out, kMenuBackgroundPicture); }

void MakeLevelBackground(Output& out) { MakePicture(out, kLevelBackground); }

std::unique_ptr<Steps> MakeLevelBackgroundSteps() { return PictureInBands(kLevelBackground); }

}  // namespace zentrel::assets
