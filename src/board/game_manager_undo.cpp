#include "board/game_manager.h"
namespace zentrel {
void GameManager::Undo() {}
zen::Routine GameManager::FnSwapTheBallUndo(Ref<SceneObject>) { co_return; }
}  // namespace zentrel
