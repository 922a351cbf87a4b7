// Moves, par and stars, retrying the same deal and the deal link's round trip, through zentrel-sim.
#include "board/board_analysis.h"
#include "scenario_support.h"

namespace outcome_test {
namespace {

std::vector<std::pair<int, int>> LineOf(const Value& solved) {
    std::vector<std::pair<int, int>> line;
    for (auto& m : solved.a) line.emplace_back(static_cast<int>(m[0].n), static_cast<int>(m[1].n));
    return line;
}

std::string Grid(const Value& d) {
    std::string g;
    for (auto& pipe : Board(d)["grid"].a) {
        for (auto& ball : pipe.a) g += ball.IsNull() ? "." : ball.s.substr(0, 2);
        g += '|';
    }
    return g;
}

bool Active(const Value& d, const std::string& name) {
    for (auto& o : d["objects"].a)
        if (o["name"].s == name && o["active"].b) return true;
    return false;
}

std::string TextOf(const Value& d, const std::string& name) {
    auto* o = FindObject(d, name);
    return o ? (*o)["text"].s : "";
}

std::vector<std::string> SeededLevel(int colours, int seed) {
    auto a = LevelArgs(1, colours);
    a.insert(a.end(), {"--seed", std::to_string(seed)});
    return a;
}

TEST(StarsFor, AQuarterOverTheParIsTheLastTwoStarMove) {
    struct Case {
        int moves, par, stars;
    } cases[] = {{17, 17, 3}, {16, 17, 3}, {20, 16, 2}, {21, 16, 1}, {5, 4, 2}, {6, 4, 1}, {4, 3, 1}};
    for (auto c : cases) EXPECT_EQ(zentrel::StarsFor(c.moves, c.par), c.stars) << c.moves << " against " << c.par;
}

// The par is the solver's shortest line from the deal; playing that line wins with three stars,
// which are kept as the best of the mode and difficulty. An undo takes a move back.
TEST(ScoreScenario, ParIsTheShortestLineAndAWinAtParGivesThreeStars) {
    const char* const keys[] = {"", "", "", "", "zentrel.stars.Beginner_r", "zentrel.stars.Normal_r", "", "zentrel.stars.Master_r"};
    for (int colours : {4, 5, 7}) {
        SCOPED_TRACE(colours);
        auto first = RunSimScript(SeededLevel(colours, 11), "frame 1\nsolve\nwait 4\ndump\n");
        ASSERT_EQ(first.code, 0) << first.err;
        const auto line = LineOf(first.dumps[0]);
        ASSERT_FALSE(line.empty());
        EXPECT_EQ(Board(first.dumps[1])["par"].n, static_cast<double>(line.size()));
        EXPECT_EQ(Board(first.dumps[1])["moves"].n, 0);
        EXPECT_TRUE(Board(first.dumps[1])["stars"].IsNull());

        std::string s = "frame 1\n" + Move(line[0].first, line[0].second) + "dump\npress Undo_Btn\nwait 1.5\ndump\n";
        for (auto [from, to] : line) s += Move(from, to);
        s += "wait 3\ndump\n";
        auto r = RunSimScript(SeededLevel(colours, 11), s);
        ASSERT_EQ(r.code, 0) << r.err;
        EXPECT_EQ(Board(r.dumps[0])["moves"].n, 1);
        EXPECT_EQ(Board(r.dumps[1])["moves"].n, 0);
        const auto& won = r.dumps[2];
        EXPECT_EQ(Board(won)["moves"].n, static_cast<double>(line.size()));
        EXPECT_EQ(Board(won)["stars"].n, 3);
        EXPECT_EQ(Pref(won, keys[colours]), 3);
        EXPECT_TRUE(Active(won, "Win_Score"));
        EXPECT_TRUE(Active(won, "WinShare_Btn"));
        auto* text = FindObject(won, "Win_Moves_txt");
        ASSERT_TRUE(text);
        EXPECT_EQ((*text)["text"].s, std::to_string(line.size()) + "/" + std::to_string(line.size()));
    }
}

// Under the tutorial the level screen shows nothing new; dismissing it brings the moves and par.
TEST(ScoreScenario, TheTutorialHidesTheMovesBadge) {
    auto args = LevelArgs(1, 4, NearWinDeal(4));
    args.insert(args.end(), {"--pref", "tut=0"});
    auto r = RunSimScript(args, "frame 2\ndump\npress Tutorial_Btn\nframe 2\ndump\n");
    ASSERT_EQ(r.code, 0) << r.err;
    EXPECT_FALSE(Active(r.dumps[0], "Moves_badge"));
    EXPECT_TRUE(Active(r.dumps[1], "Moves_badge"));
    EXPECT_EQ(TextOf(r.dumps[1], "Moves_txt"), "0/3");
}

// NearWinDeal's par is 3; a win in 4 moves is one star, and a better best is kept.
TEST(ScoreScenario, AWinOverTheParGivesFewerStarsAndKeepsABetterBest) {
    const std::string detour = "frame 1\n" + Move(0, 3) + Move(3, 4) + Move(1, 0) + Move(4, 1) + "wait 3\ndump\n";
    auto fresh = RunSimScript(LevelArgs(1, 7, NearWinDeal(7)), detour);
    ASSERT_EQ(fresh.code, 0) << fresh.err;
    EXPECT_EQ(Board(fresh.dumps[0])["par"].n, 3);
    EXPECT_EQ(Board(fresh.dumps[0])["stars"].n, 1);
    EXPECT_EQ(Pref(fresh.dumps[0], "zentrel.stars.Master_r"), 1);

    auto args = LevelArgs(1, 7, NearWinDeal(7));
    args.insert(args.end(), {"--pref", "zentrel.stars.Master_r=3"});
    auto kept = RunSimScript(args, detour);
    ASSERT_EQ(kept.code, 0) << kept.err;
    EXPECT_EQ(Pref(kept.dumps[0], "zentrel.stars.Master_r"), 3);
}

// Retry deals the same grid again; after moves it asks first, and a tap beside the yes is a no.
TEST(RetryScenario, DealsTheSameGridAndAsksOnceMovesWereMade) {
    // The draws run out after the first deal: the retries can only be dealt from the carried deal.
    auto r = RunSimScript(LevelArgs(1, 5, NearWinDeal(5)), "frame 2\ndump\n" + Move(0, 3) + Move(3, 4) +
                                                               "press Retry_Btn\ndump\n"
                                                               "tapxy 60 1800\ndump\n"
                                                               "press Retry_Btn\npress RetryYes_Btn\nframe 2\ndump\n"
                                                               "press Retry_Btn\nframe 2\ndump\n");
    ASSERT_EQ(r.code, 0) << r.err;
    ASSERT_EQ(r.dumps.size(), 5u);
    const std::string dealt = Grid(r.dumps[0]);
    const auto& asking = r.dumps[1];
    EXPECT_TRUE(Active(asking, "RetryConfirm"));
    EXPECT_EQ(Board(asking)["moves"].n, 2);
    EXPECT_FALSE(Active(r.dumps[2], "RetryConfirm"));
    EXPECT_EQ(Grid(r.dumps[2]), Grid(asking)) << "the stray tap reached the board";
    EXPECT_EQ(Board(r.dumps[2])["moves"].n, 2);

    for (size_t i : {3u, 4u}) {  // after the confirm; then with no moves, at once
        SCOPED_TRACE(i);
        EXPECT_EQ(Grid(r.dumps[i]), dealt);
        EXPECT_EQ(Board(r.dumps[i])["moves"].n, 0);
        EXPECT_EQ(Board(r.dumps[i])["deal"].s, Board(r.dumps[0])["deal"].s);
        EXPECT_FALSE(Active(r.dumps[i], "RetryConfirm"));
    }
    EXPECT_NE(Board(r.dumps[0])["deal"].s, "");
}

// The lose panel's retry: a timed level run out deals the same board again.
TEST(RetryScenario, TheLosePanelRetriesTheSameDeal) {
    auto args = LevelArgs(3, 4);
    args.insert(args.end(), {"--seed", "5"});
    auto r = RunSimScript(args, "frame 1\ndump\nwait 63\ndump\npress Retry_Btn\nframe 2\ndump\n");
    ASSERT_EQ(r.code, 0) << r.err;
    EXPECT_TRUE(Board(r.dumps[1])["lose"].b);
    EXPECT_TRUE(Active(r.dumps[1], "Retry_Btn"));
    EXPECT_FALSE(Active(r.dumps[1], "WinShare_Btn"));
    EXPECT_FALSE(Board(r.dumps[2])["lose"].b);
    EXPECT_EQ(Grid(r.dumps[2]), Grid(r.dumps[0]));
}

// The win panel's share carries a link; opening it deals the same board in the same mode and
// difficulty, with the same par.
TEST(DealLinkScenario, TheSharedLinkOpensTheSameDeal) {
    auto won = RunSimScript(LevelArgs(2, 7, NearWinDeal(7)),
                            "frame 1\ndump\n" + Move(0, 3) + Move(1, 0) + Move(3, 1) + "wait 3\npress WinShare_Btn\nframe 2\ndump\n");
    ASSERT_EQ(won.code, 0) << won.err;
    const auto& shares = won.dumps[1]["platform"]["shares"].a;
    ASSERT_EQ(shares.size(), 1u);
    const std::string text = shares[0]["text"].s;
    const size_t at = text.find("https://");
    ASSERT_NE(at, std::string::npos) << text;
    const std::string link = text.substr(at);
    EXPECT_NE(link.find("mode=2"), std::string::npos) << link;
    EXPECT_NE(link.find("dif=7"), std::string::npos) << link;

    auto opened = RunSimScript({"--link", link}, "frame 2\ndump\n");
    ASSERT_EQ(opened.code, 0) << opened.err;
    const auto& d = opened.dumps[0];
    EXPECT_EQ(d["scene"].s, "HardMode");
    EXPECT_EQ(Pref(d, "Mode"), 2);
    EXPECT_EQ(Pref(d, "GameDif"), 7);
    EXPECT_EQ(Grid(d), Grid(won.dumps[0]));
    EXPECT_EQ(Board(d)["par"].n, 3);
}

TEST(DealLinkScenario, AnUnknownOrDamagedLinkOpensTheMainMenu) {
    const std::string good = "021212103001200012012";
    const char* const damaged[] = {
        "?mode=1&dif=4",                             // no deal
        "?mode=9&dif=4&deal=021212103001200012012",  // no such mode
        "?mode=1&dif=6&deal=021212103001200012012",  // no such difficulty
        "?mode=1&dif=4&deal=02121210300120001201",   // a ball short
        "?mode=1&dif=4&deal=321212103001200012012",  // no such style
        "?mode=1&dif=4&deal=021212103001200012015",  // a colour beyond four
        "?mode=1&dif=5&deal=021212103001200012012",  // four colours' deal for five
        "https://zentrel.example/play/?mode=x&dif=4&deal=0",
    };
    for (const char* link : damaged) {
        SCOPED_TRACE(link);
        auto r = RunSimScript({"--link", link}, "frame 2\ndump\n");
        ASSERT_EQ(r.code, 0) << r.err;
        EXPECT_EQ(r.dumps[0]["scene"].s, "MainMenu");
        EXPECT_EQ(LoggedStartingWith(r.dumps[0], "Link: "), 1);
    }
    auto plain = RunSimScript({"--link", "https://zentrel.example/play/?seed=3"}, "frame 2\ndump\n");
    ASSERT_EQ(plain.code, 0) << plain.err;
    EXPECT_EQ(plain.dumps[0]["scene"].s, "MainMenu");
    EXPECT_EQ(LoggedStartingWith(plain.dumps[0], "Link: "), 0);
    (void)good;
}

int Plays(const Value& d, const std::string& source) {
    int n = 0;
    for (auto& e : d["sounds"].a) n += e["source"].s == source && e["event"].s == "play";
    return n;
}

// A lifted bomb counts its fuse down over the ball; putting it down puts the count away.
TEST(WarningScenario, ALitBombShowsItsFuseRunningOut) {
    auto r = RunSimScript(LevelArgs(2, 4, NearWinDeal(4)), "frame 1\ndump\ntap 1\ndump\nwait 1\ndump\ntap 1\nwait 0.4\ndump\n");
    ASSERT_EQ(r.code, 0) << r.err;
    EXPECT_FALSE(Active(r.dumps[0], "Fuse_Count"));
    EXPECT_TRUE(Active(r.dumps[1], "Fuse_Count"));
    EXPECT_EQ(TextOf(r.dumps[1], "Fuse_Count"), "1.5");
    EXPECT_EQ(TextOf(r.dumps[2], "Fuse_Count"), "0.5");
    EXPECT_FALSE(Active(r.dumps[3], "Fuse_Count"));
    EXPECT_FALSE(Board(r.dumps[3])["lose"].b);
}

// The clock's last ten seconds pulse and tick, once a second, and only with the sound on.
TEST(WarningScenario, TheClocksLastTenSecondsPulseAndTick) {
    for (int snd : {0, 1}) {
        SCOPED_TRACE(snd);
        auto args = LevelArgs(3, 4);
        args.insert(args.end(), {"--seed", "5", "--pref", "snd=" + std::to_string(snd)});
        // 60 s: the label shows 59 at once, so 9 is up after 50 s.
        auto r = RunSimScript(args, "frame 1\nwait 49.9\ndump\nwait 0.2\ndump\nwait 15\ndump\n");
        ASSERT_EQ(r.code, 0) << r.err;
        EXPECT_EQ(Board(r.dumps[0])["Second"].s, "10");
        EXPECT_FALSE(Active(r.dumps[0], "Timer_Alarm"));
        EXPECT_EQ(Plays(r.dumps[0], "Clock_Tick"), 0);
        EXPECT_EQ(Board(r.dumps[1])["Second"].s, "9");
        EXPECT_TRUE(Active(r.dumps[1], "Timer_Alarm"));
        EXPECT_EQ(Plays(r.dumps[1], "Clock_Tick"), snd == 0 ? 1 : 0);
        EXPECT_EQ(Plays(r.dumps[2], "Clock_Tick"), snd == 0 ? 9 : 0);  // 8 .. 0, then the loss stops it
        EXPECT_FALSE(Active(r.dumps[2], "Timer_Alarm"));
    }
}

}  // namespace
}  // namespace outcome_test
