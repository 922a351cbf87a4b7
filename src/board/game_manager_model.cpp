#include "board/game_manager.h"
namespace zentrel {
void GameManager::FindTopBall() {}
int GameManager::NumberOfBalls(int) const { return 0; }
bool GameManager::AllowToSwap(int, const Ref<SceneObject>&) const { return false; }
float GameManager::HoverHeight(int) const { return 0; }
void GameManager::DisableThePipes() {}
void GameManager::EnableThePipes() {}
void GameManager::EnableUnfinishedPipes() {}
}  // namespace zentrel
