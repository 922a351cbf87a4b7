// Undo presses mixed into random taps, at random moments of the overlapped move steps: once the
// motions have run out the board is as whole as after taps alone, the undo history still leads
// back to the dealt grid, and the undo button shows the allowance.
#include <cstdio>
#include <random>
#include <set>
#include <sstream>
#include <string>
#include <string_view>

#include "board/settle_checks.h"
#include "platform/headless/headless_services.h"

namespace board_test {
namespace {

using Grid = std::vector<std::array<const SceneObject*, 5>>;

Grid GridOf(GameManager& gm) {
    Grid g(gm.BallArray.size());
    for (size_t p = 0; p < g.size(); ++p)
        for (int s = 0; s < 5; ++s) g[p][s] = gm.BallArray[p][s].get();
    return g;
}

// Takes the history back on a copy of the grid, newest move first: every entry must find its ball
// on top of the pipe it went to, and the end must be the dealt grid.
std::string HistoryFault(GameManager& gm, const Grid& dealt) {
    std::ostringstream why;
    const size_t n = gm.BallLstUndo.size();
    if (gm.PreviousPipeUndoArray.size() != n || gm.CurrentPipeUndoArray.size() != n) return "the undo stacks have different lengths; ";
    Grid g = GridOf(gm);
    auto top = [&](int p) {
        int s = 4;
        while (s >= 0 && !g[p][s]) --s;
        return s;
    };
    for (size_t k = n; k-- > 0;) {
        int from = gm.PreviousPipeUndoArray[k], to = gm.CurrentPipeUndoArray[k];
        const SceneObject* ball = gm.BallLstUndo[k].get();
        int t = top(to), f = top(from) + 1;
        if (t < 0 || g[to][t] != ball || f > 4) {
            why << "move " << k << " (" << from << " -> " << to << ") cannot be taken back from the grid; ";
            return why.str();
        }
        g[to][t] = nullptr;
        g[from][f] = ball;
    }
    if (g != dealt) why << "taking the whole history back does not give the dealt grid; ";
    return why.str();
}

bool Finished(GameManager& gm, int p) {
    for (auto& f : gm.FinishedPipeList)
        if (f == gm.Pipe[p]) return true;
    return false;
}

bool Complete(GameManager& gm, int p) {
    auto& row = gm.BallArray[p];
    for (int s = 0; s < 5; ++s)
        if (!row[s] || row[s]->tag != row[0]->tag) return false;
    return true;
}

// The finished list holds exactly the complete pipes, once each: a complete pipe left off it would
// never count towards the win.
std::string FinishedFault(GameManager& gm) {
    std::ostringstream why;
    std::set<const SceneObject*> seen;
    for (auto& f : gm.FinishedPipeList)
        if (!seen.insert(f.get()).second) why << f->name << " is finished twice; ";
    for (int p = 0; p < gm.NumberOfPipes; ++p)
        if (Complete(gm, p) != Finished(gm, p))
            why << gm.Pipe[p]->name << (Finished(gm, p) ? " is finished but not complete; " : " is complete but not finished; ");
    return why.str();
}

// The label and the two icons of the undo button, while the button is shown.
std::string ButtonFault(Level& level) {
    auto& gm = level.board();
    std::ostringstream why;
    if (!gm.UndoBtn->Object().ActiveInHierarchy()) return "";
    auto image = [&](const char* name) {
        auto o = level.world().Find(name);
        auto i = o ? o->Get<Image>() : Ref<Image>();
        return i && i->enabled;
    };
    const int left = gm.Undo_Counter_Digit;
    const bool offer = left == 0;
    const std::string label = offer ? "+6" : std::to_string(left);
    if (gm.Undo_Counter->text != label) why << "the undo label reads " << gm.Undo_Counter->text << " with " << left << " left; ";
    if (image("rst") == offer || image("TV") != offer) why << "the undo button shows the wrong icon with " << left << " left; ";
    return why.str();
}

struct Trial {
    std::string scene;
    float dt;  // 0: every frame a different length
    uint64_t seed;
    int height;     // 2340: a tall screen, where the styles are scaled
    int allowance;  // undos left at the start
};

// Plays random taps and undo presses (the button, or the entry point called between frames) and
// writes them down as a zentrel-sim script. Returns the first fault found, or nothing.
class Player {
public:
    Player(Level& level, const Trial& trial) : level_(level), trial_(trial), rng_(static_cast<uint32_t>(trial.seed * 7919 + 17)) {
        ads_ = dynamic_cast<ScriptedAdService*>(level.world().Platform().ads);
    }

