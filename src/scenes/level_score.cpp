// Moves and par, the stars of a win, retry and the deal's share: their pieces on the level screen.
#include "board/board_score.h"
#include "board/board_warnings.h"
#include "engine/components.h"
#include "engine/ui.h"
#include "engine/world.h"
#include "names/scene_names.h"
#include "scenes/level_hints.h"
#include "scenes/level_widgets.h"

namespace zentrel {

namespace {

zen::Ref<zen::SceneObject> Ui(zen::World& w, const char* name, const zen::Ref<zen::SceneObject>& parent, float cx, float cy, float width,
                              float height, float anchorY) {
    return zen::CreateUiObject(w, name, parent, cx, cy, width, height, anchorY);
}

zen::Ref<zen::Button> Round(zen::World& w, const char* name, const std::string& iconName, const zen::Ref<zen::SceneObject>& parent,
                            float cx, float cy, float size, float anchorY, const char* icon) {
    auto o = Ui(w, name, parent, cx, cy, size, size, anchorY);
    zen::AddImage(o, "button_round");
    auto b = o->Add<zen::Button>();
    zen::AddImage(zen::CreateUiObject(w, iconName, o, cx, cy, size * 0.55f, size * 0.55f, anchorY), icon);
    return b;
}

}  // namespace

void AddBoardScore(zen::World& w) {
    auto score = w.CreateObject("BoardScore")->Add<BoardScore>();
    auto bar = w.Find(scene_names::kMenuInGame);
    auto panel = w.Find(scene_names::kBlueMenuPanel);

    // Top bar: the moves and the par under the level badge, retry left of the restart.
    auto badge = Ui(w, "Moves_badge", bar, 285, 200, 220, 70, kTop);
    zen::AddImage(badge, "panel_wide");
    auto moves = Ui(w, "Moves_txt", badge, 285, 200, 200, 60, kTop)->Add<zen::TextLabel>();
    moves->size = 44;
    score->movesBadge = badge;
    score->tutorials = w.Find("Tutorials");
    score->movesText = moves;
    Round(w, "Retry_Btn", "Retry_Btn_icon", bar, 850, 95, 110, kTop, "icon_retry")->Bind(score, "Retry");

    // The result panel: the stars and the win's moves over it, share on the win, retry on the loss.
    if (panel) {
        auto win = Ui(w, "Win_Score", panel, 540, 270, 600, 150, kMiddle);
        for (int i = 0; i < 3; ++i) {
            const float x = 370.f + 170.f * static_cast<float>(i), size = i == 1 ? 150.f : 120.f;
            score->winStars[i] = zen::AddImage(Ui(w,
                                                  i == 0   ? "Win_Star_0"
                                                  : i == 1 ? "Win_Star_1"
                                                           : "Win_Star_2",
                                                  win, x, 250, size, size, kMiddle),
                                               "star", 1, 1, 1, 0.25f);
        }
        auto text = Ui(w, "Win_Moves_txt", win, 540, 338, 400, 60, kMiddle)->Add<zen::TextLabel>();
        text->size = 48;
        score->winMovesText = text;
        score->winScore = win;
        win->SetActive(false);

        auto share = Round(w, "WinShare_Btn", "WinShare_Btn_icon", panel, 760, 1310, 150, kMiddle, "icon_share");
        share->Bind(score, "ShareTheDeal");
        score->shareButton = share->ObjectRef();
        auto retry = Round(w, "Retry_Btn", "Panel_Retry_Btn_icon", panel, 320, 1310, 150, kMiddle, "icon_retry");
        retry->Bind(score, "Retry");
        score->panelRetry = retry->ObjectRef();
        // Shut until the panel is revealed, like the panel's own buttons.
        if (auto reveal = panel->Get<PanelReveal>()) {
            reveal->buttons.push_back(share);
            reveal->buttons.push_back(retry);
            share->interactable = retry->interactable = false;
        }
        share->ObjectRef()->SetActive(false);
        retry->ObjectRef()->SetActive(false);
    }

    // "Deal it again?": a veil that means no wherever it is tapped, and the yes button.
    auto veil = Ui(w, "RetryConfirm", {}, 540, 960, 1080, 4000, kMiddle);
    veil->Add<zen::PanelGroup>();
    auto dim = zen::AddImage(veil, "");
    dim->r = dim->g = dim->b = 0;
    dim->a = 0.6f;
    veil->Add<zen::Button>()->Bind(score, "RetryNo");
    auto box = Ui(w, "RetryConfirm_panel", veil, 540, 960, 520, 420, kMiddle);
    zen::AddImage(box, "panel");
    auto ask = Ui(w, "RetryConfirm_txt", box, 540, 850, 400, 90, kMiddle)->Add<zen::TextLabel>();
    ask->size = 72;
    ask->text = "?";
    Round(w, "RetryYes_Btn", "RetryYes_Btn_icon", box, 540, 1010, 170, kMiddle, "icon_retry")->Bind(score, "RetryYes");
    score->confirm = veil;
    veil->SetActive(false);
}

void AddBoardWarnings(zen::World& w) {
    auto warnings = w.CreateObject("BoardWarnings")->Add<BoardWarnings>();
    // The fuse's count rides over the lit bomb; the driver moves it there.
    auto fuse = Ui(w, "Fuse_Count", {}, 540, 960, 110, 70, kTop);
    zen::AddImage(fuse, "panel_wide", 0.25f, 0.08f, 0.05f, 0.9f);
    auto count = fuse->Add<zen::TextLabel>();
    count->size = 46;
    fuse->SetActive(false);
    warnings->fuse = fuse;
    warnings->fuseText = count;
    // Over the clock (it sits at 540, 95), pulsing with each of the last ten seconds.
    auto alarm = Ui(w, "Timer_Alarm", {}, 540, 95, 420, 220, kTop);
    zen::AddImage(alarm, "particle", 1.f, 0.2f, 0.15f, 0.55f);
    alarm->SetActive(false);
    warnings->alarm = alarm;
    auto tick = w.CreateObject("Clock_Tick")->Add<zen::SoundSource>();
    tick->clip = "tick";
    warnings->tick = tick;
}

}  // namespace zentrel
