// The countdown and the bomb fuse, frame by frame on the simulated clock, and the explosion
// component's own path to the loss panel.
#include "board_fixture.h"

namespace outcome_test {
namespace {

// Runs the board's countdown and bomb routines on a simulated clock and checks when their effects
// appear, measured from a start time read just before each routine begins. Frame callbacks sample
// the board and take the journal, while FirstTimes keeps the moment a condition was first seen,
// which is compared to within a millisecond. The bomb tests separate two sources of the loss
// panel: the fuse routine's own delayed call and the one made through the explosion component.
// Taking the journal consumes its entries, so each batch has to be counted when it is taken.
constexpr double kFrame = 1.0 / 60.0;

using Countdown = BoardFixture;

// The label starts one below the start value and drops each second. With 3 it reads 2 at once, 0
// at 2 s and -1 at 3 s, where the loss is set; the panel follows at 4 s.
TEST_F(Countdown, LabelExpiryAndLossPanelFollowTheStartValue) {
    for (int start : {1, 3, 60}) {
        SCOPED_TRACE(start);
        Build();
        prefs.SetInt("Mode", 3);
        prefs.SetInt("GameDif", 4);
        double t0 = world.Time();
        board->Timer_ie = board->StartRoutine(board->TimeManager(start));
        EXPECT_EQ(seconds->text, std::to_string(start - 1));
        FirstTimes first;
        int panels = 0;
        auto watch = [&] {
            first.Note(world, "zero", seconds->text == "0");
            first.Note(world, "minus one", seconds->text == "-1");
            first.Note(world, "lose", board->lose);
            first.Note(world, "ended", !board->IsRoutineRunning(board->Timer_ie));
            // Taken once per call and kept, because both the count and the first-time note need
            // the same entries.
            auto j = world.TakeJournal();
            panels += PanelShows(j);
            first.Note(world, "panel", PanelShows(j) > 0);
        };
        // Samples before any frame runs: with a start value of 1 the label already reads 0 at time
        // zero.
        watch();
        // Runs two seconds past the expected panel, so a repeated one would raise the count.
        RunFor(start + 3, watch);
        EXPECT_NEAR(first.Since("zero", t0), start - 1, 1e-3);
        EXPECT_NEAR(first.Since("minus one", t0), start, 1e-3);
        EXPECT_NEAR(first.Since("lose", t0), start, 1e-3);
        EXPECT_NEAR(first.Since("panel", t0), start + 1, 1e-3);
        EXPECT_NEAR(first.Since("ended", t0), start + 1, 1e-3);
        EXPECT_EQ(panels, 1);
        EXPECT_EQ(seconds->text, "-1");
    }
}

// The label reads -1 here as it does after an expiry, so the text alone doesn't tell a loss; the
// loss flag and the panel count do.
TEST_F(Countdown, StartedAtZeroShowsMinusOneAndEndsWithoutExpiry) {
    Build();
    board->Timer_ie = board->StartRoutine(board->TimeManager(0));
    EXPECT_EQ(seconds->text, "-1");
    // Stops just short of one second, where the routine must still be waiting.
    for (int i = 0; i < 59; ++i) Frame();
    EXPECT_TRUE(board->IsRoutineRunning(board->Timer_ie));
    RunFor(3);
    EXPECT_FALSE(board->IsRoutineRunning(board->Timer_ie));
    EXPECT_FALSE(board->lose);
    EXPECT_EQ(PanelShows(world.TakeJournal()), 0);
}

TEST_F(Countdown, WinBeforeExpiryFreezesTheLabelAndNoLossFollows) {
    Build();
    prefs.SetInt("Mode", 3);
    prefs.SetInt("GameDif", 7);
    board->Timer_ie = board->StartRoutine(board->TimeManager(5));
    // From 5 the label reads 4, 3, then 2 from the second second on, so the win falls midway
    // through a step.
    RunFor(2.5);
    EXPECT_EQ(seconds->text, "2");
    board->ShowTheBlueMenuPanel_Win();
    EXPECT_FALSE(board->IsRoutineRunning(board->Timer_ie));
    // Reaches 8.5 s, beyond both the expiry at 5 s and the loss panel that would follow at 6 s.
    RunFor(6);
    EXPECT_EQ(seconds->text, "2");
    EXPECT_FALSE(board->lose);
    // The journal is first taken here, so the count covers the whole test and the single panel is
    // the win's.
    EXPECT_EQ(PanelShows(world.TakeJournal()), 1);
    EXPECT_EQ(prefs.GetInt("Master_t"), 1);
    auto all = prefs.All();
    EXPECT_EQ(all.size(), 3u);  // Mode, GameDif and the one level key
}

// ---------------------------------------------------------------- the bomb

using Bomb = BoardFixture;

// What one stretch of watching saw; two stretches can be added together when they share a start
// time.
struct BombTimes {
    FirstTimes first;
    int panels = 0;
    std::vector<std::pair<double, std::string>> delayed;  // when, method
};

// Watches for the given number of seconds from now, but stores delayed calls relative to t0, which
// may lie earlier.
BombTimes WatchBomb(BoardFixture& f, double t0, double seconds) {
    BombTimes r;
    f.RunFor(seconds, [&] {
        auto& w = f.world;
        r.first.Note(w, "ball gone", !f.ball->ActiveSelf());
        r.first.Note(w, "picture", f.anim->Get<SpriteRenderer>()->enabled);
        r.first.Note(w, "lose", f.board->lose);
        r.first.Note(w, "blast", f.blast->Playing());
        r.first.Note(w, "sound", f.boomSound->Playing());
        r.first.Note(w, "ended", !f.board->IsRoutineRunning(f.board->BombRoutine));
        auto j = w.TakeJournal();
        for (auto& a : j.animations)
            if (a.state == "bombExplosion") r.first.Note(w, "animation", true);
        int shows = f.PanelShows(j);
        r.panels += shows;
        // The running total equals this frame's shows only the first time any appear; later ones
        // go under "panel again".
        if (shows) r.first.Note(w, r.panels == shows ? "panel" : "panel again", true);
        for (auto& d : j.delayed) r.delayed.emplace_back(w.Time() - t0, d.method);
    });
    return r;
}

// With the component's event off, the routine sets the loss half a second after the blast and
// schedules the panel one second ahead, hence 2.0 and 3.0. It keeps running until 5.0.
TEST_F(Bomb, FuseRoutineAloneExplodesAtOnePointFiveAndLosesAtTwo) {
    Build(/*explosionEvent=*/false);
    prefs.SetInt("Mode", 2);
    prefs.SetInt("GameDif", 4);
    prefs.SetInt("Beginner_b", 2);
    double t0 = world.Time();
    board->BombRoutine = board->StartRoutine(board->ActiveTheBomb(2, ball));
    auto r = WatchBomb(*this, t0, 6);
    EXPECT_NEAR(r.first.Since("ball gone", t0), 1.5, 1e-3);
    EXPECT_NEAR(r.first.Since("picture", t0), 1.5, 1e-3);
    EXPECT_NEAR(r.first.Since("animation", t0), 1.5, 1e-3);
    EXPECT_NEAR(r.first.Since("lose", t0), 2.0, 1e-3);
    EXPECT_NEAR(r.first.Since("panel", t0), 3.0, 1e-3);
    EXPECT_NEAR(r.first.Since("ended", t0), 5.0, 1e-3);
    EXPECT_EQ(r.panels, 1);
    ASSERT_EQ(r.delayed.size(), 1u);
    EXPECT_NEAR(r.delayed[0].first, 2.0, 1e-3);
    EXPECT_EQ(r.delayed[0].second, "ShowTheBlueMenuPanel_lose");
    EXPECT_EQ(anim->WorldPosition(), (Vec3{1.5f, -2.25f, 0}));
    // The panel shows one more than the stored level count, and the loss leaves that count
    // unchanged.
    EXPECT_EQ(levelNo->text, "3");
    EXPECT_EQ(prefs.GetInt("Beginner_b"), 2);
}

TEST_F(Bomb, ExplosionComponentBringsTheLossPanelASecondTimeWithTheSameTexts) {
    Build();
    prefs.SetInt("Mode", 2);
    prefs.SetInt("GameDif", 5);
    double t0 = world.Time();
    board->BombRoutine = board->StartRoutine(board->ActiveTheBomb(2, ball));
    std::vector<std::string> shown;
    FirstTimes first;
    int panels = 0;
    std::vector<std::pair<double, std::string>> delayed;
    RunFor(6, [&] {
        first.Note(world, "lose", board->lose);
        first.Note(world, "blast", blast->Playing());
        first.Note(world, "sound", boomSound->Playing());
        auto j = world.TakeJournal();
        for (auto& d : j.delayed) delayed.emplace_back(world.Time() - t0, d.method);
        // Counts down the shows of this frame, so two in one frame would still get separate
        // numbers.
        for (int i = PanelShows(j); i > 0; --i) {
            ++panels;
            first.Note(world, "panel " + std::to_string(panels), true);
            shown.push_back(header->text + "|" + button->text + "|" + levelNo->text);
        }
    });
    // The event sits 0.15 s into the blast: the effect, the sound and the loss mark come with it.
    EXPECT_NEAR(first.Since("blast", t0), 1.65, 1e-3);
    EXPECT_NEAR(first.Since("sound", t0), 1.65, 1e-3);
    EXPECT_NEAR(first.Since("lose", t0), 1.65, 1e-3);
    EXPECT_NEAR(first.Since("panel 1", t0), 2.65, 1e-3);
    // The component schedules its panel at 1.65 and the routine at 2.0, each a second ahead, so
    // the second panel comes 0.35 s after the first.
    EXPECT_NEAR(first.Since("panel 2", t0), 3.0, 1e-3);
    EXPECT_EQ(panels, 2);
    ASSERT_EQ(shown.size(), 2u);
    EXPECT_EQ(shown[0], shown[1]);
    EXPECT_EQ(levelNo->text, "1");
    // Only Mode and GameDif are stored: losing creates no level key.
    EXPECT_EQ(prefs.All().size(), 2u);
    ASSERT_EQ(delayed.size(), 2u);
    EXPECT_EQ(delayed[0].second, "ShowTheLosePanel");
    EXPECT_NEAR(delayed[0].first, 1.65, 1e-3);
    EXPECT_EQ(delayed[1].second, "ShowTheBlueMenuPanel_lose");
    EXPECT_NEAR(delayed[1].first, 2.0, 1e-3);
}

// Stopping the fuse is the defuse: before the blast nothing happens; during the half second after
// it the routine schedules no panel and the explosion component's path alone remains.
TEST_F(Bomb, StopBeforeTheBlastDefusesAndStopJustAfterItLeavesOnePanel) {
    struct Case {
        double stopAt;
        bool explodes;
        int panels;
    };
    // At 1.6 the blast has begun but its event at 1.65 is still due, and at 1.95 that event has
    // passed; both give one panel. By 2.1 the routine has scheduled its own, making two.
    const Case cases[] = {{1.0, false, 0}, {1.5 - kFrame, false, 0}, {1.6, true, 1}, {1.95, true, 1}, {2.1, true, 2}};
    for (auto& c : cases) {
        SCOPED_TRACE(c.stopAt);
        Build();
        prefs.SetInt("Mode", 2);
        prefs.SetInt("GameDif", 4);
        double t0 = world.Time();
        board->BombRoutine = board->StartRoutine(board->ActiveTheBomb(2, ball));
        auto before = WatchBomb(*this, t0, c.stopAt);
        // This doesn't cancel a delayed call already made, which is why the 2.1 case still gets
        // the routine's panel.
        board->StopRoutine(board->BombRoutine);
        auto after = WatchBomb(*this, t0, 6);
        int panels = before.panels + after.panels;
        bool routinePanel = false;
        // Searches both stretches, since the routine's call falls before the stop in the 2.1 case
        // and must be absent from both in the others.
        for (auto* r : {&before, &after})
            for (auto& d : r->delayed) routinePanel |= d.second == "ShowTheBlueMenuPanel_lose";
        EXPECT_EQ(ball->ActiveSelf(), !c.explodes);
        EXPECT_EQ(board->lose, c.explodes);
        EXPECT_EQ(panels, c.panels);
        EXPECT_EQ(routinePanel, c.panels == 2);
    }
}

}  // namespace
}  // namespace outcome_test
