// One function per family of generated files.
#pragma once

#include "output.h"

namespace gen {

void makeBallSprites(Output& out);     // balls, bomb
void makeSparkSprites(Output& out);    // fire, particle, star
inline constexpr int kExplosionFrames = 6;
void makeExplosionFrames(Output& out, int first, int last);  // explosion_first..last
void makePipeSprites(Output& out);     // pipe, pipe glow
void makeMenuBackground(Output& out);  // main menu background
void makeLevelBackground(Output& out); // level background
void makeButtons(Output& out);         // green, blue and round buttons
void makePanels(Output& out);          // result panel
void makeWidePanels(Output& out);      // wide panel, timer pill
void makeMenuIcons(Output& out);       // white glyphs for the main menu's round buttons
void makeGameIcons(Output& out);       // the other buttons' glyphs
void makeModePictures(Output& out);    // mode pictures
void makeLevelBadges(Output& out);     // level badges, tutorial hand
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
// The page makes one entry a frame, so none is much slower than a frame's worth of work.
inline constexpr Family kFamilies[] = {
    {"menu background", makeMenuBackground},
    {"title", makeTitle},
    {"buttons", makeButtons},
    {"menu icons", makeMenuIcons},
    {"sounds", makeSounds},
    {"music", makeMusic},
    {"sparks", makeSparkSprites},
    {"mode pictures", makeModePictures},
    {"level badges", makeLevelBadges},
    {"game icons", makeGameIcons},
    {"balls", makeBallSprites},
    {"pipes", makePipeSprites},
    {"level background", makeLevelBackground},
    {"panel", makePanels},
    {"wide panels", makeWidePanels},
    {"explosion 0-1", [](Output& out) { makeExplosionFrames(out, 0, 1); }},
    {"explosion 2-3", [](Output& out) { makeExplosionFrames(out, 2, 3); }},
    {"explosion 4-5", [](Output& out) { makeExplosionFrames(out, 4, 5); }},
    {"share picture", makeSharePicture},
};

}  // namespace gen
