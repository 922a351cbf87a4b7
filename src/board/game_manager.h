#pragma once
// The board controller of a level scene: the pipes and balls, the move and undo history, the
// countdown and bomb fuses, and the result panel. One .cpp per concern:
//   game_manager_model.cpp   queries and the two pipe switches
//   game_manager_setup.cpp   the level deal at scene start
//   game_manager_taps.cpp    the tap stage (what a tap does: tap_decision.h) and the completion check
//   game_manager_motion.cpp  rise, lowering and the move routine
//   game_manager_undo.cpp    undo and its routine
//   game_manager_outcome.cpp the result panels
//   game_manager_timers.cpp  countdown and bomb routines
#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "board/tap_decision.h"
#include "engine/components.h"
#include "engine/current_instance.h"
#include "engine/maths.h"
#include "engine/ref.h"
#include "engine/routine.h"
#include "engine/scene_object.h"
#include "engine/ui.h"
#include "solver/position.h"

namespace zentrel {

class BoardAnalyst;
namespace solver {
class Solver;
}
struct BoardAnalysis;
using zen::Ref;
using zen::SceneObject;

class GameManager final : public zen::Component {
public:
    // ---- current instance (per world)
    static const zen::CurrentInstance<GameManager> GameManagerCls;

    // ---- level configuration
    int PipeInstallation = 0;
    std::array<Ref<SceneObject>, 3> PipeInstall{};
    int Gamedifficulty = 0;
    int NumberOfPipes = 0;

    // ---- board
    std::vector<Ref<SceneObject>> Pipe;
    std::vector<std::array<Ref<SceneObject>, 5>> BallArray;  // [pipe][slot]
    std::vector<Ref<SceneObject>> BallPos;                   // placements by anchor index
    std::vector<Ref<SceneObject>> Balls;
    std::vector<Ref<SceneObject>> UntaggedBalls;
    std::vector<Ref<SceneObject>> FinishedPipeList;

    // ---- colours
    std::array<std::string, 7> BallTag{"Red", "Green", "Blue", "Yellow", "Purple", "Gray", "LightBlue"};
    std::vector<std::string> BallColors;  // sprite names by colour index (scene)
    std::string PlusBomb;                 // bomb sprite (scene)

    // ---- selection and motion
    int PipeIndex = 0;
    int PrevPipeIndex = 0;
    Ref<SceneObject> NewBall;
    Ref<SceneObject> PreviousBall;
    Ref<SceneObject> ExtraBall;
    Ref<SceneObject> NeedToMove;
    bool MoveMeUp = false;
    bool MovePreviousBallDown = false;
    bool SwapTheBallBool = false;
    bool SwapProcess = false;
    float MoveUpBallSpeed = 0;
    float MovePreviousBallSpeed = 0;
    float BallMoveSpeed = 0;
    float duration = 5.0f;
    zen::Vec3 centerPos{};

    // ---- undo
    std::vector<int> PreviousPipeUndoArray;
    std::vector<int> CurrentPipeUndoArray;
    std::vector<Ref<SceneObject>> BallLstUndo;
    int PrevPipeUndo = 0;
    int CurrentPipeUndo = 0;
    int BallNewPosUndo = 0;
    Ref<SceneObject> BallforUndo;
    bool SwapTheBallBoolUndo = false;
    bool SwapProcessUndo = false;
    bool SwapProcessUndoPartTwo = false;
    int Undo_Counter_Digit = 0;
    Ref<zen::TextLabel> Undo_Counter;  // scene
    Ref<zen::Button> UndoBtn;

    // ---- timers and bombs
    bool resumeClock = false;
    bool lose = false;
    zen::RoutineHandle Timer_ie;
    zen::RoutineHandle BombRoutine;
    Ref<SceneObject> timer;
    Ref<zen::TextLabel> Second;
    Ref<SceneObject> Fire;
    Ref<SceneObject> BombAction;

