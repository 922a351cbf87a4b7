#pragma once
// The menu controller, one in every scene: the music kept across scene loads, the sound switch and
// its icons, the mode and difficulty choice, every change of scene, sharing and rating. Its public
// methods are the scenes' buttons. One .cpp per concern:
//   menu_manager.cpp     wake, scene start, the method table, the field checks
//   menu_sound.cpp       the sound switch and the click
//   menu_navigation.cpp  mode and difficulty buttons, scene loads, restart, tutorial
//   share_and_rate.cpp   the share routine and the store link
#include <array>
#include <initializer_list>
#include <string>
#include <utility>

#include "engine/components.h"
#include "engine/ref.h"
#include "engine/routine.h"
#include "engine/services.h"
#include "engine/ui.h"

namespace zentrel {

class MenuManager : public zen::Component {
public:
    // ---- wired in the scene (a scene wires only what its buttons use)
    std::array<std::string, 3> Game_mode_img{};  // mode pictures: regular, bomb, timed
    zen::Ref<zen::Image> GameModeImg;
    zen::Ref<zen::Image> snd_on;
    zen::Ref<zen::Image> snd_off;
    zen::Ref<zen::TextLabel> Lvl_ico_txt_b;  // 4 colours
    zen::Ref<zen::TextLabel> Lvl_ico_txt_n;  // 5 colours
    zen::Ref<zen::TextLabel> Lvl_ico_txt_m;  // 7 colours
    zen::Ref<zen::SoundSource> Clikc;
    // The mode menu's marks of the chosen mode: a star on each mode button, and the button's own
    // picture, dimmed while another mode is chosen.
    std::array<zen::Ref<zen::Image>, 3> ModeMark{};
    std::array<zen::Ref<zen::Image>, 3> ModeButtonImg{};
    zen::Picture ShareImg;  // loaded by the first share

    // ---- engine entry points
    void Wake() override;
    void Start() override;
    bool CallMethod(std::string_view method) override;
    const char* ClassName() const override { return "MenuManager"; }

    // ---- buttons
    void LoadMainMenu();
    void GoToGameModeScene();
    void LoadEasyMode();
    void LoadNormalMode();
    void LoadHardMode();
    void RestartTheMatch();
    void RegularMode();
    void bombMode();
    void TimeMode();
    void Sound_Music();
    void SignTut();
    void ShareTheGame();
    void RateTheGame();

private:
    zen::Ref<zen::SoundSource> Music;
    zen::RoutineHandle pendingLoad_{};  // the scene-load routine still in its pause, if any

    // Scene-load routines: a one-second pause, then the load.
    zen::Routine IELoadMainMenu();
    zen::Routine LoadModeMenuScene();
    zen::Routine LoadEasyModeScene();
    zen::Routine LoadNormalModeScene();
    zen::Routine LoadHardModeScene();
    zen::Routine LoadAfterPause(std::string scene);
    void StartSceneLoad(zen::Routine load);
    zen::Routine LoadScreenShotFromGame();
    void LoadShareImg();  // once, at the first share

    void ChooseMode(int mode);
    // The picture, the level numbers and the marks of `mode`, written nowhere.
    void ShowMode(int mode);
    // The stored mode, or regular while none of the three is stored: what the mode menu shows.
    int ShownMode() const;
    void ChooseDifficulty(int colours, zen::Routine (MenuManager::*load)());
    void ApplySoundIcons(const char* step, bool soundOn);
    void PlayClick();

    // Names the wired fields a step needs that this scene left empty, in one log line; true when
    // every one is there.
    bool Wired(const char* step, std::initializer_list<std::pair<const char*, bool>> fields);
};

}  // namespace zentrel
