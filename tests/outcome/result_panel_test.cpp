// The win and loss panels: texts, effects, the level counter of the current mode and colour count.
#include "board_fixture.h"
#include "panel_texts.h"

namespace outcome_test {
namespace {

using ResultPanel = BoardFixture;

TEST_F(ResultPanel, WinAndLossShowTheirTextsByteForByte) {
    Build();
    prefs.SetInt("Mode", 1);
    prefs.SetInt("GameDif", 5);
    // This call leaves `board->lose` clear, so the win call below still shows its panel on the
    // same board. Running the loss first also proves that the win overwrites both texts instead of
    // relying on empty labels.
    board->ShowTheBlueMenuPanel_lose();
    EXPECT_EQ(Hex(header->text), kLoseHeaderHex);
    EXPECT_EQ(Hex(button->text), kLoseButtonHex);
    board->ShowTheBlueMenuPanel_Win();
    EXPECT_EQ(Hex(header->text), kWinHeaderHex);
    EXPECT_EQ(Hex(button->text), kWinButtonHex);
}

// Every mode and colour count has its own counter; a win writes that key and no other.
TEST_F(ResultPanel, WinAdvancesOnlyTheCurrentKeyAndLossShowsTheSameNumber) {
    struct Case {
        int mode, colours;
        const char* key;
    };
    const Case cases[] = {
        {1, 4, "Beginner_r"}, {1, 5, "Normal_r"},   {1, 7, "Master_r"}, {2, 4, "Beginner_b"}, {2, 5, "Normal_b"},
        {2, 7, "Master_b"},   {3, 4, "Beginner_t"}, {3, 5, "Normal_t"}, {3, 7, "Master_t"},
    };
    Build();
    for (auto& c : cases) {
        SCOPED_TRACE(c.key);
        // The board is built once, before the loop, and reads its settings through the fixture's
        // `prefs`. Assigning a fresh store to it drops the counter left by the previous case, and
        // the size checks below depend on that.
        MemoryPreferenceStore fresh;
        fresh.SetInt("Mode", c.mode);
        fresh.SetInt("GameDif", c.colours);
        prefs = fresh;

        // First level (the key is missing): a loss shows 1 and stores nothing.
        board->ShowTheBlueMenuPanel_lose();
        EXPECT_EQ(levelNo->text, "1");
        // The two entries are Mode and GameDif, so a loss that wrote any new key would raise the
        // count.
        EXPECT_EQ(prefs.All().size(), 2u);

        // A win of that same level stores 1 and shows 1, and touches no other key.
        board->ShowTheBlueMenuPanel_Win();
        EXPECT_EQ(levelNo->text, "1");
        auto all = prefs.All();
        // Size and value work together: a win that wrote a wrong key would also give three
        // entries, but the expected key would then read 0.
        ASSERT_EQ(all.size(), 3u);
        EXPECT_EQ(prefs.GetInt(c.key), 1);

        // The next level: a loss shows 2 (stored value + 1), a win stores 2 and shows 2.
        board->ShowTheBlueMenuPanel_lose();
        EXPECT_EQ(levelNo->text, "2");
        EXPECT_EQ(prefs.GetInt(c.key), 1);
        board->ShowTheBlueMenuPanel_Win();
        EXPECT_EQ(levelNo->text, "2");
        EXPECT_EQ(prefs.GetInt(c.key), 2);
    }
}

TEST_F(ResultPanel, WinPlaysEveryEffectHidesTheMenuAndBringsThePanelIn) {
    Build();
    prefs.SetInt("Mode", 2);
    prefs.SetInt("GameDif", 4);
    board->ShowTheBlueMenuPanel_Win();
    for (int i = 0; i < winFx->ChildCount(); ++i) {
        // Playing alone would not tell one start from two, so the serial is checked as well.
        auto fx = winFx->Child(i)->Get<ParticleEffect>();
        EXPECT_TRUE(fx->Playing()) << i;
        EXPECT_EQ(fx->PlaySerial(), 1u) << i;
    }
    EXPECT_FALSE(menu->ActiveSelf());
    auto j = world.TakeJournal();
    EXPECT_EQ(PanelShows(j), 1);
}

TEST_F(ResultPanel, LossPlaysNoEffectAndCanRunTwiceWithTheSameResult) {
    Build();
    prefs.SetInt("Mode", 2);
    prefs.SetInt("GameDif", 7);
    // With 4 stored, the level being played is number 5: both losses show 5 and the store stays at
    // 4.
    prefs.SetInt("Master_b", 4);
    board->ShowTheBlueMenuPanel_lose();
    // Joining the three labels lets one comparison cover them all after the second call.
    std::string first = header->text + "|" + button->text + "|" + levelNo->text;
    board->ShowTheBlueMenuPanel_lose();
    EXPECT_EQ(header->text + "|" + button->text + "|" + levelNo->text, first);
    EXPECT_EQ(levelNo->text, "5");
    EXPECT_EQ(prefs.GetInt("Master_b"), 4);
    EXPECT_FALSE(menu->ActiveSelf());
    for (int i = 0; i < winFx->ChildCount(); ++i) EXPECT_FALSE(winFx->Child(i)->Get<ParticleEffect>()->Playing());
    EXPECT_EQ(PanelShows(world.TakeJournal()), 2);
}

TEST_F(ResultPanel, WinAfterALossShowsNothing) {
    Build();
    prefs.SetInt("Mode", 3);
    prefs.SetInt("GameDif", 5);
    // A real countdown runs here so that the test can see the blocked win leave it running.
    board->Timer_ie = board->StartRoutine(board->TimeManager(90));
    // This flag is what turns the win away; the expectations below check that nothing was touched
    // before that early exit.
    board->lose = true;
    board->ShowTheBlueMenuPanel_Win();
    EXPECT_EQ(PanelShows(world.TakeJournal()), 0);
    EXPECT_TRUE(header->text.empty());
    EXPECT_TRUE(menu->ActiveSelf());
    EXPECT_FALSE(winFx->Child(0)->Get<ParticleEffect>()->Playing());
    EXPECT_EQ(prefs.GetInt("Normal_t"), 0);
    EXPECT_TRUE(board->IsRoutineRunning(board->Timer_ie));
    EXPECT_EQ(levelNo->text, "scene text");
}

// Values outside the listed ones: the panel still comes, the store stays as it was.
TEST_F(ResultPanel, UnknownModeOrColourCountShowsThePanelButLeavesTheStore) {
    struct Case {
        int mode, colours;
        // Depends on the mode alone: mode 3 stops the countdown even when the colour count is
        // unknown, as in {3, 0} and {3, 9}.
        bool stopsCountdown;
    };
    const Case cases[] = {{0, 4, false}, {4, 5, false}, {1, 6, false}, {3, 0, true}, {3, 9, true}};
    Build();
    for (auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.mode) + "/" + std::to_string(c.colours));
        MemoryPreferenceStore fresh;
        fresh.SetInt("Mode", c.mode);
        fresh.SetInt("GameDif", c.colours);
        prefs = fresh;
        // The marker text shows that neither panel writes a number when no counter key matches. It
        // and the menu are set again for each case because the panel calls of the previous one hid
        // the menu.
        levelNo->text = "scene text";
        menu->SetActive(true);
        board->Timer_ie = board->StartRoutine(board->TimeManager(60));
        // Empties the journal, so that the count of 2 below covers just this case's loss and win.
        world.TakeJournal();

