#pragma once
// The level screen's help from the search, without words: while the level can no longer be won,
// a ring pulses around the undo button with a badge of the undo presses that lead back to a
// position that can; the hint button lights the two pipes of the next move of a shortest line
// for a moment, or the undo button when there is none. Hidden under the tutorial and the result
// panel, and altogether while the preference "zentrel.hintsOff" is 1.
#include <array>
#include <cstddef>
#include <string_view>

#include "engine/components.h"
#include "engine/ui.h"
#include "names/preference_keys.h"

namespace zentrel {

class GameManager;
struct BoardAnalysis;

class BoardHints : public zen::Component {
public:
    // Wired by the scene.
    zen::Ref<zen::SceneObject> hintButton;            // "Hint_Btn"
    zen::Ref<zen::SceneObject> ring;                  // "DeadEnd_Ring", around the undo button
    zen::Ref<zen::SceneObject> badge;                 // "DeadEnd_Badge"
    zen::Ref<zen::TextLabel> badgeCount;              // the undo presses, on the badge
    std::array<zen::Ref<zen::SceneObject>, 2> glows;  // "Hint_Glow_From", "Hint_Glow_To"
    zen::Ref<zen::SceneObject> undoPointer;           // "Hint_Undo": lit when there is no line
    zen::Ref<zen::SceneObject> tutorials;             // "Tutorials": no help while it shows
    // "Hint_Ghost": a faint copy of the ball to move, where it lands; while a ball is up, where
    // that ball should go, or its own slot when it should go back.
    zen::Ref<zen::SceneObject> ghost;

    static constexpr float kHintSeconds = 1.5f;
    static constexpr float kPulsePeriod = 0.8f;
    // Positions the search may take from its queue in one frame: well under a millisecond.
    static constexpr size_t kSearchStepsPerFrame = 200;

    void Update() override;
    void ShowHint();  // the hint button: lights the move once the board has its answer
    bool CallMethod(std::string_view method) override;
    const char* ClassName() const override { return "BoardHints"; }

private:
    bool Allowed() const;  // no tutorial, no result panel, not switched off
    void HideHint();
    void Light(const GameManager& gm, const BoardAnalysis& a);
    // The pipe of the ball that is up or rising, -1 when none is.
    static int LiftedPipe(const GameManager& gm);
    void Place(const GameManager& gm, int glow, int pipe);
    void PlaceGhost(const GameManager& gm, const zen::Ref<zen::SceneObject>& ball, int pipe, int slot);
    // The first move of the last settled position's line, kept while a ball is up.
    bool hasNext_ = false;
    bool nextWinnable_ = false;
    int nextFrom_ = -1, nextTo_ = -1;
    int litFor_ = -2;  // the lifted pipe the hint was lit for (-1 none), to follow a lift
    bool hintWanted_ = false;
    double hintUntil_ = -1;
    bool deadEnd_ = false;
    int undos_ = -1;  // from the last settled position; -1 when no history position can be won
};

}  // namespace zentrel
