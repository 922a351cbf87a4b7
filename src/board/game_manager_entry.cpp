/*
 * Ties the board to the engine: level setup at start, four ordered stages per frame, and a few
 * methods callable by name.
 */
#include "board/game_manager.h"

namespace zentrel {

const zen::CurrentInstance<GameManager> GameManager::GameManagerCls{"GameManager"};

bool GameManager::CallMethod(std::string_view method) {
    // Built on the first call and shared by all instances, hence `*this` below.
    static const zen::MethodTable<GameManager> table{
        {"Undo", &GameManager::Undo},
        {"EnableThePipes", &GameManager::EnableThePipes},
        {"DisableThePipes", &GameManager::DisableThePipes},
        {"ShowTheBlueMenuPanel_Win", &GameManager::ShowTheBlueMenuPanel_Win},
        {"ShowTheBlueMenuPanel_lose", &GameManager::ShowTheBlueMenuPanel_lose},
    };
    return table.Call(*this, method);
}

void GameManager::Start() { LevelSetup(); }

void GameManager::Update() {
    TapStage();
    // Starts another routine each frame until one lands the ball and clears SwapTheBallBool.
    MoveStart();
    Rise();
    Lowering();
}

}  // namespace zentrel
