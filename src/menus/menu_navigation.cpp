// Mode and difficulty choice, the scene loads after their one-second pause, restart, tutorial.
#include <string>
#include <utility>

#include "engine/world.h"
#include "menus/menu_manager.h"
#include "names/preference_keys.h"
#include "names/scene_list.h"

namespace zentrel {

// ---- scene changes

void MenuManager::LoadMainMenu() { StartSceneLoad(IELoadMainMenu()); }

void MenuManager::GoToGameModeScene() {
    Wired("GoToGameModeScene", {{"Clikc", bool(Clikc)}});
    PlayClick();
    StartSceneLoad(LoadModeMenuScene());
}

void MenuManager::RestartTheMatch() {
    auto& world = GetWorld();
    world.LoadScene(world.ActiveSceneName());
}

zen::Routine MenuManager::IELoadMainMenu() { return LoadAfterPause(scene_list::kMainMenu); }
zen::Routine MenuManager::LoadModeMenuScene() { return LoadAfterPause(scene_list::kModeMenu); }
zen::Routine MenuManager::LoadEasyModeScene() { return LoadAfterPause(scene_list::kEasyMode); }
zen::Routine MenuManager::LoadNormalModeScene() { return LoadAfterPause(scene_list::kNormalMode); }
zen::Routine MenuManager::LoadHardModeScene() { return LoadAfterPause(scene_list::kHardMode); }

// The latest scene button wins: an earlier load still in its pause would otherwise open its scene
// under the newer choice (a 4-colour scene dealt with "GameDif" 7).
void MenuManager::StartSceneLoad(zen::Routine load) {
    if (IsRoutineRunning(pendingLoad_)) StopRoutine(pendingLoad_);
    pendingLoad_ = StartRoutine(std::move(load));
}

zen::Routine MenuManager::LoadAfterPause(std::string scene) {
    co_await zen::WaitSeconds(1.f);
    // The switch happens when the engine has the scene; this controller ends with the old one.
    zen::AsyncLoad load = GetWorld().LoadSceneAsync(scene);
    if (!load.isDone) co_await zen::NextFrame();
}

// ---- difficulty

void MenuManager::ChooseDifficulty(int colours, zen::Routine (MenuManager::*load)()) {
    GetWorld().Prefs().SetInt(prefs::kGameDif, colours);
    Wired(colours == 4 ? "LoadEasyMode" : colours == 5 ? "LoadNormalMode" : "LoadHardMode", {{"Clikc", bool(Clikc)}});
    PlayClick();
    StartSceneLoad((this->*load)());
}

void MenuManager::LoadEasyMode() { ChooseDifficulty(4, &MenuManager::LoadEasyModeScene); }
void MenuManager::LoadNormalMode() { ChooseDifficulty(5, &MenuManager::LoadNormalModeScene); }
void MenuManager::LoadHardMode() { ChooseDifficulty(7, &MenuManager::LoadHardModeScene); }

// ---- mode

void MenuManager::ChooseMode(int mode) {
    static const char* const kButtons[] = {"RegularMode", "bombMode", "TimeMode"};
    auto& prefs = GetWorld().Prefs();
    prefs.SetInt(prefs::kMode, mode);
    const std::string& picture = Game_mode_img[static_cast<size_t>(mode - 1)];
    std::string pictureField = "Game_mode_img[" + std::to_string(mode - 1) + "]";
    Wired(kButtons[mode - 1], {{pictureField.c_str(), !picture.empty()},
                               {"GameModeImg", bool(GameModeImg)},
                               {"Lvl_ico_txt_b", bool(Lvl_ico_txt_b)},
                               {"Lvl_ico_txt_n", bool(Lvl_ico_txt_n)},
                               {"Lvl_ico_txt_m", bool(Lvl_ico_txt_m)},
                               {"Clikc", bool(Clikc)}});
    if (GameModeImg && !picture.empty()) GameModeImg->sprite = picture;
    // Each icon shows the level about to be played: the stored count of wins plus one.
    std::string letter = prefs::ModeLetter(mode);
    auto show = [&](const zen::Ref<zen::TextLabel>& label, int colours) {
        if (label) label->text = std::to_string(prefs::NextLevelCount(prefs.GetInt(prefs::DifficultyWord(colours) + "_" + letter)));
    };
    show(Lvl_ico_txt_b, 4);
    show(Lvl_ico_txt_n, 5);
    show(Lvl_ico_txt_m, 7);
    PlayClick();
}

void MenuManager::RegularMode() { ChooseMode(prefs::kRegular); }
void MenuManager::bombMode() { ChooseMode(prefs::kBomb); }
void MenuManager::TimeMode() { ChooseMode(prefs::kTimed); }

// ---- tutorial

void MenuManager::SignTut() { GetWorld().Prefs().SetInt(prefs::kTutorial, 1); }

}  // namespace zentrel
