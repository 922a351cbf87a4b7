#include "scenes/level_hints.h"

#include "board/board_hints.h"
#include "engine/components.h"
#include "engine/ui.h"
#include "engine/world.h"
#include "scenes/level_board.h"
#include "scenes/level_widgets.h"

namespace zentrel {

namespace {

zen::Ref<zen::SceneObject> PipeLight(zen::World& w, const char* name) {
    auto o = w.CreateObject(name);
    auto sprite = o->Add<zen::SpriteRenderer>();
    sprite->sprite = "pipe_glow";
    sprite->width = pipe_geometry::kWidth * 1.25f;
    sprite->height = pipe_geometry::kHeight * 1.06f;
    sprite->order = 1;  // over the glass, under the balls
    o->SetActive(false);
    return o;
}

}  // namespace

void AddBoardHints(zen::World& w) {
    // A soft red glow over the undo button, pulsing while the level cannot be won.
    auto ring = zen::CreateUiObject(w, "DeadEnd_Ring", {}, 540, 1790, 300, 300, kBottom);
    zen::AddImage(ring, "particle", 1.f, 0.25f, 0.2f, 0.75f);
    ring->SetActive(false);
    // The undo presses back to a position that can be won.
    auto badge = zen::CreateUiObject(w, "DeadEnd_Badge", {}, 450, 1705, 96, 96, kBottom);
    zen::AddImage(badge, "button_round", 1.f, 0.3f, 0.25f);
    auto count = zen::CreateUiObject(w, "DeadEnd_Count", badge, 450, 1705, 96, 96, kBottom)->Add<zen::TextLabel>();
    count->size = 52;
    badge->SetActive(false);
    // A hand pointing at the undo button: the hint when no move can win.
    auto pointer = zen::CreateUiObject(w, "Hint_Undo", {}, 600, 1600, 200, 200, kBottom);
    zen::AddImage(pointer, "tutorial_hand");
    pointer->SetActive(false);

    auto hint = zen::CreateUiObject(w, "Hint_Btn", {}, 300, 1790, 150, 150, kBottom);
    zen::AddImage(hint, "button_round");
    auto button = hint->Add<zen::Button>();
    zen::AddImage(zen::CreateUiObject(w, "Hint_Btn_icon", hint, 300, 1790, 90, 90, kBottom), "star");

    auto from = PipeLight(w, "Hint_Glow_From");
    auto to = PipeLight(w, "Hint_Glow_To");

    auto hints = w.CreateObject("BoardHints")->Add<BoardHints>();
    // Made after the driver, so the objects before keep their places.
    auto ghost = w.CreateObject("Hint_Ghost");
    auto look = ghost->Add<zen::SpriteRenderer>();
    look->order = 2;  // with the balls: where it sits is empty
    look->alpha = 0.5f;
    ghost->SetActive(false);
    hints->ghost = ghost;
    hints->hintButton = hint;
    hints->ring = ring;
    hints->badge = badge;
    hints->badgeCount = count;
    hints->glows = {from, to};
    hints->undoPointer = pointer;
    hints->tutorials = w.Find("Tutorials");
    button->Bind(hints, "ShowHint");
}

}  // namespace zentrel