    // ---- panels, labels and effects
    Ref<SceneObject> MenuInGame;
    Ref<SceneObject> BlueMenuPanel;
    Ref<zen::TextLabel> HearOfMenuPanel;    // scene
    Ref<zen::TextLabel> Level_no_txt;       // scene
    Ref<zen::TextLabel> Nxtlvl_txt;         // scene
    Ref<zen::TextLabel> Level_no_txt_mini;  // scene
    Ref<SceneObject> WinEffect;
    Ref<zen::Animator> LuckyOne;
    Ref<zen::ParticleEffect> PipeCompleteEffect;
    std::array<Ref<zen::SoundSource>, 5> Sfxs{};  // scene

    // ---- engine entry points
    void Start() override;   // the level setup
    void Update() override;  // tap stage, move start, rise, lowering
    bool CallMethod(std::string_view method) override;
    const char* ClassName() const override { return "GameManager"; }

    // ---- board queries and switches
    void FindTopBall();
    int NumberOfBalls(int Index) const;
    bool AllowToSwap(int column, const Ref<SceneObject>& PrevBall) const;
    float HoverHeight(int p) const;
    void DisableThePipes();
    void EnableThePipes();
    // Every pipe on, then the finished ones off again: the end of a lowering, move or undo.
    void EnableUnfinishedPipes();

    // ---- per-frame stages
    void TapStage();
    void CompletionCheck(int p);
    void MoveStart();
    void Rise();
    void Lowering();
    void Defuse(const Ref<SceneObject>& ball);

    // ---- routines
    zen::Routine FnSwapTheBall(Ref<SceneObject> ball);
    zen::Routine FnSwapTheBallUndo(Ref<SceneObject> ball);
    zen::Routine TimeManager(int time);
    zen::Routine ActiveTheBomb(int time, Ref<SceneObject> Ball);

    // ---- buttons and panels
    void Undo();
    // The advert controller's calls: a watched advert refills the allowance with six; a closed or
    // failed one shows the offer again. Both act only when the allowance is spent.
    void RefillUndos();
    void ShowAdvertOffer();
    void ShowTheBlueMenuPanel_Win();
    void ShowTheBlueMenuPanel_lose();

    // ---- moves, par and the deal
    // Moves that stand: every committed move, less the ones undone.
    int Moves() const { return static_cast<int>(CurrentPipeUndoArray.size()); }
    // A shortest winning line's length from the deal, once the search has it.
    std::optional<int> Par() const { return par_; }
    // Searches on for the par with what is left of this frame's search budget (the dead-end
    // search has the first call on it). Cheap once the par is known.
    void AdvancePar();
    // Once the win panel came: the moves of the win and, with the par known, its stars.
    bool Won() const { return won_; }
    int MovesAtWin() const { return movesAtWin_; }
    std::optional<int> Stars() const;
    // The deal as a code: the style digit, then one colour digit a ball in ball order. A level
    // dealt with the world's "deal" value carried to it plays that deal instead of new draws.
    const std::string& DealCode() const { return dealCode_; }
    static constexpr const char* kCarriedDeal = "deal";

private:
    // The level setup at scene start, step by step (game_manager_setup.cpp).
    void LevelSetup();
    void ReportMissingPieces();
    void FindScenePieces();
    void StartTheMode();
    void PaintBall(const Ref<SceneObject>& ball, int colour);
    void DealColours(int ballCount);
    void FillTheGrid();
    void BalanceColours();
    void MarkFinishedPipes();
    void GateTheTutorial();
    // One draw of the deal: from the carried deal when there is one, else the world's source.
    int DealDraw(int lo, int hi);
    std::string replay_;  // the carried deal being played again, if any
    size_t replayAt_ = 0;
    std::string dealCode_;

