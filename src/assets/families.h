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

// Where a family's files are first used, in the order a player meets them: the main menu's
// pictures, its sounds and music, the mode menu, a level, later (a result, a share).
enum class FirstUse { MainMenu, MainMenuSounds, ModeMenu, Level, Later };

struct Picture;
// The main menu's largest pictures, each a family of its own: the page draws their bands on
// several workers.
extern const Picture kMenuBackgroundPicture;
extern const Picture kTitlePicture;

struct Family {
    const char* name;
    void (*make)(Output& out);
    std::unique_ptr<Steps> (*steps)() = nullptr;  // for the families too slow for one frame
    FirstUse use = FirstUse::Later;
    const Picture* picture = nullptr;  // the family's one picture, when it may be drawn in bands apart
};

// The one list of generated assets, for the build-time tool and the web page alike. Ordered by
// the screen that first shows them, on a player's way from the main menu to a level: what the
// main menu shows and plays comes first, then the mode menu's, then the level's, and the share
// picture last. The page makes them in this order (its art workers too); an entry without steps
// at once, so none of those is much slower than a frame's worth of work.
inline constexpr Family kFamilies[] = {
    {"menu background", MakeMenuBackground, nullptr, FirstUse::MainMenu, &kMenuBackgroundPicture},
    {"title", MakeTitle, nullptr, FirstUse::MainMenu, &kTitlePicture},
    {"buttons", MakeButtons, nullptr, FirstUse::MainMenu},
    {"menu icons", MakeMenuIcons, nullptr, FirstUse::MainMenu},
    {"sounds", MakeSounds, MakeSoundSteps, FirstUse::MainMenuSounds},
    {"music", MakeMusic, MakeMusicSteps, FirstUse::MainMenuSounds},
    {"panel", MakePanels, MakePanelSteps, FirstUse::ModeMenu},
    {"mode pictures", MakeModePictures, MakeModePictureSteps, FirstUse::ModeMenu},
    {"level badges", MakeLevelBadges, nullptr, FirstUse::ModeMenu},
    {"game icons", MakeGameIcons, nullptr, FirstUse::ModeMenu},
    {"level background", MakeLevelBackground, MakeLevelBackgroundSteps, FirstUse::Level},
    {"balls", MakeBallSprites, nullptr, FirstUse::Level},
    {"pipes", MakePipeSprites, nullptr, FirstUse::Level},
    {"sparks", MakeSparkSprites, nullptr, FirstUse::Level},
    {"wide panels", MakeWidePanels, MakeWidePanelSteps},
    {"explosions", MakeExplosionFrames, MakeExplosionSteps},
    {"share picture", MakeSharePicture, MakeSharePictureSteps},
};

}  // namespace zentrel::assets
