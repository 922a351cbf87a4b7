/*
 * Each frame drives the par search through the board's GameManager, then refreshes the moves badge
 * while the in-game menu is active, or the result panel's pieces while it is not. The par can
 * arrive after the win, so the panel is redrawn until the stars are known, and they are then
 * stored if they beat the level's best. Retrying reloads the scene with the deal's code carried
 * over to it, and sharing puts the same code in a link.
 */
#include "board/board_score.h"

#include <algorithm>
#include <string>

#include "board/deal_link.h"
#include "board/game_manager.h"
#include "board/overlay_helpers.h"
#include "engine/world.h"
#include "menus/sharing.h"
#include "names/preference_keys.h"
#include "names/scene_names.h"

namespace zentrel {

namespace {

using overlay::Board;
using overlay::Show;

// The overlay is wired once: finding it by name searched every object each frame.
bool TutorialUp(const zen::Ref<zen::SceneObject>& tutorials) {
    // An active overlay faded to alpha 0 still counts as up while it blocks input; one without a
    // PanelGroup does not count.
    if (auto* tut = tutorials.get(); tut && tut->ActiveInHierarchy())
        if (auto group = tut->Get<zen::PanelGroup>(); group && (group->alpha > 0 || group->blocksInput)) return true;
    return false;
}

// "moves/par", the par as "…" until the search has it.
std::string MovesAndPar(int moves, std::optional<int> par) {
    return std::to_string(moves) + "/" + (par ? std::to_string(*par) : std::string("\u2026"));
}

}  // namespace

bool BoardScore::CallMethod(std::string_view method) {
    static const zen::MethodTable<BoardScore> table{{"Retry", &BoardScore::Retry},
                                                    {"RetryYes", &BoardScore::RetryYes},
                                                    {"RetryNo", &BoardScore::RetryNo},
                                                    {"ShareTheDeal", &BoardScore::ShareTheDeal}};
    return table.Call(*this, method);
}

void BoardScore::Update() {
    auto* gm = Board(GetWorld());
    if (!gm) return;
    // Runs on the result panel too, so a win that comes before the par still gets its stars.
    gm->AdvancePar();
    const bool playing = gm->MenuInGame && gm->MenuInGame->ActiveSelf();
    Show(movesBadge, playing && !TutorialUp(tutorials));
    // Only a change is written: an idle frame builds no text.
    if (movesText && (gm->Moves() != shownMoves_ || gm->Par() != shownPar_)) {
        // The first frame always writes, because shownMoves_ starts at -1 and a move count is
        // never negative.
        shownMoves_ = gm->Moves();
        shownPar_ = gm->Par();
        movesText->text = MovesAndPar(shownMoves_, shownPar_);
    }
    if (!playing) ShowPanelPieces(*gm);
}

void BoardScore::ShowPanelPieces(const GameManager& gm) {
    const bool won = gm.Won();
    // A deal code takes digits only, so one holding '-' could not be opened from a link.
    Show(shareButton, won && gm.DealCode().find('-') == std::string::npos);
    Show(panelRetry, !won);
    Show(winScore, won);
    if (!won || parShown_) return;
    const auto stars = gm.Stars();
    if (winMovesText) winMovesText->text = MovesAndPar(gm.MovesAtWin(), gm.Par());
    // With 2 stars the first two images get alpha 1 and the third 0.25; until the par is known all
    // three stay at 0.25.
    for (int i = 0; i < 3; ++i)
        if (winStars[i]) winStars[i]->a = stars && i < *stars ? 1.f : 0.25f;
    if (!stars) return;  // lit once the par is known
    // From here on the early return above skips the score and star work for the rest of this
    // scene.
    parShown_ = true;
    auto& store = GetWorld().Prefs();
    if (auto key = prefs::CurrentLevelKey(store); key && !starsSaved_) {
        starsSaved_ = true;
        const std::string best = prefs::kBestStarsPrefix + *key;
        // Against the stored best at this moment: another window may have beaten it meanwhile.
        if (store.GetInt(best) < *stars) store.UpdateInt(best, [s = *stars](int stored) { return std::max(stored, s); });
    }
}

void BoardScore::Retry() {
    auto* gm = Board(GetWorld());
    if (!gm) return;
    // Undone moves don't count: three moves all taken back give 0, and the deal restarts without
    // asking. It also does when no confirm panel is wired.
    if (gm->Moves() > 0 && confirm) {
        Show(confirm, true);
        return;
    }
    DealAgain();
}

void BoardScore::RetryYes() {
    Show(confirm, false);
    DealAgain();
}

void BoardScore::RetryNo() { Show(confirm, false); }

void BoardScore::DealAgain() {
    auto& world = GetWorld();
    auto* gm = Board(world);
    if (!gm) return;
    const int colours = gm->Gamedifficulty;
    // The code must fit the colour count: with 4 colours that is 21 digits, one for the style and
    // 20 for the balls. It is carried before the load so that the new scene's GameManager can
    // replay it.
    if (IsDealCode(gm->DealCode(), colours)) world.Carry(GameManager::kCarriedDeal, gm->DealCode());
    else world.Log("Retry: this deal cannot be dealt again, so a new one is dealt");
    world.LoadScene(world.ActiveSceneName());
}

void BoardScore::ShareTheDeal() {
    auto& world = GetWorld();
    auto* gm = Board(world);
    if (!gm) return;
    auto& platform = world.Platform();
    const std::string page = platform.settings ? platform.settings->Get("web_game_page") : std::string();
    DealLink link{world.Prefs().GetInt(prefs::kMode), gm->Gamedifficulty, gm->DealCode()};
    std::string text = "Zentrel";
    if (auto stars = gm->Stars()) {
        text += ' ';
        for (int i = 0; i < *stars; ++i) text += "\u2605";
    }
    // A win with 2 stars, 14 moves and a par of 12 reads "Zentrel ★★ 14/12"; without a par there
    // are no stars and it reads "Zentrel 14/…".
    text += " " + MovesAndPar(gm->MovesAtWin(), gm->Par());
    if (page.empty()) world.Log("Share: the setting web_game_page is empty, so the text carries no link to this deal");
    else text += " " + page + (page.find('?') == std::string::npos ? "?" : "&") + DealLinkQuery(link);
    zen::Picture picture = platform.resources ? platform.resources->LoadPicture("image/Zentrel") : zen::Picture{};
    if (picture.Empty()) world.Log("Share: the share picture image/Zentrel is missing; sharing will fail");
    SharePicture(world, picture, text);
}

}  // namespace zentrel
