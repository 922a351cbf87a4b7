// One function per family of generated files.
#pragma once

#include <memory>

#include "assets/output.h"

namespace zentrel::assets {

void MakeBallSprites(Output& out);   // balls, bomb
void MakeSparkSprites(Output& out);  // fire, particle, star
inline constexpr int kExplosionFrames = 6;
void MakeExplosionFrames(Output& out);  // explosion_0..5
void MakePipeSprites(Output& out);      // pipe, pipe glow
void MakeMenuBackground(Output& out);   // main menu background
void MakeLevelBackground(Output& out);  // level background
void MakeButtons(Output& out);          // green, blue and round buttons
void MakePanels(Output& out);           // result panel
void MakeWidePanels(Output& out);       // wide panel, timer pill
void MakeMenuIcons(Output& out);        // white glyphs for the main menu's round buttons
void MakeGameIcons(Output& out);        // the other buttons' glyphs
void MakeModePictures(Output& out);     // mode pictures
void MakeLevelBadges(Output& out);      // level badges, tutorial hand
void MakeTitle(Output& out);            // game logo
void MakeSharePicture(Output& out);     // promotional share picture
void MakeSounds(Output& out);           // sound effects
void MakeMusic(Output& out);            // music loop

// A family made a step at a time, so the page can spread it over frames (a few ms a step); its
// files are the same as its `make` writes in one go.
class Steps {
public:
    virtual ~Steps() = default;
    // Does the next step; true once the family's files are written.
    virtual bool Next(Output& out) = 0;
};
std::unique_ptr<Steps> MakeSharePictureSteps();     // a band of rows a step
std::unique_ptr<Steps> MakeMusicSteps();            // a note or a slice of the reverb a step
std::unique_ptr<Steps> MakeSoundSteps();            // a sound a step
std::unique_ptr<Steps> MakeModePictureSteps();      // a band of rows a step
std::unique_ptr<Steps> MakeLevelBackgroundSteps();  // a band of rows a step
std::unique_ptr<Steps> MakePanelSteps();            // a band of rows a step
std::unique_ptr<Steps> MakeWidePanelSteps();        // a band of rows a step
std::unique_ptr<Steps> MakeExplosionSteps();        // a band of rows a step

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
    {"menu background", MakeMenuBackground},
    {"title", MakeTitle},
    {"buttons", MakeButtons},
    {"menu icons", MakeMenuIcons},
    {"sounds", MakeSounds, MakeSoundSteps},
    {"music", MakeMusic, MakeMusicSteps},
    {"sparks", MakeSparkSprites},
    {"mode pictures", MakeModePictures, MakeModePictureSteps},
    {"level badges", MakeLevelBadges},
    {"game icons", MakeGameIcons},
    {"balls", MakeBallSprites},
    {"pipes", MakePipeSprites},
    {"level background", MakeLevelBackground, MakeLevelBackgroundSteps},
    {"panel", MakePanels, MakePanelSteps},
    {"wide panels", MakeWidePanels, MakeWidePanelSteps},
    {"explosions", MakeExplosionFrames, MakeExplosionSteps},
    {"share picture", MakeSharePicture, MakeSharePictureSteps},
};

}  // namespace zentrel::assets