    // outcome, timers and undo helpers
    // Asks the advert controller to load (false) or show (true) the rewarded advert.
    void RewardedAdHook(bool show);
    // The undo button as the allowance stands: the count on its badge and the undo icon, or the refill
    // and the advert icon (`offer`). `reportMissing`: log the pieces the level lacks.
    void ShowUndoButton(bool offer, bool reportMissing);
    void ShowUndoBadge(bool offer);  // the one place the badge's text is written
    // One step of the undo flight: frame time x 100 towards `target`.
    void UndoStep(const Ref<SceneObject>& ball, const Ref<SceneObject>& target);
    zen::RoutineHandle undoFlight_;  // the undo flight under way, if any

    // board core helpers
public:
    // No ball lifted or in flight; then the search's answers for the board (game_manager_solver.cpp),
    // spread over several calls when given a budget of search steps.
    bool Settled() const;
    const BoardAnalysis& SettledAnalysis(size_t budget = SIZE_MAX) const;
    // Move routine instances still alive (the dump and the benchmark report them).
    int MoveRoutinesRunning() const { return moveRoutines_; }
    // The layout table: the two pipes that start empty for a style and colour count (4, 5, 7),
    // or {-1, -1} for any other pair. The other pipes are filled, five balls each, in index order.
    static std::array<int, 2> EmptyPipes(int style, int colours);
    // Where slot `slot` (0 bottom .. 4 top; -1 the hover point above the pipe) of pipe `pipe` is in
    // BallPos: each pipe has six anchors, the hover point first.
    static constexpr int kAnchorsPerPipe = 6;
    static int AnchorIndex(int pipe, int slot) { return kAnchorsPerPipe * pipe + slot + 1; }

private:
    // Height and position writes of the motions. The arrival tests compare heights exactly, so
    // when a scaled parent rounds the local value, the neighbouring local that lands exactly on
    // the wanted world value is used; the axes not asked for keep their local values.
    static void PlaceY(SceneObject& o, float y);
    static float NearestLocalY(SceneObject& o, float want);
    // The arrival test of a rise or a lowering: exactly on `want`, or, where the ball's parents
    // leave no value exactly there, on the nearest height it can stand at.
    static float ReachableY(SceneObject& o, float want);
    static bool AtHeight(SceneObject& o, float want);
    static void PlaceAt(SceneObject& o, zen::Vec3 p);
    static void SetCollider(const Ref<SceneObject>& pipe, bool on);
    bool IsFinished(const Ref<SceneObject>& pipe) const;
    // The tap stage: the facts a tap is decided on, and what each decision does.
    TapFacts ReadTap() const;
    void MoveOnto();
    void MoveToEmpty();
    void PutBack();
    void Lift(bool exchange);  // with the bomb fuse; `exchange`: the ball that was up sinks back
    // A ball on its way to another pipe (a move or an undo) is drawn over the board, not behind
    // the balls of the pipes it passes; the one before goes back to its own layer.
    void DrawAbove(const Ref<SceneObject>& ball);
    Ref<SceneObject> drawnAbove_;
    int drawnAboveOrder_ = 0;                        // its own drawing order, given back when the next ball flies
    mutable std::shared_ptr<BoardAnalyst> analyst_;  // a cache: game_manager_solver.cpp
    int moveSerial_ = 0;                             // bumped by every committed move
    int moveRoutines_ = 0;                           // live move routine instances
    int approachesAhead_ = 0;                        // move routine instances whose approach step is still to come
    // The par's own search on the deal, fed what the dead-end search leaves of a frame's budget.
    mutable uint64_t budgetFrame_ = UINT64_MAX;  // the frame `budgetLeft_` belongs to
    mutable size_t budgetLeft_ = 0;
    std::shared_ptr<solver::Solver> parSearch_;
    solver::Position deal_;
    std::optional<int> par_;
    bool won_ = false;
    int movesAtWin_ = 0;
    size_t TakeBudget(size_t wanted) const;  // from this frame's budget
    bool resultShown_ = false;               // a result panel is up: the board takes no tap or undo

public:
    bool ResultShown() const { return resultShown_; }
};

}  // namespace zentrel
