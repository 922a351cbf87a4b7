// The board's settled-position hook, frame by frame on the simulated clock: a search only when
// the board settles on a position it has not answered, none while balls move or nothing
// happens, and a budgeted search that spreads over frames gives the same answer.
#include <gtest/gtest.h>

#include <functional>
#include <utility>
#include <vector>

#include "board/board_analysis.h"
#include "board/level_fixture.h"

namespace {

using board_test::Level;
using board_test::LevelOptions;
using zentrel::BoardAnalyst;

TEST(SettledAnalysis, SearchesOnlyWhenTheBoardSettlesSomewhereNew) {
    LevelOptions o;
    o.seed = 7;
    Level level(o);
    BoardAnalyst analyst;
    auto frame = [&](int n = 1) {
        for (int i = 0; i < n; ++i) {
            level.Frame();
            analyst.Analyse(level.board(), level.board().Settled());
        }
    };
    frame(2);
    auto& gm = level.board();
    auto a = analyst.Analyse(gm, gm.Settled());
    ASSERT_TRUE(a.settled);
    ASSERT_TRUE(a.winnable);
    EXPECT_EQ(analyst.Searches(), 1u);
    frame(60);  // nothing happens: nothing is searched
    EXPECT_EQ(analyst.Searches(), 1u);

    // Lifted and put back: unsettled meanwhile, and the same position again needs no search.
    level.Tap(a.solution[0].from);
    EXPECT_FALSE(analyst.Analyse(gm, gm.Settled()).settled);
    frame(30);
    level.Tap(a.solution[0].from);
    frame(30);
    EXPECT_TRUE(analyst.Analyse(gm, gm.Settled()).settled);
    EXPECT_EQ(analyst.Searches(), 1u);

    // The first move of the line: one search once it has landed, and a line one move shorter.
    level.Tap(a.solution[0].from);
    frame(30);
    level.Tap(a.solution[0].to);
    EXPECT_FALSE(analyst.Analyse(gm, gm.Settled()).settled);  // in flight
    frame(90);
    auto after = analyst.Analyse(gm, gm.Settled());
    ASSERT_TRUE(after.settled);
    EXPECT_EQ(after.solution.size(), a.solution.size() - 1);
    EXPECT_EQ(analyst.Searches(), 2u);

    // Undo lands on the dealt position, which the history already answered.
    level.Press("Undo_Btn");
    frame(120);
    auto back = analyst.Analyse(gm, gm.Settled());
    ASSERT_TRUE(back.settled);
    EXPECT_EQ(back.solution, a.solution);
    EXPECT_EQ(analyst.Searches(), 2u);
}

TEST(SettledAnalysis, ABudgetedSearchSpreadsOverCallsAndGivesTheSameAnswer) {
    LevelOptions o;
    o.scene = "HardMode";
    o.prefs = {{"Mode", 1}, {"GameDif", 7}, {"tut", 1}};
    o.seed = 1;
    Level level(o);
    level.Frames(2);
    auto& gm = level.board();
    BoardAnalyst whole;
    auto expected = whole.Analyse(gm, gm.Settled());
    ASSERT_TRUE(expected.settled);

    BoardAnalyst pieces;
    int calls = 1;
    while (!pieces.Analyse(gm, gm.Settled(), 20).settled) ++calls;
    EXPECT_GT(calls, 1);
    const auto& got = pieces.Analyse(gm, gm.Settled(), 20);
    EXPECT_EQ(got.winnable, expected.winnable);
    EXPECT_EQ(got.solution, expected.solution);
    EXPECT_EQ(got.undosToWinnable, expected.undosToWinnable);
}

// The snapshot that spares an idle frame the search: it holds while nothing changes (a zero that
// only turns negative is no change), and each thing the answer is read from breaks it.
TEST(SettledAnalysis, TheQuietSnapshotHoldsUntilAnythingItWasReadFromChanges) {
    using zentrel::GameManager;
    struct Case {
        const char* what;
        std::function<void(GameManager&, zen::World&)> change;
    };
    const std::vector<Case> cases = {
        {"nothing", nullptr},
        {"a ball's place", [](GameManager& gm, zen::World&) { gm.BallArray[0][0]->localPosition.x += 0.25f; }},
        {"a slot's place", [](GameManager& gm, zen::World&) { gm.BallPos[GameManager::AnchorIndex(1, 0)]->localPosition.y += 0.25f; }},
        {"a ball's colour",
         [](GameManager& gm, zen::World&) {
             auto& tag = gm.BallArray[0][0]->tag;
             tag = tag == gm.BallTag[0] ? gm.BallTag[1] : gm.BallTag[0];
         }},
        {"a ball's parent", [](GameManager& gm, zen::World&) { gm.BallArray[0][0]->SetParent(gm.Pipe[1]); }},
        {"two balls swapped", [](GameManager& gm, zen::World&) { std::swap(gm.BallArray[0][0], gm.BallArray[1][0]); }},
        {"a ball destroyed", [](GameManager& gm, zen::World& w) { w.Destroy(gm.BallArray[2][1]); }},
        {"a finished pipe", [](GameManager& gm, zen::World&) { gm.FinishedPipeList.push_back(gm.Pipe[0]); }},
        {"the undo history",
         [](GameManager& gm, zen::World&) {
             gm.PreviousPipeUndoArray.push_back(0);
             gm.CurrentPipeUndoArray.push_back(3);
         }},
    };
    for (const auto& c : cases) {
        LevelOptions o;
        o.seed = 7;
        Level level(o);
        level.Frames(2);
        auto& gm = level.board();
        auto& slot = gm.BallPos[GameManager::AnchorIndex(0, 1)];
        ASSERT_EQ(slot->localPosition.x, 0.f);
        BoardAnalyst analyst;
        ASSERT_TRUE(analyst.Analyse(gm, gm.Settled()).settled) << c.what;
        analyst.Remember(gm);
        slot->localPosition.x = -0.f;
        EXPECT_TRUE(analyst.Unchanged(gm)) << c.what;
        if (!c.change) continue;
        c.change(gm, level.world());
        EXPECT_FALSE(analyst.Unchanged(gm)) << c.what;
    }
}

}  // namespace
