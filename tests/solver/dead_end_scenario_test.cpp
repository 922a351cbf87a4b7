// The dead-end sign, the hint and the solve command, played through zentrel-sim.
#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "deal/deal.h"
#include "solver/solver.h"
#include "support/sim_harness.h"

namespace {

using zentrel::solver::Move;
using zentrel::solver::Position;

const std::vector<std::string> kEasy{"--scene", "EasyMode", "--pref", "tut=1", "--pref", "Mode=1", "--pref", "GameDif=4"};

std::vector<std::string> Args(uint64_t seed, std::vector<std::string> more = {}) {
    auto a = kEasy;
    a.push_back("--seed");
    a.push_back(std::to_string(seed));
    a.insert(a.end(), more.begin(), more.end());
    return a;
}

std::string Play(const Move& m) { return "tap " + std::to_string(m.from) + "\nwait 0.4\ntap " + std::to_string(m.to) + "\nwait 1.2\n"; }

bool Active(const testjson::Value& dump, const std::string& name) {
    auto* o = FindObject(dump, name);
    return o && (*o)["active"].b;
}

// A game into a dead end, found with random legal moves on the deal the driver gets for `seed`,
// and how many of its last moves must be taken back to reach a position that can be won,
// counted by solving every position of the game.
struct DeadEndGame {
    uint64_t seed = 0;
    std::vector<Move> moves;
    int undos = 0;
};

DeadEndGame FindDeadEnd() {
    zentrel::Dealer dealer;
    std::mt19937 rng(3);
    for (uint64_t seed = 1; seed < 200; ++seed) {
        Position p = dealer.Deal(4, seed);
        DeadEndGame g{seed, {}, 0};
        int lastWinnable = 0;
        for (int k = 0; k < 40; ++k) {
            auto moves = p.LegalMoves();
            if (moves.empty()) break;
            Move m = moves[rng() % moves.size()];
            p.Apply(m);
            g.moves.push_back(m);
            if (p.Won()) break;
            if (zentrel::solver::Solve(p).winnable) {
                lastWinnable = static_cast<int>(g.moves.size());
            } else if (static_cast<int>(g.moves.size()) - lastWinnable >= 2 || p.LegalMoves().empty()) {
                g.undos = static_cast<int>(g.moves.size()) - lastWinnable;
                return g;
            }
        }
    }
    return {};
}

TEST(DeadEndSign, ShowsAfterTheMoveSettlesWithTheUndoCountAndUndoClearsIt) {
    DeadEndGame g = FindDeadEnd();
    ASSERT_GT(g.undos, 0) << "no dead end found";
    std::string script = "frame 2\n";
    for (size_t i = 0; i + 1 < g.moves.size(); ++i) script += Play(g.moves[i]);
    // The last move: lifted, then in flight, then settled.
    const Move& last = g.moves.back();
    script += "tap " + std::to_string(last.from) + "\nwait 0.4\ndump\ntap " + std::to_string(last.to) +
              "\nframe 2\ndump\nwait 1.2\nframe 30\ndump\n";
    for (int i = 0; i < g.undos; ++i) script += "press Undo_Btn\nwait 1.5\ndump\n";
    auto run = RunSimScript(Args(g.seed), script);
    ASSERT_EQ(run.code, 0) << run.err;
    ASSERT_EQ(run.dumps.size(), 3u + static_cast<size_t>(g.undos));

    const auto& lifted = run.dumps[0]["board"];
    const auto& flying = run.dumps[1]["board"];
    EXPECT_TRUE(lifted["winnable"].IsNull());
    EXPECT_TRUE(flying["winnable"].IsNull());
    EXPECT_TRUE(flying["undosToWinnable"].IsNull());

    const auto& settled = run.dumps[2];
    EXPECT_FALSE(settled["board"]["winnable"].b);
    EXPECT_EQ(settled["board"]["undosToWinnable"].Int(), g.undos);
    EXPECT_EQ(settled["board"]["solution"].size(), 0u);
    EXPECT_TRUE(Active(settled, "DeadEnd_Ring"));
    EXPECT_TRUE(Active(settled, "DeadEnd_Badge"));
    EXPECT_EQ((*FindObject(settled, "DeadEnd_Count"))["text"].s, std::to_string(g.undos));

    for (int i = 1; i < g.undos; ++i) {
        const auto& d = run.dumps[2 + static_cast<size_t>(i)];
        EXPECT_FALSE(d["board"]["winnable"].b) << i << " undos";
        EXPECT_EQ(d["board"]["undosToWinnable"].Int(), g.undos - i) << i << " undos";
        EXPECT_EQ((*FindObject(d, "DeadEnd_Count"))["text"].s, std::to_string(g.undos - i));
    }
    const auto& back = run.dumps.back();
    EXPECT_TRUE(back["board"]["winnable"].b);
    EXPECT_EQ(back["board"]["undosToWinnable"].Int(), 0);
    EXPECT_GT(back["board"]["solution"].size(), 0u);
    EXPECT_FALSE(Active(back, "DeadEnd_Ring"));
    EXPECT_FALSE(Active(back, "DeadEnd_Badge"));
}

TEST(Hint, LightsTheFirstMoveOfALineThatSolvePlaysToTheWin) {
    const uint64_t seed = 7;
    auto first = RunSimScript(Args(seed), "frame 2\npress Hint_Btn\ndump\nsolve\nwait 2\ndump\n");
    ASSERT_EQ(first.code, 0) << first.err;
    ASSERT_EQ(first.dumps.size(), 3u);
    const auto& lit = first.dumps[0];
    const auto& line = first.dumps[1];
    ASSERT_GT(line.size(), 0u);
    // The two lights stand on the pipes of the line's first move.
    const auto& pipes = lit["board"]["pipes"];
    for (auto [light, index] : {std::pair{"Hint_Glow_From", 0}, std::pair{"Hint_Glow_To", 1}}) {
        auto* o = FindObject(lit, light);
        ASSERT_TRUE(o && (*o)["active"].b) << light;
        int pipe = line[0][static_cast<size_t>(index)].Int();
        EXPECT_NEAR((*o)["pos"][0].n, pipes[static_cast<size_t>(pipe)]["anchors"][0][0].n, 1e-4) << light;
    }
    EXPECT_EQ(lit["board"]["solution"].a.size(), line.size());
    // For a moment only.
    EXPECT_FALSE(Active(first.dumps[2], "Hint_Glow_From"));

    std::string script = "frame 2\n";
    for (auto& m : line.a) script += Play({m[0].Int(), m[1].Int()});
    script += "wait 2\ndump\n";
    auto won = RunSimScript(Args(seed), script);
    ASSERT_EQ(won.code, 0) << won.err;
    const auto& end = won.dumps.back();
    EXPECT_EQ(end["prefs"]["Beginner_r"].Int(), 1);  // the win panel counted the level
    EXPECT_FALSE(Active(end, "Hint_Btn"));           // nothing of it over the result panel
    EXPECT_TRUE(end["board"]["winnable"].b);
}

// The ball to lift and where it lands are drawn apart (the source's light, a faint copy of the
// ball on its landing slot); with a ball up, the hint shows where that ball goes, or its own slot
// when another ball should move.
TEST(Hint, SaysWhichWayAndFollowsTheLiftedBall) {
    // Seed 7's line starts 0 -> 3 (pipe 3 empty); pipe 5 holds a ball that should stay.
    auto r = RunSimScript(Args(7),
                          "frame 2\nsolve\npress Hint_Btn\nframe 1\ndump\n"
                          "tap 5\nwait 0.3\ndump\n"
                          "tap 5\nwait 0.3\ntap 0\nwait 0.3\ndump\n");
    ASSERT_EQ(r.code, 0) << r.err;
    ASSERT_EQ(r.dumps.size(), 4u);
    const auto& line = r.dumps[0];
    ASSERT_EQ(line[0][0].Int(), 0);
    ASSERT_EQ(line[0][1].Int(), 3);
    auto x = [](const testjson::Value& d, const std::string& name) { return (*FindObject(d, name))["pos"][0].n; };
    auto y = [](const testjson::Value& d, const std::string& name) { return (*FindObject(d, name))["pos"][1].n; };
    auto anchor = [](const testjson::Value& d, int pipe, int child) {
        return d["board"]["pipes"][static_cast<size_t>(pipe)]["anchors"][static_cast<size_t>(child)];
    };
    auto topSlot = [](const testjson::Value& d, int pipe) {
        int n = 0;
        for (auto& b : d["board"]["grid"][static_cast<size_t>(pipe)].a) n += !b.IsNull();
        return n - 1;
    };

    const auto& lit = r.dumps[1];
    EXPECT_TRUE(Active(lit, "Hint_Glow_From"));
    EXPECT_NEAR(x(lit, "Hint_Glow_From"), anchor(lit, 0, 0)[0].n, 1e-4);
    ASSERT_TRUE(Active(lit, "Hint_Ghost"));
    EXPECT_NEAR(x(lit, "Hint_Ghost"), anchor(lit, 3, 1)[0].n, 1e-4);  // slot 0 of pipe 3
    EXPECT_NEAR(y(lit, "Hint_Ghost"), anchor(lit, 3, 1)[1].n, 1e-4);
    const std::string top0 = lit["board"]["BallArray"][0][static_cast<size_t>(topSlot(lit, 0))].s;
    EXPECT_EQ((*FindObject(lit, "Hint_Ghost"))["sprite"].s, (*FindObject(lit, top0))["sprite"].s);

    const auto& wrong = r.dumps[2];  // pipe 5's ball is up: it goes back
    EXPECT_FALSE(Active(wrong, "Hint_Glow_To"));
    EXPECT_NEAR(x(wrong, "Hint_Glow_From"), anchor(wrong, 5, 0)[0].n, 1e-4);
    EXPECT_NEAR(y(wrong, "Hint_Ghost"), anchor(wrong, 5, 1 + topSlot(wrong, 5))[1].n, 1e-4);

    const auto& right = r.dumps[3];  // pipe 0's ball is up: where it goes
    EXPECT_FALSE(Active(right, "Hint_Glow_From"));
    EXPECT_TRUE(Active(right, "Hint_Glow_To"));
    EXPECT_NEAR(x(right, "Hint_Glow_To"), anchor(right, 3, 0)[0].n, 1e-4);
    EXPECT_NEAR(x(right, "Hint_Ghost"), anchor(right, 3, 1)[0].n, 1e-4);
}

TEST(Hint, NoSignNoButtonWhenSwitchedOffOrUnderTheTutorial) {
    DeadEndGame g = FindDeadEnd();
    ASSERT_GT(g.undos, 0);
    std::string script = "frame 2\n";
    for (auto& m : g.moves) script += Play(m);
    script += "dump\n";
    auto off = RunSimScript(Args(g.seed, {"--pref", "zentrel.hintsOff=1"}), script);
    ASSERT_EQ(off.code, 0) << off.err;
    EXPECT_FALSE(off.dumps[0]["board"]["winnable"].b);  // the board still knows
    EXPECT_FALSE(Active(off.dumps[0], "DeadEnd_Ring"));
    EXPECT_FALSE(Active(off.dumps[0], "Hint_Btn"));

    auto tutorial = RunSimScript({"--scene", "EasyMode", "--pref", "Mode=1", "--pref", "GameDif=4"}, "frame 2\ndump\n");
    ASSERT_EQ(tutorial.code, 0) << tutorial.err;
    EXPECT_FALSE(Active(tutorial.dumps[0], "Hint_Btn"));
}

TEST(SolveCommand, NeedsALevelScene) {
    auto run = RunSimScript({}, "solve\n");
    EXPECT_EQ(run.code, 2);
    EXPECT_NE(run.err.find("'solve' needs a level scene"), std::string::npos);
}

}  // namespace

