/*
 * Builds the named pieces of a level screen other than the pipes: particle effects, the countdown,
 * the in-game bar, the result panel, the undo button, the banner and the tutorial. AddLevelPieces
 * runs one helper per piece, and each creates its objects under a fixed name. What the board
 * controller needs directly travels back in LevelUi, while other pieces are reached later by name,
 * as WireLevelOutcome and AddBoardScore do. Buttons for the menu controller are bound here. Undo
 * and the tutorial's dismiss button are returned unbound, because BuildLevel creates the board
 * controller afterwards.
 */
#include "scenes/level_ui.h"

#include <string>

#include "board/undo_allowance.h"
#include "engine/world.h"
#include "names/scene_names.h"
#include "scenes/level_widgets.h"

namespace zentrel {

namespace {

using zen::Ref;
using zen::SceneObject;

// The centre is given in reference-screen coordinates for children too, not relative to the
// parent: an icon on a button at 990, 95 is itself placed at 990, 95. Moving a piece therefore
// means changing its children's numbers as well.
Ref<SceneObject> Rect(zen::World& w, const std::string& name, const Ref<SceneObject>& parent, float cx, float cy, float width, float height,
                      float anchorY) {
    return zen::CreateUiObject(w, name, parent, cx, cy, width, height, anchorY);
}

Ref<zen::TextLabel> Label(const Ref<SceneObject>& o, const std::string& text, float size) {
    auto l = o->Add<zen::TextLabel>();
    l->text = text;
    l->size = size;
    return l;
}

// The picture and the button share one object, and the icon is a child on the same centre at 55%
// of the size, so a 130 button carries a 71.5 icon. The result is not bound to anything yet; the
// caller does that.
Ref<zen::Button> RoundButton(zen::World& w, const std::string& name, const Ref<SceneObject>& parent, float cx, float cy, float size,
                             float anchorY, const std::string& icon) {
    auto o = Rect(w, name, parent, cx, cy, size, size, anchorY);
    zen::AddImage(o, "button_round");
    auto b = o->Add<zen::Button>();
    zen::AddImage(Rect(w, name + "_icon", o, cx, cy, size * 0.55f, size * 0.55f, anchorY), icon);
    return b;
}

// Fills in only the five values that every burst here sets; gravity, tint, palette and continuous
// emission keep their defaults until the caller changes them.
zen::ParticleStyle Burst(const std::string& sprite, int count, float speed, float life, float size) {
    zen::ParticleStyle s;
    s.sprite = sprite;
    s.burst = count;
    s.speed = speed;
    s.lifetime = life;
    s.size = size;
    return s;
}

void AddFire(zen::World& w) {
    // Where a defused fire waits: the flame shows only while its effect plays.
    auto fire = w.CreateObject(scene_names::kFire);
    auto flame = w.CreateObject("Flame", fire);
    flame->localPosition = {0, 0.3f, -0.1f};
    auto fx = flame->Add<zen::ParticleEffect>();
    // A burst of 0 because the flame comes from the continuous rate set below, not from one puff.
    fx->style = Burst("fire", 0, 1.6f, 0.45f, 0.45f);
    fx->style.continuous = true;
    fx->style.rate = 40;
    // Positive, unlike the confetti and the star burst, so the flame climbs where those fall.
    fx->style.gravity = 2.5f;
    fx->style.r = 1.f;
    fx->style.g = 0.6f;
    fx->style.b = 0.2f;
    fx->style.palette = {{1.f, 0.85f, 0.3f}, {1.f, 0.4f, 0.1f}};
}

void AddTimer(zen::World& w) {
    auto timer = Rect(w, scene_names::kTimer, {}, 540, 95, 300, 110, kTop);
    zen::AddImage(timer, "timer_panel");
    // Created before the icon to stay child 0; swapping the two would change that index. It sits
    // right of the pill's centre, spanning 470 to 670, to leave the left end to the clock icon.
    Label(Rect(w, "Seconds", timer, 570, 95, 200, 90, kTop), "", 64);  // child 0: the seconds
    zen::AddImage(Rect(w, "Timer_icon", timer, 440, 95, 70, 70, kTop), "icon_clock");
}

Ref<zen::TextLabel> AddMenuInGame(zen::World& w, int colours, const Ref<zen::Component>& menu) {
    auto bar = w.CreateObject(scene_names::kMenuInGame);
    RoundButton(w, "Home_Btn", bar, 90, 95, 130, kTop, "icon_home")->Bind(menu, "LoadMainMenu");
    auto badge = Rect(w, "Level_badge", bar, 285, 95, 220, 100, kTop);
    zen::AddImage(badge, "panel_wide");
    // 7 colours give the hard icon and 5 the normal one; any other count, 4 included, falls back
    // to easy.
    const char* level = colours == 7 ? "level_hard" : colours == 5 ? "level_normal" : "level_easy";
    zen::AddImage(Rect(w, "Level_icon", badge, 225, 95, 80, 80, kTop), level);
    auto mini = Label(Rect(w, "Level_no_txt_mini", badge, 315, 95, 120, 80, kTop), "1", 56);
    RoundButton(w, "Restart_Btn", bar, 990, 95, 130, kTop, "icon_restart")->Bind(menu, "RestartTheMatch");
    return mini;
}

void AddResultPanel(zen::World& w, LevelUi& ui, const Ref<zen::Component>& menu) {
    auto panel = Rect(w, scene_names::kBlueMenuPanel, {}, 540, 900, 900, 1050, kMiddle);
    zen::AddImage(panel, "panel");
    panel->Add<zen::PanelGroup>();
    // Slides down from above the screen, overshoots a little and holds in view.
    zen::AnimState in{"Blue_menu", 0.6f, {}, {}, {{0.f, "RevealPanel"}}};
    // The offsets are added to the resting centre at 900: the panel starts at -800, dips to 940 at
    // 0.42 s and settles at 900 by 0.6 s.
    in.keys = {{0.f, 0, -1700, 0.9f, 1}, {0.42f, 0, 40, 1.02f, 1}, {0.6f, 0, 0, 1, 1}};
    panel->Add<zen::Animator>()->states.push_back(in);

    ui.header = Label(Rect(w, "HearOfMenuPanel", panel, 540, 560, 800, 140, kMiddle), "", 84);
    zen::AddImage(Rect(w, "Panel_star", panel, 540, 740, 160, 160, kMiddle), "star");
    ui.levelNo = Label(Rect(w, "Level_no_txt", panel, 540, 900, 400, 160, kMiddle), "", 140);
    auto next = Rect(w, "Panel_Next_Btn", panel, 540, 1110, 560, 170, kMiddle);
    zen::AddImage(next, "button_blue");
    auto nextButton = next->Add<zen::Button>();
    // The same method as the bar's restart button, so the choice of level to load is not made
    // here.
    nextButton->Bind(menu, "RestartTheMatch");
    ui.nextCaption = Label(Rect(w, "Nxtlvl_txt", next, 540, 1110, 500, 130, kMiddle), "", 64);
    auto home = RoundButton(w, "Panel_Home_Btn", panel, 540, 1310, 150, kMiddle, "icon_home");
    home->Bind(menu, "LoadMainMenu");

    auto reveal = panel->Add<PanelReveal>();
    // AddBoardScore later looks this component up and appends its share and retry buttons, so it
    // has to be on the panel before that call.
    reveal->buttons = {nextButton, home};
}

void AddWinEffect(zen::World& w) {
    auto win = w.CreateObject(scene_names::kWinEffect);
    win->localPosition = {0, 2, -1};
    // Relative to the parent at 0, 2, so the first burst sits at -3, 4 on the board and the middle
    // one highest, at 0, 5.5.
    const float spots[3][2] = {{-3, 2}, {0, 3.5f}, {3, 2}};
    for (int i = 0; i < 3; ++i) {
        auto c = w.CreateObject("Confetti_" + std::to_string(i), win);
        c->localPosition = {spots[i][0], spots[i][1], 0};
        auto fx = c->Add<zen::ParticleEffect>();
        fx->style = Burst(i == 1 ? "star" : "particle", 60, 7, 1.6f, 0.35f);
        fx->style.gravity = -5;
        fx->style.palette = {{0.95f, 0.3f, 0.3f}, {0.3f, 0.85f, 0.4f}, {0.3f, 0.55f, 1.f}, {1.f, 0.85f, 0.25f}, {0.75f, 0.4f, 0.95f}};
    }
}

void AddExplosion(zen::World& w) {
    auto boom = w.CreateObject(scene_names::kExplosionAnim);
    boom->localPosition = {0, 0, -1};
    auto sprite = boom->Add<zen::SpriteRenderer>();
    sprite->sprite = "explosion_0";
    // Starts hidden, so the first frame does not lie on the board before a blast.
    sprite->enabled = false;
    sprite->width = sprite->height = 2.5f;
    sprite->order = 6;
    // The event falls a quarter of the way into the 0.6 s state. WireLevelOutcome finds this
    // object by name and adds the explosion component to it.
    zen::AnimState blast{"bombExplosion", 0.6f, {}, {}, {{0.15f, "Explosion"}}};
    for (int i = 0; i < 6; ++i) blast.frames.push_back("explosion_" + std::to_string(i));
    boom->Add<zen::Animator>()->states.push_back(blast);
}

void AddUndoButton(zen::World& w, LevelUi& ui) {
    auto undo = Rect(w, scene_names::kUndoButton, {}, 540, 1790, 180, 180, kBottom);
    zen::AddImage(undo, "button_round");
    ui.undo = undo->Add<zen::Button>();
    zen::AddImage(Rect(w, scene_names::kUndoIcon, undo, 540, 1790, 100, 100, kBottom), "icon_undo");                       // child 0
    // Shares its place with the undo icon, so it starts disabled to keep the two from overlapping.
    // The child order noted here depends on both being created before the badge.
    zen::AddImage(Rect(w, scene_names::kAdvertIcon, undo, 540, 1790, 100, 100, kBottom), "icon_advert")->enabled = false;  // child 1
    auto badge = Rect(w, "Undo_Counter", undo, 625, 1715, 110, 64, kBottom);
    zen::AddImage(badge, "panel_wide");
    // The first text is made from the starting allowance, so changing kStart changes the badge
    // too.
    ui.undoCounter = Label(badge, undo_allowance::BadgeText(undo_allowance::kStart, false), 40);
}

void AddCompleteEffect(zen::World& w) {
    auto o = w.CreateObject(scene_names::kPipeCompleteEffect);
    o->localPosition = {0, 0, -0.5f};
    auto fx = o->Add<zen::ParticleEffect>();
    fx->style = Burst("star", 30, 5, 0.9f, 0.4f);
    fx->style.r = 1.f;
    fx->style.g = 0.85f;
    fx->style.b = 0.3f;
    fx->style.gravity = -3;
}

void AddLuckyBanner(zen::World& w) {
    // Rests above the screen; its state brings it in, pops it and takes it out again.
    auto banner = Rect(w, scene_names::kLuckyOne, {}, 540, -300, 760, 220, kTop);
    zen::AddImage(banner, "panel_wide");
    for (int i = 0; i < 3; ++i)
        zen::AddImage(Rect(w, "Lucky_star_" + std::to_string(i), banner, 360.f + 180.f * static_cast<float>(i), -300, 140, 140, kTop),
                      "star");
    // Silent: the completion sound of each such pipe already plays, and the spare sources of the
    // board's sounds are only muted and unmuted.
    zen::AnimState pop{"Lucky one", 1.5f, {}, {}, {}};
    // An offset of 1150 from the resting -300 puts the banner at 850. It grows there from scale 0
    // instead of sliding in, peaks at 1.15, holds until 1.2 s and shrinks away by 1.45 s. The last
    // key restores offset 0 with full scale and opacity, which matches the resting pose.
    pop.keys = {{0.f, 0, 1150, 0.f, 1}, {0.2f, 0, 1150, 1.15f, 1}, {0.3f, 0, 1150, 1, 1},
                {1.2f, 0, 1150, 1, 1},  {1.45f, 0, 1150, 0.f, 0},  {1.5f, 0, 0, 1, 1}};
    banner->Add<zen::Animator>()->states.push_back(pop);
}

void AddTutorial(zen::World& w, LevelUi& ui) {
    // Wider than any window, so a wide one is veiled from edge to edge too.
    auto overlay = Rect(w, scene_names::kTutorials, {}, 540, 960, 8000, 4000, kMiddle);
    overlay->Add<zen::PanelGroup>();        // alpha 1, blocking: the board takes no tap behind it
    auto dim = zen::AddImage(overlay, "");  // no sprite: a plain dark veil over the whole screen
    dim->r = dim->g = dim->b = 0;
    dim->a = 0.72f;
    zen::AddImage(Rect(w, "Tutorial_ball", overlay, 400, 640, 150, 150, kMiddle), "ball_red");
    zen::AddImage(Rect(w, "Tutorial_arrow", overlay, 560, 640, 110, 110, kMiddle), "icon_play");
    zen::AddImage(Rect(w, "Tutorial_target", overlay, 720, 640, 150, 150, kMiddle), "ball_red");
    zen::AddImage(Rect(w, "Tutorial_hand", overlay, 600, 960, 520, 520, kMiddle), "tutorial_hand");
    auto dismiss = Rect(w, "Tutorial_Btn", overlay, 540, 1420, 240, 240, kMiddle);
    zen::AddImage(dismiss, "button_round");
    ui.tutorialDismiss = dismiss->Add<zen::Button>();
    zen::AddImage(Rect(w, "Tutorial_Btn_icon", dismiss, 540, 1420, 130, 130, kMiddle), "icon_play");
    // Sits beside the PanelGroup on the overlay and is returned separately, because dismissing
    // also has to reach the menu and board controllers; BuildLevel binds all three to the one
    // button.
    ui.overlayHider = overlay->Add<HideOverlay>();
}

}  // namespace

// Every member of the returned struct is filled by one of these helpers; a new member needs the
// same, or BuildLevel would wire an empty reference.
LevelUi AddLevelPieces(zen::World& w, int colours, const Ref<zen::Component>& menu) {
    LevelUi ui;
    AddFire(w);
    AddTimer(w);
    ui.levelMini = AddMenuInGame(w, colours, menu);
    AddResultPanel(w, ui, menu);
    AddWinEffect(w);
    AddExplosion(w);
    AddUndoButton(w, ui);
    AddCompleteEffect(w);
    AddLuckyBanner(w);
    AddTutorial(w, ui);
    return ui;
}

}  // namespace zentrel
