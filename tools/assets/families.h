// One function per family of generated files.
#pragma once

#include "output.h"

namespace gen {

void makeBallSprites(Output& out);     // balls, bomb
void makeEffectSprites(Output& out);   // fire, particle, star, explosion frames
void makePipeSprites(Output& out);     // pipe, pipe glow
void makeMenuBackground(Output& out);  // main menu background
void makeLevelBackground(Output& out); // level background
void makeButtons(Output& out);         // green, blue and round buttons
void makePanels(Output& out);          // result panels, timer pill
void makeIcons(Output& out);           // white glyphs for round buttons
void makeIllustrations(Output& out);   // mode pictures, level badges, tutorial hand
void makeTitle(Output& out);           // game logo
void makeSharePicture(Output& out);    // promotional share picture
void makeSounds(Output& out);          // sound effects
void makeMusic(Output& out);           // music loop

struct Family {
  const char* name;
  void (*make)(Output& out);
};

// The one list of generated assets, for the build-time tool and the web page alike. Ordered
// for a first start: what the main menu shows and plays comes first, the share picture last.
inline constexpr Family kFamilies[] = {
    {"menu background", makeMenuBackground}, {"title", makeTitle},
    {"buttons", makeButtons},                {"icons", makeIcons},
    {"sounds", makeSounds},                  {"music", makeMusic},
    {"illustrations", makeIllustrations},    {"balls", makeBallSprites},
    {"pipes", makePipeSprites},              {"level background", makeLevelBackground},
    {"panels", makePanels},                  {"effects", makeEffectSprites},
    {"share picture", makeSharePicture},
};

}  // namespace gen