    std::string Play(int actions) {
        auto& gm = level_.board();
        dealt_ = GridOf(gm);
        script_ << "frame\n";                             // the level setup's frame, already run
        if (trial_.allowance != gm.Undo_Counter_Digit) {  // a level near the end of its allowance
            gm.Undo_Counter_Digit = trial_.allowance;
            gm.Undo_Counter->text = std::to_string(trial_.allowance);
            script_ << "# the test set the allowance to " << trial_.allowance << " here, which zentrel-sim cannot\n";
        }
        std::uniform_int_distribution<int> pipe(0, gm.NumberOfPipes - 1), gapShort(0, 14), gapLong(15, 45), ten(0, 9);
        for (int a = 0; a < actions && fault_.empty(); ++a) {
            const int gap = ten(rng_) < 8 ? gapShort(rng_) : gapLong(rng_);
            for (int i = 0; i < gap && fault_.empty(); ++i) Frame();
            const int what = ten(rng_);
            if (what < 3) Undo(what == 0);
            else if (what == 3) Eager();
            else if (what < 6) Tap(pipe(rng_));
            else Tap(UsefulPipe());
            // Half the moves are taken back as soon as undo allows: the overlap that matters most.
            if (sinceMove_ == 0 && ten(rng_) < 5) Eager();
            if (ten(rng_) == 0) Settle();  // now and then let everything run out and look
        }
        if (fault_.empty()) Settle();
        return fault_;
    }
    // The script with runs of single frames folded into "frame N".
    std::string Script() const {
        std::istringstream in(script_.str());
        std::ostringstream out;
        int frames = 0;
        for (std::string line; std::getline(in, line);) {
            if (line == "frame") {
                ++frames;
                continue;
            }
            if (frames) out << "frame " << frames << "\n";
            frames = 0;
            out << line << "\n";
        }
        if (frames) out << "frame " << frames << "\n";
        return out.str();
    }

private:
    // A pipe that takes the ball that is up, or else one with a ball to lift: random taps alone
    // rarely move a ball, and undo needs moves to take back.
    int UsefulPipe() {
        auto& gm = level_.board();
        std::vector<int> good;
        for (int p = 0; p < gm.NumberOfPipes; ++p) {
            auto& row = gm.BallArray[p];
            int top = gm.NumberOfBalls(p);
            if (gm.NewBall) {
                if (!row[0] || (top < 4 && row[top]->tag == gm.NewBall->tag && !(row[top] == gm.NewBall))) good.push_back(p);
            } else if (row[0] && !Finished(gm, p)) {
                good.push_back(p);
            }
        }
        if (good.empty()) return std::uniform_int_distribution<int>(0, gm.NumberOfPipes - 1)(rng_);
        return good[std::uniform_int_distribution<size_t>(0, good.size() - 1)(rng_)];
    }
    // Random frame lengths: uneven frames between 1/120 and 1/20 s, broken now and then by a
    // hitch of one to three long frames (up to the engine's cap of 1/3 s). A hitch while a move is
    // under way starts few move routine instances, so their steps fall sparsely and late: that is
    // where an undo meets the leftovers of the move it takes back.
    float NextDt() {
        if (trial_.dt > 0) return trial_.dt;
        if (hitch_ > 0) {
            --hitch_;
            return std::uniform_real_distribution<float>(0.08f, 1.f / 3.f)(rng_);
        }
        // Most likely just after a move was committed, while its arc runs.
        const int chance = sinceMove_++ < 20 ? 10 : 3;
        if (std::uniform_int_distribution<int>(0, 99)(rng_) < chance) hitch_ = std::uniform_int_distribution<int>(1, 3)(rng_);
        return std::uniform_real_distribution<float>(1.f / 120.f, 1.f / 20.f)(rng_);
    }
    void Dt(float dt) {
        if (dt == scriptDt_) return;
        char text[32];
        std::snprintf(text, sizeof text, "%.9g", static_cast<double>(dt));
        script_ << "dt " << text << "\n";
        scriptDt_ = dt;
    }
    void Check() {
        if (level_.board().Undo_Counter_Digit < 0) fault_ = "the undo allowance went below 0; ";
    }
    void Frame() {
        const float dt = NextDt();
        Dt(dt);
        level_.Frame(dt);
        script_ << "frame\n";
        Check();
    }
    void Tap(int p) {
        auto& gm = level_.board();
        const size_t before = gm.BallLstUndo.size();
        const float dt = NextDt();
        Dt(dt);
        level_.Tap(p, dt);
        script_ << "tap " << p << "\n";
        if (gm.BallLstUndo.size() > before) {
            moved_ = true;
            sinceMove_ = 0;
        }
        Check();
    }
    void Undo(bool call) {
        const size_t shows = ShowCalls();
        auto undoButton = level_.world().Find("Undo_Btn");
        if (call || !undoButton) {  // the result panel hides the button; the entry point still runs
            level_.board().Undo();
            script_ << "call GameManager.Undo\n";
            Check();
        } else {
            const float dt = NextDt();
            Dt(dt);
            level_.Press("Undo_Btn", dt);
            script_ << "press Undo_Btn\n";
            Check();
        }
        if (ShowCalls() > shows) Advert();
    }
    // The press comes as soon as the undo flag is up again, or a frame or two later.
    void Eager() {
        auto& gm = level_.board();
        for (int i = 0; i < 120 && moved_ && !gm.SwapTheBallBoolUndo && fault_.empty(); ++i) Frame();
        const int late = std::uniform_int_distribution<int>(0, 2)(rng_);
        for (int i = 0; i < late && fault_.empty(); ++i) Frame();
        Undo(std::uniform_int_distribution<int>(0, 2)(rng_) == 0);
    }
    // The advert the press asked for: watched to the end, closed early, or still on screen.
    void Advert() {
        std::string error;
        switch (std::uniform_int_distribution<int>(0, 2)(rng_)) {
            case 0:
                ads_->Deliver("rewarded", "", error);
                ads_->Deliver("closed", "", error);
                script_ << "advert rewarded\nadvert closed\n";
                break;
            case 1:
                ads_->Deliver("closed", "", error);
                script_ << "advert closed\n";
                break;
            default: break;
        }
        if (!error.empty()) fault_ = "advert: " + error;
    }
    size_t ShowCalls() const {
        size_t n = 0;
        if (ads_)
            for (auto& c : ads_->calls) n += c.what == "show";
        return n;
    }
    void Settle() {
        const float dt = trial_.dt > 0 ? trial_.dt : 1.f / 60.f;
        Dt(dt);
        level_.Wait(2.0, dt);
        script_ << "wait 2\n";
        auto& gm = level_.board();
        std::string why = SettledFault(gm) + HistoryFault(gm, dealt_) + FinishedFault(gm) + ButtonFault(level_);
        if (gm.SwapProcessUndo || gm.SwapProcessUndoPartTwo) why += "an undo hop is still pending; ";
        if (moved_ && !gm.SwapTheBallBoolUndo) why += "undo stays refused after the motions ran out; ";
        if (fault_.empty()) fault_ = why;
    }

