#include "board/game_manager.h"
namespace zentrel {
void GameManager::MoveStart() {}
void GameManager::Rise() {}
void GameManager::Lowering() {}
void GameManager::Defuse(const Ref<SceneObject>&) {}
zen::Routine GameManager::FnSwapTheBall(Ref<SceneObject>) { co_return; }
}  // namespace zentrel
