// The level deal at scene start: find the scene's pieces, deal a colour to every ball, balance
// the deal to five balls a colour and mark pipes that came out complete.
#include <string>

#include "board/board_analysis.h"
#include "board/game_manager.h"
#include "board/undo_allowance.h"
#include "engine/world.h"
#include "names/preference_keys.h"
#include "names/scene_names.h"

namespace zentrel {

std::array<int, 2> GameManager::EmptyPipes(int style, int colours) {
    static constexpr int kTable[3][3][2] = {
        // 4 colours, 5 colours, 7 colours
        {{3, 4}, {3, 4}, {3, 4}},
        {{1, 4}, {1, 4}, {3, 6}},
        {{2, 3}, {2, 3}, {4, 8}},
    };
    int column = colours == 4 ? 0 : colours == 5 ? 1 : colours == 7 ? 2 : -1;
    if (style < 0 || style > 2 || column < 0) return {-1, -1};
    return {kTable[style][column][0], kTable[style][column][1]};
}

namespace {

constexpr const char* kPrefixes[7] = {"Red_", "Green_", "Blue_", "Yellow_", "Purple_", "Gray_", "LightBlue_"};

int ColourOf(const std::array<std::string, 7>& tags, const std::string& tag) {
    for (int c = 0; c < 7; ++c)
        if (tags[c] == tag) return c;
    return -1;
}

}  // namespace

// The steps in the order they run; each reads what the ones before it left.
void GameManager::LevelSetup() {
    if (auto carried = GetWorld().TakeCarried(kCarriedDeal)) replay_ = std::move(*carried);
    ReportMissingPieces();
    FindScenePieces();
    // 11. The scene's balls, counted before the mode starts.
    const int ballCount = static_cast<int>(GetWorld().FindAllWithTag("ball").size());
    StartTheMode();
    DealColours(ballCount);
    FillTheGrid();
    BalanceColours();
    MarkFinishedPipes();
    GateTheTutorial();
    if (replayAt_ < replay_.size())
        GetWorld().Diagnose("GameManager.LevelSetup: the carried deal has " + std::to_string(replay_.size() - replayAt_) +
                            " draws more than this level takes; they are left out");
    replay_.clear();
    deal_ = BoardPosition(*this);
}

int GameManager::DealDraw(int lo, int hi) {
    int v = 0;
    if (replayAt_ < replay_.size()) {
        v = replay_[replayAt_] - '0';
        if (v >= lo && v < hi) {
            ++replayAt_;
            dealCode_ += replay_[replayAt_ - 1];
            return v;
        }
        GetWorld().Diagnose("GameManager.LevelSetup: the carried deal's draw " + std::to_string(replayAt_ + 1) + " is not in [" +
                            std::to_string(lo) + ", " + std::to_string(hi) + "); the rest is dealt anew");
        replay_.clear();
        replayAt_ = 0;
    }
    v = GetWorld().Random().Range(lo, hi);
    if (dealCode_ == "-") return v;
    // Only single digits make a code; a wider draw (a damaged scene's colour count) leaves none.
    if (v >= 0 && v <= 9 && hi <= 10) dealCode_ += static_cast<char>('0' + v);
    else dealCode_ = "-";
    return v;
}

// Before anything changes what is active: every fixed name the board looks up, and the styles.
void GameManager::ReportMissingPieces() {
    auto& world = GetWorld();
    std::string missing;
    auto check = [&](const std::string& name) {
        if (!world.Find(name)) missing += (missing.empty() ? "" : ", ") + name;
    };
    for (int i = 0; i < 3; ++i) check(scene_names::Style(i));
    for (const char* name : scene_names::kFixed) check(name);
    if (!missing.empty())
        world.Diagnose("GameManager.LevelSetup: scene \"" + world.ActiveSceneName() + "\" has no " + missing +
                       ", so what needs them is skipped");
}

// Registration, counters and the scene's pieces: styles, named objects, pipes, anchors, sound.
void GameManager::FindScenePieces() {
    auto& world = GetWorld();
    auto& store = world.Prefs();

    // 1. Registration and counters.
    GameManagerCls.Set(world, Ref<GameManager>(std::static_pointer_cast<GameManager>(shared_from_this())));
    MoveUpBallSpeed = 0;
    PipeIndex = -1;
    PrevPipeIndex = -1;
    BallMoveSpeed = 0;
    Undo_Counter_Digit = undo_allowance::kStart;
    PipeInstallation = DealDraw(0, 3);
    Gamedifficulty = store.GetInt(prefs::kGameDif);
    ShowUndoBadge(false);

    // 2. The styles, while all three are still active.
    for (int i = 0; i < 3; ++i) PipeInstall[i] = world.Find(scene_names::Style(i));

    // 3. Named pieces.
    Fire = world.Find(scene_names::kFire);
    timer = world.Find(scene_names::kTimer);
    MenuInGame = world.Find(scene_names::kMenuInGame);
    BlueMenuPanel = world.Find(scene_names::kBlueMenuPanel);
    WinEffect = world.Find(scene_names::kWinEffect);
    if (timer)
        if (auto label = timer->Child(0)) Second = label->Get<zen::TextLabel>();
    BombAction = world.Find(scene_names::kExplosionAnim);
    resumeClock = true;

    // 4. The number of the level about to be played.
    if (auto key = prefs::CurrentLevelKey(store))
        if (Level_no_txt_mini) Level_no_txt_mini->text = std::to_string(prefs::NextLevelCount(store.GetInt(*key)));

    // 5. Only the chosen style stays visible.
    for (int i = 0; i < 3; ++i)
        if (PipeInstall[i]) PipeInstall[i]->SetActive(i == PipeInstallation);

    // 6, 7.
    centerPos = {0, 1.5f, 0};
    if (auto undo = world.Find(scene_names::kUndoButton)) UndoBtn = undo->Get<zen::Button>();
    if (auto fx = world.Find(scene_names::kPipeCompleteEffect)) PipeCompleteEffect = fx->Get<zen::ParticleEffect>();

    // 8. Pipes of the chosen style.
    NumberOfPipes = static_cast<int>(world.FindAllWithTag("Pipe").size());
    BallArray.assign(static_cast<size_t>(NumberOfPipes), {});
    Pipe.assign(static_cast<size_t>(NumberOfPipes), {});
    BallPos.assign(static_cast<size_t>(kAnchorsPerPipe * NumberOfPipes), {});
    for (int p = 0; p < NumberOfPipes; ++p) Pipe[p] = world.Find(scene_names::Pipe(p));

    // 9. Anchors: the base moves on after each pipe's sixth child.
    int base = 0;
    for (int p = 0; p < NumberOfPipes; ++p) {
        if (!Pipe[p]) continue;
        for (int c = 0; c < Pipe[p]->ChildCount(); ++c) {
            if (base + c < static_cast<int>(BallPos.size())) BallPos[base + c] = Pipe[p]->Child(c);
            if (c >= 5) base += 6;
        }
    }

    // 10. Sound effects follow the sound switch; other values leave the scene's setting.
    if (auto sound = prefs::StoredSoundSwitch(store); sound != prefs::SoundSwitch::Unknown)
        for (auto& s : Sfxs)
            if (s) s->SetMuted(sound == prefs::SoundSwitch::Muted);
}

// The timed mode's countdown; the bomb mode's bomb sprite for red.
void GameManager::StartTheMode() {
    auto& store = GetWorld().Prefs();
    // 12. Mode.
    switch (store.GetInt(prefs::kMode)) {
        case prefs::kTimed: {
            int dif = store.GetInt(prefs::kGameDif);
            int seconds = dif == 7 ? 120 : dif == 5 ? 90 : dif == 4 ? 60 : 0;
            if (seconds > 0) Timer_ie = StartRoutine(TimeManager(seconds));
            break;
        }
        case prefs::kBomb:
            if (!BallColors.empty()) BallColors[0] = PlusBomb;
            if (timer) timer->SetActive(false);
            break;
        case prefs::kRegular:
            if (timer) timer->SetActive(false);
            break;
        default: break;
    }
}

void GameManager::PaintBall(const Ref<SceneObject>& ball, int c) {
    ball->tag = BallTag[c];
    if (c < static_cast<int>(BallColors.size()))
        if (auto sprite = ball->Get<zen::SpriteRenderer>()) sprite->sprite = BallColors[c];
}

// One random colour per ball, in ball order.
void GameManager::DealColours(int ballCount) {
    auto& world = GetWorld();
    // 13.
    for (int k = 0; k < ballCount; ++k) Balls.push_back(world.Find(scene_names::Ball(k)));

    // 14. Deal. A colour count beyond the table's seven leaves such a ball uncoloured.
    for (auto& ball : Balls) {
        int c = DealDraw(0, Gamedifficulty);
        if (ball && c >= 0 && c < 7) PaintBall(ball, c);
    }
}

void GameManager::FillTheGrid() {
    // 16. Enter the balls into the grid by the layout table.
    auto empty = EmptyPipes(PipeInstallation, Gamedifficulty);
    if (empty[0] >= 0) {
        std::vector<int> filled;
        for (int p = 0; p < NumberOfPipes; ++p)
            if (p != empty[0] && p != empty[1]) filled.push_back(p);
        for (int k = 0; k < 5 * Gamedifficulty && k < static_cast<int>(Balls.size()); ++k) {
            size_t f = static_cast<size_t>(k / 5);
            if (f < filled.size()) BallArray[filled[f]][k % 5] = Balls[k];
        }
    }
}

// Five balls a colour: surplus colours withdrawn, short ones refilled, names after colours.
void GameManager::BalanceColours() {
    // 15. Count the colours of this difficulty.
    const int counted = Gamedifficulty == 7 ? 7 : Gamedifficulty == 5 ? 5 : 4;
    int count[7] = {0, 0, 0, 0, 0, 0, 0};
    for (auto& ball : Balls)
        if (ball) {
            int c = ColourOf(BallTag, ball->tag);
            if (c >= 0 && c < counted) ++count[c];
        }

    // 17. Withdraw surplus colours, lowest ball first. Blue is withdrawn before Green.
    static constexpr int kWithdrawOrder[7] = {0, 2, 1, 3, 4, 5, 6};
    static constexpr int kRefillOrder[7] = {0, 1, 2, 3, 4, 5, 6};
    const std::vector<int> withdrawOrder(kWithdrawOrder, kWithdrawOrder + counted);
    const std::vector<int> refillOrder(kRefillOrder, kRefillOrder + counted);
    for (int c : withdrawOrder) {
        int surplus = count[c] - 5;
        for (auto& ball : Balls) {
            if (surplus <= 0) break;
            if (ball && ball->tag == BallTag[c]) {
                ball->tag = "Untagged";
                --surplus;
            }
        }
    }

    // 18.
    for (auto& ball : Balls)
        if (ball && ball->tag == "Untagged") UntaggedBalls.push_back(ball);

    // 19. Refill short colours from the end of the withdrawn list.
    for (int c : refillOrder) {
        if (count[c] > 4) continue;
        for (int n = 0; n < 5 - count[c] && !UntaggedBalls.empty(); ++n) {
            auto ball = UntaggedBalls.back();
            UntaggedBalls.pop_back();
            if (ball) PaintBall(ball, c);
        }
    }

    // 20. Names after colours.
    for (size_t k = 0; k < Balls.size(); ++k)
        if (Balls[k]) {
            int c = ColourOf(BallTag, Balls[k]->tag);
            if (c >= 0) Balls[k]->name = kPrefixes[c] + std::to_string(k);
        }
}

void GameManager::MarkFinishedPipes() {
    auto& world = GetWorld();
    // 21. Pipes that came out complete. They count towards the win only through a later
    // completion's test.
    if (auto lucky = world.Find(scene_names::kLuckyOne)) LuckyOne = lucky->Get<zen::Animator>();
    for (int p = 0; p < NumberOfPipes; ++p) {
        const auto& bottom = BallArray[p][0];
        int same = 0;
        for (int s = 0; s < 5; ++s)
            if (BallArray[p][s] && bottom && BallArray[p][s]->tag == bottom->tag) ++same;
        if (same != 5) continue;
        if (PipeCompleteEffect && Pipe[p]) PipeCompleteEffect->Object().SetWorldPosition(Pipe[p]->WorldPosition());
        FinishedPipeList.push_back(Pipe[p]);
        if (PipeCompleteEffect) PipeCompleteEffect->Play();
        SetCollider(Pipe[p], false);
        if (Sfxs[2]) Sfxs[2]->Play();
        if (LuckyOne) LuckyOne->Play("Lucky one");
    }
}

void GameManager::GateTheTutorial() {
    auto& world = GetWorld();
    auto& store = world.Prefs();
    // 22. Tutorial gate.
    if (store.GetInt(prefs::kTutorial) == 1) {
        if (auto tut = world.Find(scene_names::kTutorials))
            if (auto group = tut->Get<zen::PanelGroup>()) group->alpha = 0;
        if (auto tut = world.Find(scene_names::kTutorials))
            if (auto group = tut->Get<zen::PanelGroup>()) group->blocksInput = false;
    } else {
        DisableThePipes();
    }
}

}  // namespace zentrel
