// One function per family of generated files.
#pragma once

#include "output.h"

namespace gen {

void makeBallSprites(Output& out);     // balls, bomb
void makeEffectSprites(Output& out);   // fire, particle, star, explosion frames
void makePipeSprites(Output& out);     // pipe, pipe glow
void makeBackgrounds(Output& out);     // menu and level backgrounds
void makeUiSprites(Output& out);       // panels, buttons, timer pill
void makeIcons(Output& out);           // white glyphs for round buttons
void makeIllustrations(Output& out);   // mode pictures, level badges, tutorial hand
void makeTitle(Output& out);           // game logo
void makeSharePicture(Output& out);    // promotional share picture
void makeSounds(Output& out);          // sound effects
void makeMusic(Output& out);           // music loop

}  // namespace gen
