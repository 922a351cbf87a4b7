#include "board/game_manager.h"
namespace zentrel {
zen::Routine GameManager::TimeManager(int) { co_return; }
zen::Routine GameManager::ActiveTheBomb(int, Ref<SceneObject>) { co_return; }
}  // namespace zentrel
