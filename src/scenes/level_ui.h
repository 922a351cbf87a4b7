#pragma once
// The level screen's named pieces besides the pipes: effects, the countdown pill, the in-game
// menu, the result panel, the undo button, the banner and the tutorial overlay.
#include "engine/components.h"
#include "engine/ui.h"
#include "scenes/level_widgets.h"

namespace zen {
class World;
}

namespace zentrel {

// What the board controller and the buttons are wired to once they exist.
struct LevelUi {
    zen::Ref<zen::TextLabel> levelMini, header, levelNo, nextCaption, undoCounter;
    zen::Ref<zen::Button> undo, tutorialDismiss;
    zen::Ref<zen::Component> overlayHider;
};

// Creates, in this order: "Fire", "Timer", "MenuInGame", "BlueMenuPanel", "WinEffect",
// "ExplosionAnim", "Undo_Btn", "PipeCompleteEffect", "LuckyOne", "Tutorials". Buttons that
// reach the menu controller are bound to `menu` (a null target is skipped when pressed).
LevelUi AddLevelPieces(zen::World& world, int colours, const zen::Ref<zen::Component>& menu);

}  // namespace zentrel
