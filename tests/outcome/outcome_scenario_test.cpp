// Level outcomes in the real level scenes, driven through zentrel-sim: the countdown, the bomb,
// and wins and losses with the stored level counters.
#include "panel_texts.h"
#include "scenario_support.h"

namespace outcome_test {
namespace {

const char* const kLevelKeys[] = {"Beginner_r", "Normal_r",   "Master_r", "Beginner_b", "Normal_b",
                                  "Master_b",   "Beginner_t", "Normal_t", "Master_t"};

// Frames at 60 per second: the scene starts in frame 1, and each countdown second is 60 frames.
TEST(CountdownScenario, LabelExpiryAndLossPanelForEachColourCount) {
    for (int colours : {4, 5, 7}) {
        int T = colours == 4 ? 60 : colours == 5 ? 90 : 120;
        SCOPED_TRACE(colours);
        std::string s = "frame 1\ndump\n";                              // 0: scene start
        s += "frame " + std::to_string(60 * (T - 1) - 1) + "\ndump\n";  // 1: the second before 0
        s += "frame 1\ndump\n";                                         // 2: 0 at T - 1 s
        s += "frame 59\ndump\n";                                        // 3: still 0
        s += "frame 1\ndump\n";                                         // 4: expiry at T s
        s += "frame 59\ndump\n";                                        // 5: no panel yet
        s += "frame 1\ndump\n";                                         // 6: loss panel at T + 1 s
        s += "wait 3\ndump\n";                                          // 7: label stays -1
        auto r = RunSimScript(LevelArgs(3, colours), s);
        ASSERT_EQ(r.code, 0) << r.err;
        ASSERT_EQ(r.dumps.size(), 8u);
        auto& d = r.dumps;
        EXPECT_EQ(Board(d[0])["Second"].s, std::to_string(T - 1));
        EXPECT_EQ(Board(d[1])["Second"].s, "1");
        EXPECT_EQ(Board(d[2])["Second"].s, "0");
        EXPECT_NEAR(d[2]["time"].n, T - 1 + 1 / 60.0, 1e-4);
        EXPECT_EQ(Board(d[3])["Second"].s, "0");
        EXPECT_FALSE(Board(d[3])["lose"].b);
        EXPECT_EQ(Colliders(d[3]), std::vector<bool>(static_cast<size_t>(colours + 2), true));

        EXPECT_EQ(Board(d[4])["Second"].s, "-1");
        EXPECT_TRUE(Board(d[4])["lose"].b);
        EXPECT_EQ(Colliders(d[4]), std::vector<bool>(static_cast<size_t>(colours + 2), false));
        EXPECT_EQ(Scheduled(d[4], "ShowTheBlueMenuPanel_lose", 1), 1);
        EXPECT_EQ(Played(d[5], "BlueMenuPanel", "Blue_menu"), 0);

        EXPECT_EQ(Played(d[6], "BlueMenuPanel", "Blue_menu"), 1);
        EXPECT_EQ(Hex(Board(d[6])["HearOfMenuPanel"].s), kLoseHeaderHex);
        EXPECT_EQ(Hex(Board(d[6])["Nxtlvl_txt"].s), kLoseButtonHex);
        EXPECT_EQ(Board(d[6])["Level_no_txt"].s, "1");
        EXPECT_FALSE(Board(d[6])["Timer_ie"].b);
        EXPECT_EQ(Board(d[7])["Second"].s, "-1");
        EXPECT_EQ(Played(d[7], "BlueMenuPanel", "Blue_menu"), 0);
        for (auto* key : kLevelKeys) EXPECT_EQ(Pref(d[7], key), 0) << key;
    }
}

// A win in timed mode with seven colours: the panel stops the countdown, the label freezes, and
// only "Master_t" changes.
TEST(CountdownScenario, WinBeforeExpiryStopsTheCountdownAndAdvancesOnlyItsKey) {
    auto r = RunSimScript(LevelArgs(3, 7, NearWinDeal(7)),
                          "frame 1\n" + Move(0, 3) + Move(1, 0) + "tap 3\nwait 0.5\ntap 1\ndump\nwait 1.5\ndump\nwait 5\ndump\n");
    ASSERT_EQ(r.code, 0) << r.err;
    ASSERT_EQ(r.dumps.size(), 3u);
    auto& won = r.dumps[1];
    EXPECT_EQ(Scheduled(r.dumps[0], "ShowTheBlueMenuPanel_Win", 1.5), 1);
    EXPECT_EQ(Played(won, "BlueMenuPanel", "Blue_menu"), 1);
    EXPECT_EQ(Hex(Board(won)["HearOfMenuPanel"].s), kWinHeaderHex);
    EXPECT_EQ(Hex(Board(won)["Nxtlvl_txt"].s), kWinButtonHex);
    EXPECT_EQ(Board(won)["Level_no_txt"].s, "1");
    EXPECT_FALSE(Board(won)["Timer_ie"].b);
    EXPECT_FALSE(FindObject(won, "MenuInGame")->operator[]("active").b);
    EXPECT_EQ(Board(r.dumps[2])["Second"].s, Board(won)["Second"].s);
    EXPECT_FALSE(Board(r.dumps[2])["lose"].b);
    for (auto* key : kLevelKeys) EXPECT_EQ(Pref(r.dumps[2], key), std::string(key) == "Master_t" ? 1 : 0) << key;
}

// The winning move lands too late: the countdown expires first, so only the loss panel shows.
TEST(CountdownScenario, ExpiryBeforeTheWinPanelKeepsTheWinAway) {
    auto r = RunSimScript(LevelArgs(3, 4, NearWinDeal(4)),
                          "frame 1\n" + Move(0, 3) + Move(1, 0) + "dump\nwait 55.5\ntap 3\nwait 0.5\ntap 1\ndump\nwait 4\ndump\n");
    ASSERT_EQ(r.code, 0) << r.err;
    auto& before = r.dumps[1];
    auto& after = r.dumps[2];
    EXPECT_LT(before["time"].n, 60.0);
    EXPECT_GT(before["time"].n + 1.5, 60.0 + 1 / 60.0);
    EXPECT_EQ(Scheduled(before, "ShowTheBlueMenuPanel_Win", 1.5), 1);
    EXPECT_EQ(Played(after, "BlueMenuPanel", "Blue_menu"), 1);
    EXPECT_EQ(Hex(Board(after)["HearOfMenuPanel"].s), kLoseHeaderHex);
    EXPECT_EQ(Pref(after, "Beginner_t"), 0);
}

// Lifting a bomb (the red top ball of pipe 1) in frame L: the blast at L + 90 in the ball's place,
// the explosion's event 9 frames later, the loss panel first from the explosion component (L + 159)
// and again from the fuse routine (L + 180), with the same texts and number.
TEST(BombScenario, FuseBlastAndTheTwoLossPanels) {
    std::string s = "frame 1\ndump\ntap 1\ndump\n";  // 0, 1: lifted
    s += "frame 89\ndump\n";                         // 2: one frame before the blast
    s += "frame 1\ndump\n";                          // 3: blast
    s += "frame 8\ndump\nframe 1\ndump\n";           // 4, 5: the explosion's event
    s += "frame 21\ndump\n";                         // 6: the fuse routine marks the loss
    s += "frame 38\ndump\nframe 1\ndump\n";          // 7, 8: first panel
    s += "frame 21\ndump\n";                         // 9: second panel
    s += "wait 3\ndump\n";                           // 10: nothing more
    auto r = RunSimScript(LevelArgs(2, 5, NearWinDeal(5)), s);
    ASSERT_EQ(r.code, 0) << r.err;
    ASSERT_EQ(r.dumps.size(), 11u);
    auto& d = r.dumps;
    EXPECT_TRUE(Board(d[1])["BombRoutine"].b);
    EXPECT_TRUE(FindObject(d[2], "Red_9")->operator[]("active").b);
    EXPECT_FALSE(FindObject(d[2], "ExplosionAnim")->operator[]("renderer").b);

    EXPECT_FALSE(FindObject(d[3], "Red_9")->operator[]("active").b);
    EXPECT_TRUE(FindObject(d[3], "ExplosionAnim")->operator[]("renderer").b);
    EXPECT_EQ(PosOf(d[3], "ExplosionAnim"), PosOf(d[3], "Red_9"));
    EXPECT_EQ(PosOf(d[3], "Red_9")[1], AnchorPos(d[3], 1, 0)[1]);  // it blew up where it waited
    EXPECT_EQ(Played(d[3], "ExplosionAnim", "bombExplosion"), 1);
    EXPECT_EQ(Colliders(d[3]), std::vector<bool>(7, false));
    EXPECT_FALSE(Board(d[3])["lose"].b);

    EXPECT_FALSE(SoundPlayed(d[4], "Explosion"));
    EXPECT_TRUE(SoundPlayed(d[5], "Explosion"));
    EXPECT_TRUE(Board(d[5])["lose"].b);
    EXPECT_EQ(Scheduled(d[5], "ShowTheLosePanel", 1), 1);
    EXPECT_EQ(Scheduled(d[6], "ShowTheBlueMenuPanel_lose", 1), 1);

    EXPECT_EQ(Played(d[7], "BlueMenuPanel", "Blue_menu"), 0);
    EXPECT_EQ(Played(d[8], "BlueMenuPanel", "Blue_menu"), 1);
    EXPECT_EQ(Played(d[9], "BlueMenuPanel", "Blue_menu"), 1);
    for (const char* k : {"HearOfMenuPanel", "Nxtlvl_txt", "Level_no_txt"}) EXPECT_EQ(Board(d[9])[k].s, Board(d[8])[k].s) << k;
    EXPECT_EQ(Hex(Board(d[9])["HearOfMenuPanel"].s), kLoseHeaderHex);
    EXPECT_EQ(Board(d[9])["Level_no_txt"].s, "1");
    EXPECT_EQ(Played(d[10], "BlueMenuPanel", "Blue_menu"), 0);
    EXPECT_FALSE(Board(d[10])["BombRoutine"].b);
    for (auto* key : kLevelKeys) EXPECT_EQ(Pref(d[10], key), 0) << key;
}

// A move begun 1.3 s after the lift: the blast still comes at 1.5 s, on the way; the move's defuse
// at 1.6 s falls within the half second after the blast, so only the explosion component's panel
// comes.
TEST(BombScenario, MoveBegunJustBeforeTheFuseEndsStillExplodes) {
    std::string s = "frame 1\ntap 1\nframe 77\ntap 3\ndump\n";  // 0: move begun at L + 78
    s += "frame 12\ndump\n";                                    // 1: blast at L + 90
    s += "wait 4\ndump\n";                                      // 2
    auto r = RunSimScript(LevelArgs(2, 4, NearWinDeal(4)), s);
    ASSERT_EQ(r.code, 0) << r.err;
    auto& d = r.dumps;
    EXPECT_TRUE(Board(d[0])["SwapTheBallBool"].b);
    EXPECT_FALSE(FindObject(d[1], "Red_9")->operator[]("active").b);
    auto at = PosOf(d[1], "ExplosionAnim");
    EXPECT_EQ(at, PosOf(d[1], "Red_9"));
    EXPECT_GT(at[0], AnchorPos(d[1], 1, 0)[0]);  // between pipe 1 and pipe 3
    EXPECT_LT(at[0], AnchorPos(d[1], 3, 0)[0]);
    EXPECT_EQ(Played(d[2], "BlueMenuPanel", "Blue_menu"), 1);
    EXPECT_EQ(Scheduled(d[2], "ShowTheBlueMenuPanel_lose", 1), 0);
    EXPECT_TRUE(Board(d[2])["lose"].b);
}

TEST(WinScenario, FirstWinStoresAndShowsOneAndTheNextLevelShowsTwo) {
    auto r = RunSimScript(
        LevelArgs(1, 4, NearWinDeal(4) + "," + NearWinDeal(4)),
        "frame 1\ndump\n" + Move(0, 3) + Move(1, 0) + "tap 3\nwait 0.5\ntap 1\nwait 1.6\ndump\n" + "load EasyMode\nframe 1\ndump\n");
    ASSERT_EQ(r.code, 0) << r.err;
    auto& d = r.dumps;
    EXPECT_EQ(Board(d[0])["Level_no_txt_mini"].s, "1");
    EXPECT_EQ(Board(d[1])["Level_no_txt"].s, "1");
    EXPECT_EQ(Pref(d[1], "Beginner_r"), 1);
    int effects = 0;
    for (auto& o : d[1]["objects"].a)
        if (o["parent"].s == "WinEffect" && o.Has("effect")) {
            ++effects;
            EXPECT_TRUE(o["effect"]["playing"].b) << o["name"].s;
        }
    EXPECT_GT(effects, 0);
    EXPECT_EQ(Board(d[2])["Level_no_txt_mini"].s, "2");
}

// Mode or colour count outside the listed values: the panel and its texts still come, the store
// is left alone.
TEST(WinScenario, UnknownModeShowsThePanelAndLeavesTheStore) {
    auto r = RunSimScript({"--scene", "EasyMode", "--pref", "tut=1", "--pref", "Mode=9", "--pref", "GameDif=4", "--draws", NearWinDeal(4)},
                          "frame 1\n" + Move(0, 3) + Move(1, 0) + "tap 3\nwait 0.5\ntap 1\nwait 1.6\ndump\n");
    ASSERT_EQ(r.code, 0) << r.err;
    auto& d = r.dumps[0];
    EXPECT_EQ(Played(d, "BlueMenuPanel", "Blue_menu"), 1);
    EXPECT_EQ(Hex(Board(d)["HearOfMenuPanel"].s), kWinHeaderHex);
    for (auto* key : kLevelKeys) EXPECT_EQ(Pref(d, key), 0) << key;
}

// Once a result panel is up the level is over: the undo button, a tap on a pipe and the hint
// button beside the panel change nothing, and the panel's own buttons still lead on.
TEST(ResultPanelScenario, TheBoardTakesNoTapUndoOrHintUnderAPanel) {
    const std::string win = "frame 1\n" + Move(0, 3) + Move(1, 0) + "tap 3\nwait 0.5\ntap 1\nwait 2.5\n";
    const std::string underPanel = "dump\npress Undo_Btn\nwait 1\ntap 1\nwait 0.5\ntap 4\nwait 1\ndump\n";
    struct Case {
        const char* name;
        int mode;
        std::string play, leave;
        const char* scene;
        const char* mini;  // the next level's label after leaving
    };
    const Case cases[] = {
        {"win, next level", 1, win, "press Panel_Next_Btn\nframe 1\ndump\n", "EasyMode", "2"},
        {"win, home", 1, win, "press Panel_Home_Btn\nwait 1.1\nframe 1\ndump\n", "MainMenu", ""},
        // A move first, so that undo would have something to take back, then the countdown runs out.
        {"loss, restart", 3, "frame 1\n" + Move(0, 3) + "wait 62\n", "press Panel_Next_Btn\nframe 1\ndump\n", "EasyMode", "1"},
    };
    for (auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto r = RunSimScript(LevelArgs(c.mode, 4, NearWinDeal(4) + "," + NearWinDeal(4)), c.play + underPanel + c.leave);
        ASSERT_EQ(r.code, 0) << r.err;
        ASSERT_EQ(r.dumps.size(), 3u);
        const Value &before = r.dumps[0], &after = r.dumps[1];
        EXPECT_GE(Played(before, "BlueMenuPanel", "Blue_menu"), 1);
        auto balls = [](const Value& d) {
            std::vector<std::string> out;
            for (auto& pipe : Board(d)["BallArray"].a)
                for (auto& n : Names(pipe)) out.push_back(n);
            return out;
        };
        EXPECT_EQ(balls(after), balls(before)) << "a ball moved under the panel";
        EXPECT_EQ(Board(after)["BallLstUndo"].a.size(), Board(before)["BallLstUndo"].a.size());
        EXPECT_EQ(Board(after)["Undo_Counter_Digit"].Int(), Board(before)["Undo_Counter_Digit"].Int());
        EXPECT_TRUE(Board(after)["NewBall"].IsNull()) << "a tap lifted a ball";
        EXPECT_FALSE((*FindObject(after, "Hint_Btn"))["active"].b) << "the hint button shows under the panel";
        EXPECT_EQ(r.dumps[2]["scene"].s, c.scene);
        if (*c.mini) { EXPECT_EQ(Board(r.dumps[2])["Level_no_txt_mini"].s, c.mini); }
    }
}

}  // namespace
}  // namespace outcome_test
