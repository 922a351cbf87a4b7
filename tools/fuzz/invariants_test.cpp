// The rule checker flags each kind of broken board, and passes a whole one at rest.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>

#include "board/game_manager.h"
#include "fuzz/fuzz_session.h"

namespace zentrel::fuzz {
namespace {

// A dealt easy level that has settled, ready to be damaged. The session holds a reference to
// stats, so stats is declared first and outlives it.
struct Level {
    Stats stats;
    zen::LaunchOptions options;
    std::unique_ptr<Session> session;
    GameManager* board = nullptr;
    Level() {
        options.seed = 7;
        options.scene = "EasyMode";
        options.prefs = {{"Mode", 1}, {"GameDif", 4}, {"tut", 1}};
        session = std::make_unique<Session>(options, ZENTREL_FUZZ_RESOURCES, stats);
        std::string error;
        // Three seconds of game time exceed the two-second quiet period, so the position check can
        // run.
        EXPECT_TRUE(session->Run("wait 3", error)) << error;
        session->World().ForEachComponent<GameManager>([&](const std::shared_ptr<GameManager>& g) { board = g.get(); });
    }
    std::string Check() {
        // A fresh context has its last input at time 0, and no frame runs here, so repeated calls
        // see the same world.
        CheckContext quiet;  // nothing tapped since the start, 3 s ago
        uint64_t settled = 0;
        return CheckInvariants(session->World(), quiet, settled);
    }
};

TEST(FuzzRules, AWholeBoardAtRestPasses) {
    Level level;
    ASSERT_NE(level.board, nullptr);
    EXPECT_EQ(level.Check(), "");
}

TEST(FuzzRules, EachBrokenRuleIsReported) {
    // Each change must trip its own rule before an earlier one. Clearing slot 1 leaves balls above
    // it and gives a gap, while clearing slot 4, the top, leaves no gap and so reaches the test
    // for a ball in no cell. The shift of 0.5 is far beyond the 0.001 tolerance.
    const struct {
        const char* what;
        std::function<void(GameManager&)> breakIt;
        const char* expected;  // a piece of the message
    } cases[] = {
        {"a gap", [](GameManager& g) { g.BallArray[0][1] = nullptr; }, "gap"},
        {"a ball twice", [](GameManager& g) { g.BallArray[3][0] = g.BallArray[0][0]; }, "more than one cell"},
        {"a ball in no cell", [](GameManager& g) { g.BallArray[0][4] = nullptr; }, "in no cell"},
        {"undo stacks apart", [](GameManager& g) { g.CurrentPipeUndoArray.push_back(1); }, "undo stacks"},
        {"allowance below 0", [](GameManager& g) { g.Undo_Counter_Digit = -1; }, "allowance"},
        {"a NaN position", [](GameManager& g) { g.BallArray[1][2]->localPosition.y = std::numeric_limits<float>::quiet_NaN(); },
         "not a number"},
        {"a ball off its cell", [](GameManager& g) { g.BallArray[1][2]->localPosition.x += 0.5f; }, "off its cell"},
    };
    for (auto& c : cases) {
        // A new level for each case, as the damage is never undone.
        Level level;
        ASSERT_NE(level.board, nullptr);
        c.breakIt(*level.board);
        EXPECT_NE(level.Check().find(c.expected), std::string::npos) << c.what << ": " << level.Check();
    }
}

}  // namespace
}  // namespace zentrel::fuzz
