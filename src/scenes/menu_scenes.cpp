// The two menus: the main menu (play, sound, share, rate) and the mode menu (mode, difficulty).
// UI is laid out on the 1080 x 1920 reference screen, centred vertically so tall screens only add
// margin above and below.
#include <string>

#include "ads/ad_manager.h"
#include "board/key_controls.h"
#include "engine/components.h"
#include "engine/ui.h"
#include "engine/world.h"
#include "menus/menu_manager.h"
#include "scenes/scene_builders.h"
#include "scenes/settings_ui.h"

namespace zentrel {

namespace {

using zen::Ref;
using zen::SceneObject;

void AddCamera(zen::World& w) {
    auto cam = w.CreateObject("Main Camera");
    cam->tag = "MainCamera";
    cam->localPosition = {0, 0, -10};
    cam->Add<zen::Camera>();
}

}  // namespace

void CoverView(zen::World& w, zen::SpriteRenderer& backdrop) {
    backdrop.coversView = true;
    const zen::Camera* cam = w.MainCamera();
    if (!cam || w.ScreenHeight() <= 0 || backdrop.width <= 0) return;
    const float view = 2 * cam->halfHeight * static_cast<float>(w.ScreenWidth()) / static_cast<float>(w.ScreenHeight());
    if (view <= backdrop.width) return;
    const float grow = view / backdrop.width * 1.01f;
    backdrop.width *= grow;
    backdrop.height *= grow;
}

namespace {

// Covers the view on every portrait screen: taller screens crop the sides, never show an edge.
void AddBackground(zen::World& w, const char* sprite) {
    auto bg = w.CreateObject("Background");
    bg->localPosition = {0, 0, 5};
    auto r = bg->Add<zen::SpriteRenderer>();
    r->sprite = sprite;
    r->width = 10.4f;
    r->height = 18.5f;
    r->order = -100;
    CoverView(w, *r);
}

Ref<SceneObject> UiObject(zen::World& w, const char* name, float cx, float cy, float width, float height,
                          const Ref<SceneObject>& parent = {}, float anchorY = 0.5f) {
    return zen::CreateUiObject(w, name, parent, cx, cy, width, height, anchorY);
}

Ref<zen::Image> UiImage(zen::World& w, const char* name, const char* sprite, float cx, float cy, float width, float height,
                        const Ref<SceneObject>& parent = {}, float anchorY = 0.5f) {
    return zen::AddImage(UiObject(w, name, cx, cy, width, height, parent, anchorY), sprite);
}

// A button with its background picture and a centred icon on top.
Ref<zen::Button> UiButton(zen::World& w, const char* name, const char* background, float cx, float cy, float width, float height,
                          float anchorY = 0.5f) {
    auto image = UiImage(w, name, background, cx, cy, width, height, {}, anchorY);
    return image->Object().Add<zen::Button>();
}

Ref<zen::SoundSource> SoundObject(zen::World& w, const char* name, const char* clip, bool loop = false) {
    auto o = w.CreateObject(name);
    auto s = o->Add<zen::SoundSource>();
    s->clip = clip;
    s->loop = loop;
    return s;
}

// Every menu brings its own copy; the controller keeps whichever copy arrived first.
void AddMusic(zen::World& w) {
    auto music = SoundObject(w, "Music", "music", true);
    music->volume = 0.6f;
    music->Object().tag = "music";
}

}  // namespace

void BuildMainMenu(zen::World& w) {
    AddCamera(w);
    AddBackground(w, "bg_menu");
    UiImage(w, "Title", "title", 540, 520, 900, 292);

    auto play = UiButton(w, "Play_Btn", "button", 540, 1040, 660, 220);
    UiImage(w, "Play_Icon", "icon_play", 540, 1040, 150, 150, play->ObjectRef());

    constexpr float kRowY = 1400, kRound = 210, kIcon = 130;
    auto sound = UiButton(w, "Sound_Btn", "button_round", 290, kRowY, kRound, kRound);
    auto soundOn = UiImage(w, "SoundOn_Img", "icon_sound_on", 290, kRowY, kIcon, kIcon, sound->ObjectRef());
    auto soundOff = UiImage(w, "SoundOff_Img", "icon_sound_off", 290, kRowY, kIcon, kIcon, sound->ObjectRef());
    soundOff->enabled = false;
    auto share = UiButton(w, "Share_Btn", "button_round", 540, kRowY, kRound, kRound);
    UiImage(w, "Share_Icon", "icon_share", 540, kRowY, kIcon, kIcon, share->ObjectRef());
    auto rate = UiButton(w, "Rate_Btn", "button_round", 790, kRowY, kRound, kRound);
    UiImage(w, "Rate_Icon", "icon_rate", 790, kRowY, kIcon, kIcon, rate->ObjectRef());

    AddMusic(w);
    auto click = SoundObject(w, "Click", "click");
    w.CreateObject("AdManager")->Add<AdManager>();

    auto menu = w.CreateObject("MenuManager")->Add<MenuManager>();
    menu->snd_on = soundOn;
    menu->snd_off = soundOff;
    menu->Clikc = click;

    play->Bind(menu, "GoToGameModeScene");
    sound->Bind(menu, "Sound_Music");
    share->Bind(menu, "ShareTheGame");
    rate->Bind(menu, "RateTheGame");

    AddSettings(w, {950, 130, 170, 0.f, {}}, menu, true);  // pinned to the top
}

void BuildModeMenu(zen::World& w) {
    AddCamera(w);
    AddBackground(w, "bg_menu");

    auto back = UiButton(w, "Back_Btn", "button_round", 130, 130, 170, 170, 0.f);
    UiImage(w, "Back_Icon", "icon_back", 130, 130, 105, 105, back->ObjectRef(), 0.f);

    // The chosen mode's picture: the stored mode's at open, then whichever button is pressed.
    constexpr float kPictureY = 440;
    UiImage(w, "ModePanel", "panel", 540, kPictureY, 440, 513);
    auto modeImg = UiImage(w, "GameModeImg", "mode_regular", 540, kPictureY, 340, 340);

    struct Choice {
        const char* button;
        const char* icon;
        const char* sprite;
        float cx;
    };
    const Choice modes[] = {{"Regular_Btn", "Regular_Icon", "mode_regular", 230},
                            {"Bomb_Btn", "Bomb_Icon", "mode_bomb", 540},
                            {"Timed_Btn", "Timed_Icon", "mode_timed", 850}};
    constexpr float kModeY = 860;
    Ref<zen::Button> modeButtons[3];
    Ref<zen::Image> buttonImages[3];
    for (int i = 0; i < 3; ++i) {
        auto& m = modes[i];
        modeButtons[i] = UiButton(w, m.button, "button_round", m.cx, kModeY, 260, 260);
        buttonImages[i] = modeButtons[i]->Object().Get<zen::Image>();
        UiImage(w, m.icon, m.sprite, m.cx, kModeY, 175, 175, modeButtons[i]->ObjectRef());
    }

    // One wide button per difficulty: its icon on the left, the level about to be played on the right.
    struct Level {
        const char* button;
        const char* icon;
        const char* sprite;
        const char* label;
        float cy;
    };
    const Level levels[] = {{"Easy_Btn", "Easy_Icon", "level_easy", "Lvl_ico_txt_b", 1160},
                            {"Normal_Btn", "Normal_Icon", "level_normal", "Lvl_ico_txt_n", 1420},
                            {"Hard_Btn", "Hard_Icon", "level_hard", "Lvl_ico_txt_m", 1680}};
    Ref<zen::Button> levelButtons[3];
    Ref<zen::TextLabel> labels[3];
    for (int i = 0; i < 3; ++i) {
        auto& l = levels[i];
        levelButtons[i] = UiButton(w, l.button, "button", 540, l.cy, 690, 230);
        UiImage(w, l.icon, l.sprite, 330, l.cy, 180, 180, levelButtons[i]->ObjectRef());
        // Filled at open from the shown mode: the number depends on the mode.
        labels[i] = UiObject(w, l.label, 640, l.cy, 300, 120, levelButtons[i]->ObjectRef())->Add<zen::TextLabel>();
        labels[i]->size = 96;
    }

    AddMusic(w);
    auto click = SoundObject(w, "Click", "click");

    auto menu = w.CreateObject("MenuManager")->Add<MenuManager>();
    menu->Game_mode_img = {"mode_regular", "mode_bomb", "mode_timed"};
    menu->GameModeImg = modeImg;
    menu->Lvl_ico_txt_b = labels[0];
    menu->Lvl_ico_txt_n = labels[1];
    menu->Lvl_ico_txt_m = labels[2];
    menu->Clikc = click;
    for (size_t i = 0; i < 3; ++i) {
        // A star on the chosen mode's button, the others dimmed; the menu sets them at open.
        auto& m = modes[i];
        menu->ModeMark[i] = UiImage(w, (std::string(m.button) + "_Mark").c_str(), "star", m.cx + 95, kModeY - 95, 100, 100,
                                    modeButtons[i]->ObjectRef());
        menu->ModeMark[i]->enabled = false;
        menu->ModeButtonImg[i] = buttonImages[i];
    }

    back->Bind(menu, "LoadMainMenu");
    modeButtons[0]->Bind(menu, "RegularMode");
    modeButtons[1]->Bind(menu, "bombMode");
    modeButtons[2]->Bind(menu, "TimeMode");
    levelButtons[0]->Bind(menu, "LoadEasyMode");
    levelButtons[1]->Bind(menu, "LoadNormalMode");
    levelButtons[2]->Bind(menu, "LoadHardMode");

    w.CreateObject("KeyControls")->Add<KeyControls>();  // Escape goes back
}

}  // namespace zentrel
