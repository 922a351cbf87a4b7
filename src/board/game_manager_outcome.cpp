#include "board/game_manager.h"
namespace zentrel {
void GameManager::ShowTheBlueMenuPanel_Win() {}
void GameManager::ShowTheBlueMenuPanel_lose() {}
}  // namespace zentrel
