#pragma once

namespace zen {
class World;
}

namespace zentrel {

// The dead-end sign and the hint: "Hint_Btn" (left of the undo button), "DeadEnd_Ring",
// "DeadEnd_Badge" with "DeadEnd_Count", "Hint_Undo", the two pipe lights "Hint_Glow_From" and
// "Hint_Glow_To", and the "BoardHints" object that drives them. Created after everything else in
// the level scene, so the scene's other objects keep their order and the driver runs after the board.
void AddBoardHints(zen::World& world);

// Moves and par ("Moves_badge"), retry ("Retry_Btn" in the top bar and on the lose panel, its
// confirm "RetryConfirm" with "RetryYes_Btn"), the win's stars ("Win_Score") and "WinShare_Btn",
// driven by the "BoardScore" object. After the hints: its par search takes what theirs leaves.
void AddBoardScore(zen::World& world);

// The lit bomb's fuse count ("Fuse_Count"), the clock's last ten seconds ("Timer_Alarm", a pulse,
// and "Clock_Tick"), driven by the "BoardWarnings" object.
void AddBoardWarnings(zen::World& world);

}  // namespace zentrel
