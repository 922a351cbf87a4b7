#pragma once
// Moves and par on the level screen, the stars of a win, retrying the same deal and sharing it.
// The moves badge hides under the tutorial and the result panel; the stars, the moves of the win
// and the share button show on the win panel, the retry button on the lose panel.
#include <array>
#include <optional>
#include <string_view>

#include "engine/components.h"
#include "engine/ui.h"

namespace zentrel {

class GameManager;

class BoardScore : public zen::Component {
public:
    // Wired by the scene.
    zen::Ref<zen::SceneObject> movesBadge;           // "Moves_badge", in the top bar
    zen::Ref<zen::TextLabel> movesText;              // "moves/par" ("…" while the par is searched)
    zen::Ref<zen::SceneObject> winScore;             // "Win_Score", on the result panel
    zen::Ref<zen::TextLabel> winMovesText;           // the win's moves and the par
    std::array<zen::Ref<zen::Image>, 3> winStars{};  // lit up to the stars won
    zen::Ref<zen::SceneObject> shareButton;          // "WinShare_Btn": on the win panel only
    zen::Ref<zen::SceneObject> panelRetry;           // "Retry_Btn" of the lose panel
    zen::Ref<zen::SceneObject> confirm;              // "RetryConfirm": the small "deal it again?" panel
    zen::Ref<zen::SceneObject> tutorials;            // "Tutorials": the moves badge hides under it

    void Update() override;
    // Buttons.
    void Retry();         // the same deal again; asks first once moves were made
    void RetryYes();      // the confirm panel's yes
    void RetryNo();       // a tap anywhere else on it
    void ShareTheDeal();  // the picture with a link to this deal, mode and difficulty
    bool CallMethod(std::string_view method) override;
    const char* ClassName() const override { return "BoardScore"; }

private:
    void DealAgain();
    void ShowPanelPieces(const GameManager& gm);
    int shownMoves_ = -1;
    std::optional<int> shownPar_;
    bool parShown_ = false;
    bool starsSaved_ = false;
};

}  // namespace zentrel
