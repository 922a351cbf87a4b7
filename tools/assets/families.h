// One function per family of generated files.
#pragma once

#include <memory>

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

// A family made a step at a time, so the page can spread it over frames (a few ms a step); its
// files are the same as its `make` writes in one go.
class Steps {
 public:
  virtual ~Steps() = default;
  // Does the next step; true once the family's files are written.
  virtual bool next(Output& out) = 0;
};
std::unique_ptr<Steps> sharePictureSteps();  // a band of rows a step
std::unique_ptr<Steps> musicSteps();         // a note or a slice of the reverb a step

struct Family {
  const char* name;
  void (*make)(Output& out);
  std::unique_ptr<Steps> (*steps)() = nullptr;  // for the families too slow for one frame
};

// The one list of generated assets, for the build-time tool and the web page alike. Ordered
// for a first start: what the main menu shows and plays comes first, the share picture last.
// The page makes them after its first frame a few milliseconds a frame: an entry without steps
// at once, so none of those is much slower than a frame's worth of work.
inline constexpr Family kFamilies[] = {
    {"menu background", makeMenuBackground},
    {"title", makeTitle},
    {"buttons", makeButtons},
    {"menu icons", makeMenuIcons},
    {"sounds", makeSounds},
    {"music", makeMusic, musicSteps},
    {"sparks", makeSparkSprites},
    {"mode pictures", makeModePictures},
    {"level badges", makeLevelBadges},
    {"game icons", makeGameIcons},
    {"balls", makeBallSprites},
    {"pipes", makePipeSprites},
    {"level background", makeLevelBackground},
    {"panel", makePanels},
    {"wide panels", makeWidePanels},
    {"explosion 0", [](Output& out) { makeExplosionFrames(out, 0, 0); }},
    {"explosion 1", [](Output& out) { makeExplosionFrames(out, 1, 1); }},
    {"explosion 2", [](Output& out) { makeExplosionFrames(out, 2, 2); }},
    {"explosion 3", [](Output& out) { makeExplosionFrames(out, 3, 3); }},
    {"explosion 4-5", [](Output& out) { makeExplosionFrames(out, 4, 5); }},
    {"share picture", makeSharePicture, sharePictureSteps},
};

}  // namespace gen