TEST(DeadEndSign, ReducedMotionHoldsTheRingStill) {
    DeadEndGame g = FindDeadEnd();
    ASSERT_GT(g.undos, 0);
    std::string script = "frame 2\n";
    for (auto& m : g.moves) script += Play(m);
    script += "frame 30\ndump\nframe 12\ndump\n";  // a quarter and a half into the pulse apart
    auto scales = [](const testjson::Value& d) { return (*FindObject(d, "DeadEnd_Ring"))["scale"][0].n; };
    auto pulsing = RunSimScript(Args(g.seed), script);
    auto still = RunSimScript(Args(g.seed, {"--pref", "zentrel.reducedMotion=1"}), script);
    ASSERT_EQ(pulsing.code, 0) << pulsing.err;
    ASSERT_EQ(still.code, 0) << still.err;
    ASSERT_TRUE(Active(still.dumps[0], "DeadEnd_Ring")) << "the sign itself still shows";
    EXPECT_NE(scales(pulsing.dumps[0]), scales(pulsing.dumps[1]));
    EXPECT_EQ(scales(still.dumps[0]), 1.0);
    EXPECT_EQ(scales(still.dumps[1]), 1.0);
    // Ball motion keeps its timing: the same frames leave every ball in the same place.
    auto balls = [](const testjson::Value& d) {
        std::vector<double> at;
        for (auto& o : d["objects"].a)
            if (o["name"].s.rfind("Ball_", 0) == 0)
                for (int k = 0; k < 3; ++k) at.push_back(o["pos"][static_cast<size_t>(k)].n);
        return at;
    };
    EXPECT_EQ(balls(pulsing.dumps[1]), balls(still.dumps[1]));
}