        board->ShowTheBlueMenuPanel_lose();
        EXPECT_EQ(Hex(header->text), kLoseHeaderHex);
        board->ShowTheBlueMenuPanel_Win();
        EXPECT_EQ(Hex(header->text), kWinHeaderHex);
        EXPECT_EQ(Hex(button->text), kWinButtonHex);
        EXPECT_FALSE(menu->ActiveSelf());
        EXPECT_EQ(PanelShows(world.TakeJournal()), 2);
        EXPECT_EQ(levelNo->text, "scene text");
        EXPECT_EQ(prefs.All().size(), 2u);
        EXPECT_EQ(board->IsRoutineRunning(board->Timer_ie), !c.stopsCountdown);
        // For modes other than 3 the countdown is still running here, and the next case overwrites
        // its handle.
        board->StopRoutine(board->Timer_ie);
    }
}

// A counter at the largest stored value stops there: no wrap to a negative level number.
TEST_F(ResultPanel, CountersAtTheEdgeStopAtTheLargestValue) {
    struct Case {
        int stored;
        const char* lossShows;
        const char* winShows;
        int storedAfterWin;
    };
    // From 2147483646 the loss shows one more, the largest int, and the win stores it. From
    // 2147483647 adding one would overflow, so both panels show the stored value and the win
    // leaves it there.
    const Case cases[] = {
        {2147483646, "2147483647", "2147483647", 2147483647},
        {2147483647, "2147483647", "2147483647", 2147483647},
    };
    Build();
    for (auto& c : cases) {
        SCOPED_TRACE(c.stored);
        prefs.SetInt("Mode", 1);
        prefs.SetInt("GameDif", 5);
        // Overwrites what the previous case's win stored, so each case starts from its own value
        // without a fresh store.
        prefs.SetInt("Normal_r", c.stored);
        board->ShowTheBlueMenuPanel_lose();
        EXPECT_EQ(levelNo->text, c.lossShows);
        board->ShowTheBlueMenuPanel_Win();
        EXPECT_EQ(levelNo->text, c.winShows);
        EXPECT_EQ(prefs.GetInt("Normal_r"), c.storedAfterWin);
    }
}

}  // namespace
}  // namespace outcome_test
