// A level scene: camera and backdrop, the menu side's pieces, the three pipe arrangements, the
// named pieces the board looks up, the board's sounds and the board controller itself.
#include <string>

#include "board/game_manager.h"
#include "engine/components.h"
#include "engine/world.h"
#include "names/scene_names.h"
#include "scenes/level_board.h"
#include "scenes/level_hints.h"
#include "scenes/level_ui.h"
#include "scenes/level_widgets.h"
#include "scenes/scene_builders.h"
#include "scenes/settings_ui.h"

namespace zentrel {

namespace {

zen::Ref<zen::SoundSource> Sound(zen::World& w, const std::string& name, const std::string& clip) {
    auto s = w.CreateObject(name)->Add<zen::SoundSource>();
    s->clip = clip;
    return s;
}

}  // namespace

void BuildLevel(zen::World& w, int colours) {
    // 1. Camera and backdrop.
    auto cam = w.CreateObject("Main Camera");
    cam->tag = "MainCamera";
    cam->localPosition = {0, 0, -10};
    cam->Add<zen::Camera>();
    auto bg = w.CreateObject("Background");
    bg->localPosition = {0, 0, 5};
    auto backdrop = bg->Add<zen::SpriteRenderer>();
    backdrop->sprite = "bg_level";
    backdrop->width = 12.f;
    backdrop->height = 21.34f;
    backdrop->order = -10;
    CoverView(w, *backdrop);

    // 2. The scaling object first, so it finds all three styles at scene start; then the menus.
    AddTallScreenScaling(w);
    auto menu = AddLevelMenus(w);

    // 3. The pipe arrangements, all active until the board picks one.
    for (int style = 0; style < 3; ++style) AddStyle(w, style, colours);

    // 4. Named pieces.
    LevelUi ui = AddLevelPieces(w, colours, menu);

    // 5. The board's sounds, one source per object; the blast has its own.
    std::array<zen::Ref<zen::SoundSource>, 5> sfx{
        Sound(w, "Sfx_Lift", "lift"),   Sound(w, "Sfx_Move", "move"), Sound(w, "Sfx_Complete", "complete"),
        Sound(w, "Sfx_Lucky", "lucky"), Sound(w, "Sfx_Win", "win"),
    };
    Sound(w, scene_names::kExplosionSound, "explosion");

    // 6. The board controller.
    auto gm = w.CreateObject("GameManager")->Add<GameManager>();
    gm->BallColors = {"ball_red", "ball_green", "ball_blue", "ball_yellow", "ball_purple", "ball_gray", "ball_lightblue"};
    gm->PlusBomb = "bomb";
    gm->Sfxs = sfx;
    gm->Undo_Counter = ui.undoCounter;
    gm->Level_no_txt_mini = ui.levelMini;
    gm->HearOfMenuPanel = ui.header;
    gm->Level_no_txt = ui.levelNo;
    gm->Nxtlvl_txt = ui.nextCaption;
    ui.undo->Bind(gm, "Undo");
    // Dismissing the tutorial records it, lets taps reach the pipes and clears the overlay.
    ui.tutorialDismiss->Bind(menu, "SignTut");
    ui.tutorialDismiss->Bind(gm, "EnableThePipes");
    ui.tutorialDismiss->Bind(ui.overlayHider, "HideOverlay");

    // 7. The explosion component.
    WireLevelOutcome(w);

    // 8. The search's help, after everything the game itself has.
    AddBoardHints(w);

    // 9. Moves, par, stars, retry and sharing the deal.
    AddBoardScore(w);
    AddBoardWarnings(w);

    // 10. The settings panel, over everything; its button on the bottom row, mirroring the hint
    // (the top bar is full), and hidden with the in-game menu under the result panel.
    AddSettings(w, {780, 1790, 150, 1.f, w.Find("MenuInGame")}, menu, false);
}

}  // namespace zentrel
