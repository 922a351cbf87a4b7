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

}  // namespace zentrel
