#include "board/game_manager.h"
namespace zentrel {
void GameManager::LevelSetup() {}
}  // namespace zentrel
