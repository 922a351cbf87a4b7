#include "board/game_manager.h"
namespace zentrel {
void GameManager::TapStage() {}
void GameManager::CompletionCheck(int) {}
}  // namespace zentrel