    Level& level_;
    Trial trial_;
    std::mt19937 rng_;
    ScriptedAdService* ads_ = nullptr;
    Grid dealt_;
    bool moved_ = false;
    int hitch_ = 0;         // long frames still to come
    int sinceMove_ = 1000;  // frames since the latest committed move
    float scriptDt_ = Level::kDt;
    std::string fault_;
    std::ostringstream script_;
};

// 270 sequences, each scene's share a test of its own so CTest runs the three side by side.
class UndoSettleProperty : public ::testing::TestWithParam<const char*> {};

TEST_P(UndoSettleProperty, UndoAmongTapsLeavesAWholeBoard) {
    std::vector<Trial> trials;
    const char* scenes[] = {"EasyMode", "NormalMode", "HardMode"};
    const float rates[] = {1.f / 60.f, 1.f / 30.f, 0.f};
    uint64_t seed = 1;
    for (int round = 0; round < 30; ++round)
        for (auto* s : scenes)
            for (float r : rates) {
                if (std::string_view(s) == GetParam()) trials.push_back({s, r, seed, seed % 4 == 0 ? 2340 : 1920, seed % 5 == 0 ? 3 : 999});
                ++seed;
            }
    int failed = 0;
    for (const auto& trial : trials) {
        LevelOptions o;
        o.scene = trial.scene;
        o.prefs["GameDif"] = ColoursOf(trial.scene);
        o.seed = trial.seed;
        o.height = trial.height;
        Level level(o);
        level.Frame();
        Player run(level, trial);
        std::string fault = run.Play(60);
        if (!fault.empty() && ++failed <= 3)
            ADD_FAILURE() << "zentrel-sim --seed " << trial.seed << " --scene " << trial.scene
                          << " --pref tut=1 --pref Mode=1 --pref GameDif=" << ColoursOf(trial.scene) << " --screen 1080x" << trial.height
                          << "\n"
                          << fault << "\nscript:\n"
                          << run.Script();
    }
    EXPECT_EQ(failed, 0) << "of " << trials.size() << " sequences";
}

INSTANTIATE_TEST_SUITE_P(ByScene, UndoSettleProperty, ::testing::Values("EasyMode", "NormalMode", "HardMode"),
                         [](const ::testing::TestParamInfo<const char*>& p) { return std::string(p.param); });

}  // namespace
}  // namespace board_test
