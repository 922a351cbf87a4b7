// The level deal: what a level scene holds after its setup, from fixed draws (the first draw is
// the style, then one colour per ball) or from seeds.
#include <set>

#include "level_fixture.h"
#include "scenes/level_board.h"
#include "support/sim_harness.h"

namespace board_test {
namespace {

// Style, then the colour index of each ball in order.
std::vector<int> Deal(int style, std::vector<int> colours) {
    colours.insert(colours.begin(), style);
    return colours;
}

// Entries in extra override the fixture's preferences key by key, so {"Mode", 2} alone still
// leaves GameDif at 4 and the tutorial dismissed.
LevelOptions Easy(std::vector<int> draws, std::map<std::string, int> extra = {}) {
    LevelOptions o;
    o.draws = std::move(draws);
    for (auto& [k, v] : extra) o.prefs[k] = v;
    return o;
}

std::vector<std::string> BallNames(GameManager& gm) {
    std::vector<std::string> out;
    for (auto& b : gm.Balls) out.push_back(b->name);
    return out;
}

// Adds one for each animation entry where both the object and the state match.
int Count(const Journal& j, const std::string& object, const std::string& state) {
    int n = 0;
    for (auto& a : j.animations) n += a.object == object && a.state == state;
    return n;
}

// Red at 3, 6, 9, 11, 12, 15, 18 (seven), Green four, Blue five, Yellow four.
const std::vector<int> kWorkedExample{1, 2, 3, 0, 1, 2, 0, 3, 2, 0, 1, 0, 0, 2, 3, 0, 1, 3, 0, 2};

// Each colour must end with five balls. In the third case Red has nine, so balls 0 to 3 are
// withdrawn; taken from the end, 3 and 2 fill Green from three to five, 1 goes to Blue and 0 to
// Yellow.
TEST(LevelSetup, BalancingWithdrawsLowestFirstAndRefillsFromTheEndInColourOrder) {
    struct Case {
        const char* what;
        std::vector<int> colours;
        std::vector<std::string> names;  // every ball's name after the setup
    } cases[] = {
        {"worked example: balls 3 and 6 withdrawn, 6 to Green, 3 to Yellow",
         kWorkedExample,
         {"Green_0",  "Blue_1", "Yellow_2", "Yellow_3", "Green_4",   "Blue_5", "Green_6",  "Yellow_7",  "Blue_8", "Red_9",
          "Green_10", "Red_11", "Red_12",   "Blue_13",  "Yellow_14", "Red_15", "Green_16", "Yellow_17", "Red_18", "Blue_19"}},
        {"Yellow never dealt: it takes all five withdrawn balls",
         {0, 1, 0, 1, 2, 0, 1, 0, 1, 2, 0, 1, 0, 1, 2, 0, 1, 0, 2, 2},
         {"Yellow_0", "Yellow_1", "Yellow_2", "Yellow_3", "Blue_4",  "Yellow_5", "Green_6",  "Red_7",  "Green_8", "Blue_9",
          "Red_10",   "Green_11", "Red_12",   "Green_13", "Blue_14", "Red_15",   "Green_16", "Red_17", "Blue_18", "Blue_19"}},
        {"two short colours: the last withdrawn ball goes to the first short colour",
         {0, 0, 0, 0, 0, 0, 0, 0, 0, 1, 1, 1, 2, 2, 2, 2, 3, 3, 3, 3},
         {"Yellow_0", "Blue_1",   "Green_2", "Green_3", "Red_4",   "Red_5",   "Red_6",     "Red_7",     "Red_8",     "Green_9",
          "Green_10", "Green_11", "Blue_12", "Blue_13", "Blue_14", "Blue_15", "Yellow_16", "Yellow_17", "Yellow_18", "Yellow_19"}},
    };
    for (auto& c : cases) {
        Level level(Easy(Deal(0, c.colours)));
        level.Frame();
        auto& gm = level.board();
        EXPECT_EQ(BallNames(gm), c.names) << c.what;
        // Nothing may stay withdrawn once the refill is over.
        EXPECT_TRUE(gm.UntaggedBalls.empty()) << c.what;
        std::map<std::string, int> perColour;
        for (auto& b : gm.Balls) {
            ++perColour[b->tag];
            // The sprite follows the final colour, also for recoloured balls.
            std::string sprite = b->Get<SpriteRenderer>()->sprite;
            // BallTag and BallColors run in parallel: the position of a ball's tag in the first
            // picks its sprite from the second.
            EXPECT_EQ(sprite, gm.BallColors[std::find(gm.BallTag.begin(), gm.BallTag.end(), b->tag) - gm.BallTag.begin()]) << b->name;
        }
        // Comparing whole maps also catches a tag outside the four colours, which a check of each
        // count would miss.
        EXPECT_EQ(perColour, (std::map<std::string, int>{{"Red", 5}, {"Green", 5}, {"Blue", 5}, {"Yellow", 5}})) << c.what;
    }
}

// The same deal goes through the text driver, so the names, grid, sprites and anchors in its dump
// are checked against the balanced result.
TEST(LevelSetup, WorkedExampleThroughTheDriverDump) {
    std::string draws = "0";
    // The list starts with style 0 and then gives the twenty colours, as in "0,1,2,3,0".
    for (int c : kWorkedExample) draws += "," + std::to_string(c);
    auto run = RunSimScript({"--scene", "EasyMode", "--draws", draws, "--pref", "Mode=1", "--pref", "GameDif=4", "--pref", "tut=1"},
                            "frame\ndump\n");
    // Stops here on a failed run, because the first dump is read next.
    ASSERT_EQ(run.code, 0) << run.err;
    const auto& board = run.dumps[0]["board"];
    EXPECT_EQ(board["Balls"][3].s, "Yellow_3");
    EXPECT_EQ(board["Balls"][6].s, "Green_6");
    EXPECT_EQ(board["BallArray"][1][1].s, "Green_6");  // style 0: balls 5 to 9 in pipe 1
    EXPECT_EQ(board["grid"][0][3].s, "Yellow");
    // Style 0 leaves pipe 3 empty, and an empty slot is dumped as null.
    EXPECT_TRUE(board["grid"][3][0].IsNull());
    EXPECT_EQ((*FindObject(run.dumps[0], "Yellow_3"))["sprite"].s, "ball_yellow");
    EXPECT_EQ(board["pipes"][0]["anchors"].size(), 6u);
}

// Pipe and slot of every ball in the grid, by the ball's number.
std::map<int, std::pair<int, int>> Cells(GameManager& gm) {
    // The number after the underscore identifies a ball whatever its colour, so Green_12 is filed
    // under 12. Empty slots add no entry.
    std::map<int, std::pair<int, int>> at;
    for (int p = 0; p < gm.NumberOfPipes; ++p)
        for (int s = 0; s < 5; ++s)
            if (auto& b = gm.BallArray[p][s]) at[std::stoi(b->name.substr(b->name.find('_') + 1))] = {p, s};
    return at;
}

std::vector<int> Rainbow(int colours) {  // five of each colour, no pipe of one colour
    std::vector<int> c;
    // Colours are dealt in turn, so with four colours the first five balls are 0, 1, 2, 3, 0. Each
    // colour already has five, so balancing has nothing to recolour and the dealt order stands.
    for (int k = 0; k < 5 * colours; ++k) c.push_back(k % colours);
    return c;
}

// Checks the first and last balls around the gaps. Style 1 of the easy scene skips pipes 1 and 4,
// so ball 5 starts pipe 2 and ball 15 starts pipe 5. Style 2 of the hard scene skips pipes 4 and
// 8, so ball 20 starts pipe 5.
TEST(LevelSetup, LayoutTableExamples) {
    Level easy(Easy(Deal(1, Rainbow(4))));
    easy.Frame();
    auto cells = Cells(easy.board());
    EXPECT_EQ(cells[0], std::make_pair(0, 0));
    EXPECT_EQ(cells[4], std::make_pair(0, 4));
    EXPECT_EQ(cells[5], std::make_pair(2, 0));
    EXPECT_EQ(cells[14], std::make_pair(3, 4));
    EXPECT_EQ(cells[15], std::make_pair(5, 0));
    EXPECT_EQ(cells[19], std::make_pair(5, 4));

    LevelOptions o;
    o.scene = "HardMode";
    o.prefs["GameDif"] = 7;
    o.draws = Deal(2, Rainbow(7));
    Level hard(o);
    hard.Frame();
    cells = Cells(hard.board());
    EXPECT_EQ(cells[19], std::make_pair(3, 4));
    EXPECT_EQ(cells[20], std::make_pair(5, 0));
    EXPECT_EQ(cells[34], std::make_pair(7, 4));
    EXPECT_FALSE(hard.board().BallArray[4][0]);
    EXPECT_FALSE(hard.board().BallArray[8][0]);
}

// Every style of every scene, on a normal and on a tall screen: only the chosen style's pipes and
// balls are active, each ball rests exactly on the anchor of its cell, and the rise and the
// lowering of every pipe's top ball end exactly (the exact height tests must be reachable under
// the tall-screen scale too).
TEST(LevelSetup, EveryStyleRestsBallsOnTheirSlotsAndLiftsExactly) {
    // Three scenes, three styles and two heights make eighteen levels, so each failure message
    // carries its own combination.
    for (const char* scene : {"EasyMode", "NormalMode", "HardMode"})
        for (int style = 0; style < 3; ++style)
            for (int height : {1920, 2340}) {
                LevelOptions o;
                o.scene = scene;
                const int colours = ColoursOf(scene);
                o.prefs["GameDif"] = colours;
                o.height = height;
                o.draws = Deal(style, Rainbow(colours));
                Level level(o);
                level.Frame();
                auto& gm = level.board();
                const std::string where = std::string(scene) + " style " + std::to_string(style) + " height " + std::to_string(height);
                ASSERT_EQ(gm.NumberOfPipes, colours + 2) << where;
                ASSERT_EQ(gm.Balls.size(), static_cast<size_t>(5 * colours)) << where;
                for (int p = 0; p < gm.NumberOfPipes; ++p)
                    for (int s = 0; s < 5; ++s)
                        if (auto& b = gm.BallArray[p][s]) {
                            // The extra 1 steps over the hover point at the head of each pipe's
                            // six anchors: slot 3 of pipe 2 rests on anchor 16. The positions are
                            // compared exactly, with no tolerance.
                            EXPECT_EQ(b->WorldPosition(), gm.BallPos[6 * p + s + 1]->WorldPosition()) << where;
                        }
                for (int p = 0; p < gm.NumberOfPipes; ++p) {
                    // Balls fill a pipe from the bottom, so an empty slot 0 means there is nothing
                    // to lift.
                    if (!gm.BallArray[p][0]) continue;
                    level.Tap(p);
                    level.Wait(0.3);
                    // The flag goes up with the tap and must be down again within 0.3 seconds. A
                    // rise that stepped past its exact end height would leave it set.
                    EXPECT_FALSE(gm.MoveMeUp) << where << " pipe " << p;
                    // A second tap on the same pipe puts the ball back, so no ball is up when the
                    // next pipe is tapped.
                    level.Tap(p);
                    level.Wait(0.3);
                    EXPECT_FALSE(gm.MovePreviousBallDown) << where << " pipe " << p;
                }
                // Pipes of one style fit the portrait view side by side.
                for (auto& pipe : gm.Pipe) {
                    // Only the horizontal position matters here: pipe centres must lie between 54
                    // and 1026 on the 1080-wide screen, which leaves a margin at both edges.
                    float x = 0, y = 0;
                    level.world().WorldToScreen(pipe->WorldPosition().x, pipe->WorldPosition().y, x, y);
                    EXPECT_GT(x, 1080 * 0.05f) << where;
                    EXPECT_LT(x, 1080 * 0.95f) << where;
                }
            }
}

TEST(LevelSetup, BombModeDrawsEveryRedBallAsABombAlsoRecolouredOnes) {
    // Red is dealt three times; the first two of seven greens (balls 3 and 4) become red.
    std::vector<int> colours{0, 0, 0, 1, 1, 1, 1, 1, 1, 1, 2, 2, 2, 2, 2, 3, 3, 3, 3, 3};
    Level level(Easy(Deal(0, colours), {{"Mode", 2}}));
    level.Frame();
    auto& gm = level.board();
    EXPECT_EQ(gm.BallColors[0], "bomb");
    EXPECT_FALSE(level.Object("Timer"));
    int bombs = 0;
    for (auto& b : gm.Balls) {
        bool red = b->tag == "Red";
        bombs += red;
        // Comparing the two conditions checks both directions: a red ball must be a bomb, and no
        // other ball may be one.
        EXPECT_EQ(b->Get<SpriteRenderer>()->sprite == "bomb", red) << b->name;
    }
    EXPECT_EQ(bombs, 5);
    EXPECT_EQ(gm.Balls[3]->name, "Red_3");
    EXPECT_EQ(gm.Balls[4]->name, "Red_4");
}

// Three complete pipes cannot be dealt alone: with five balls of each of four colours, three pipes
// of one colour leave the fourth pipe with one colour too. The cases are therefore one, two and
// four.
TEST(LevelSetup, PipesCompleteFromTheStartAreFinishedOffAndLuckyButNeverWin) {
    // Style 0 fills pipes 0, 1, 2 and 5; the first `complete` of them come out of one colour.
    const std::map<int, std::vector<int>> deals{
        {1, {0, 0, 0, 0, 0, 1, 2, 3, 1, 2, 3, 1, 2, 3, 1, 2, 3, 1, 2, 3}},
        {2, {0, 0, 0, 0, 0, 1, 1, 1, 1, 1, 2, 3, 2, 3, 2, 3, 2, 3, 2, 3}},
        {4, {0, 0, 0, 0, 0, 1, 1, 1, 1, 1, 2, 2, 2, 2, 2, 3, 3, 3, 3, 3}},
    };
    for (auto& [complete, colours] : deals) {
        Level level(Easy(Deal(0, colours)));
        level.Frame();
        auto& gm = level.board();
        auto j = level.Take();
        ASSERT_EQ(gm.FinishedPipeList.size(), static_cast<size_t>(complete));
        const int filled[] = {0, 1, 2, 5};
        for (int i = 0; i < complete; ++i) {
            // Finished pipes are listed in pipe order with the empty ones passed over, so the
            // fourth entry is pipe 5.
            EXPECT_EQ(gm.FinishedPipeList[i], gm.Pipe[filled[i]]);
            EXPECT_FALSE(gm.Pipe[filled[i]]->Get<BoxCollider>()->enabled);
        }
        // An empty pipe is not a finished one, so pipe 3 stays open to taps.
        EXPECT_TRUE(gm.Pipe[3]->Get<BoxCollider>()->enabled);
        EXPECT_EQ(Count(j, "LuckyOne", "Lucky one"), complete);
        auto plays = SoundPlays(j);
        EXPECT_EQ(std::count(plays.begin(), plays.end(), "Sfx_Complete"), complete);
        // One effect object serves all the pipes, so after setup it stands at the last one
        // completed: pipe 0 for one, pipe 1 for two and pipe 5 for four.
        EXPECT_EQ(level.Object("PipeCompleteEffect")->WorldPosition(), gm.Pipe[filled[complete - 1]]->WorldPosition());
        EXPECT_TRUE(level.Object("PipeCompleteEffect")->Get<ParticleEffect>()->Playing());
        // Three seconds give a delayed win time to show itself; even with all four pipes complete,
        // none may be scheduled and the result panel must not play.
        level.Wait(3);
        j = level.Take();
        EXPECT_TRUE(j.delayed.empty()) << complete << " complete";
        EXPECT_EQ(Count(j, "BlueMenuPanel", "Blue_menu"), 0);
    }
}

// Only a stored 1 counts as dismissed, so 2 shows the overlay just as 0 does. Pressing its button
// stores 1, hides the overlay and turns the pipes on.
TEST(LevelSetup, TutorialGate) {
    for (int tut : {0, 1, 2}) {
        Level level(Easy(Deal(0, Rainbow(4)), {{"tut", tut}}));
        level.Frame();
        auto& gm = level.board();
        auto group = level.Object("Tutorials")->Get<PanelGroup>();
        const bool dismissed = tut == 1;
        EXPECT_EQ(group->alpha, dismissed ? 0.f : 1.f) << tut;
        EXPECT_EQ(group->blocksInput, !dismissed) << tut;
        for (auto& p : gm.Pipe) EXPECT_EQ(p->Get<BoxCollider>()->enabled, dismissed) << tut;
        // The same tap is tried before and after dismissal, to show that the overlay alone was
        // holding it back.
        level.Tap(0);
        EXPECT_EQ(gm.MoveMeUp, dismissed) << "a tap reaches the pipes only without the overlay, tut " << tut;
        if (dismissed) continue;
        level.Press("Tutorial_Btn");
        EXPECT_EQ(level.prefs().GetInt("tut"), 1);
        EXPECT_EQ(group->alpha, 0.f);
        EXPECT_FALSE(group->blocksInput);
        for (auto& p : gm.Pipe) EXPECT_TRUE(p->Get<BoxCollider>()->enabled);
        // Reached only where the overlay was up: the pipe that ignored the first tap now lifts its
        // ball.
        level.Tap(0);
        EXPECT_TRUE(gm.MoveMeUp);
    }
}

// A stored 1 mutes, 0 unmutes, and 3 sends neither event. Lists are compared whole, so the order
// of the five sources counts as well.
TEST(LevelSetup, SoundSwitchMutesOrUnmutesTheBoardsSoundsOrLeavesThem) {
    for (int snd : {0, 1, 3}) {
        Level level(Easy(Deal(0, Rainbow(4)), {{"snd", snd}}));
        level.Frame();
        std::vector<std::string> events;
        for (auto& s : level.Take().sounds)
            if (s.source.rfind("Sfx_", 0) == 0) events.push_back(s.source + " " + s.event);
        std::vector<std::string> expected;
        if (snd != 3)
            for (const char* n : {"Sfx_Lift", "Sfx_Move", "Sfx_Complete", "Sfx_Lucky", "Sfx_Win"})
                expected.push_back(std::string(n) + (snd == 1 ? " mute" : " unmute"));
        EXPECT_EQ(events, expected) << "snd " << snd;
        // With 3 no event was sent, and the source must still be unmuted.
        EXPECT_EQ(level.board().Sfxs[4]->Muted(), snd == 1);
    }
}

// The bomb's blast follows the switch too: with sound off it used to go off aloud.
TEST(LevelSetup, TheBlastIsSilentWithSoundOff) {
    for (int snd : {0, 1}) {
        Level level(Easy(Deal(0, Rainbow(4)), {{"snd", snd}, {"Mode", 2}}));
        level.Frame();
        auto& gm = level.board();
        int red = -1;
        // NumberOfBalls gives 0 for an empty pipe too, so the slot is tested before its tag is
        // read. This deal puts colours 0, 1, 2, 3, 0 in pipe 0, so its top ball is red and the
        // search ends there.
        for (int p = 0; p < static_cast<int>(gm.BallArray.size()) && red < 0; ++p)
            if (gm.BallArray[p][gm.NumberOfBalls(p)] && gm.BallArray[p][gm.NumberOfBalls(p)]->tag == "Red") red = p;
        ASSERT_GE(red, 0);
        level.Tap(red);  // lit, and left up until it blows
        level.Wait(2.5);
        ASSERT_TRUE(gm.lose);
        auto blast = level.Object("Explosion")->Get<SoundSource>();
        ASSERT_TRUE(blast);
        // The blast must have been played in both cases: with sound off it is the mute that
        // silences it, not a skipped play.
        EXPECT_GT(blast->PlaySerial(), 0u) << "snd " << snd;
        EXPECT_EQ(blast->Muted(), snd == 1) << "snd " << snd;
    }
}

// The label is the stored level plus one, so 6 gives "7" and an empty store gives "1". After one
// frame the countdown reads 59, 89 or 119 by scene. With a mode or difficulty that is not
// recognised, the stored 5 is ignored and the label stays "1".
TEST(LevelSetup, LevelLabelAndCountdownFollowTheStoredChoice) {
    struct Case {
        std::string scene;
        std::map<std::string, int> prefs;
        // Empty seconds also mean that the countdown routine must not be running.
        std::string label, seconds;
        // Kept apart from seconds because the two can differ: with Mode 0 the timer object is
        // shown although no countdown runs.
        bool timerShown;
    } cases[] = {
        {"EasyMode", {{"Mode", 1}, {"GameDif", 4}}, "1", "", false},                      // empty store
        {"NormalMode", {{"Mode", 3}, {"GameDif", 5}, {"Normal_t", 6}}, "7", "89", true},  // stored + 1
        {"EasyMode", {{"Mode", 3}, {"GameDif", 4}}, "1", "59", true},
        {"HardMode", {{"Mode", 3}, {"GameDif", 7}}, "1", "119", true},
        {"EasyMode", {{"Mode", 0}, {"GameDif", 4}, {"Beginner_r", 5}}, "1", "", true},   // no mode: scene text
        {"EasyMode", {{"Mode", 1}, {"GameDif", 6}, {"Beginner_r", 5}}, "1", "", false},  // no difficulty
    };
    for (auto& c : cases) {
        LevelOptions o;
        o.scene = c.scene;
        o.prefs = c.prefs;
        // The case's map replaced all the default preferences, so the tutorial has to be marked as
        // dismissed again.
        o.prefs["tut"] = 1;
        Level level(o);
        level.Frame();
        auto& gm = level.board();
        EXPECT_EQ(gm.Level_no_txt_mini->text, c.label) << c.scene << " " << c.prefs.size();
        EXPECT_EQ(gm.Second->text, c.seconds) << c.scene;
        EXPECT_EQ(level.world().IsRoutineRunning(gm.Timer_ie), !c.seconds.empty()) << c.scene;
        EXPECT_EQ(gm.timer->ActiveSelf(), c.timerShown) << c.scene;
    }
}

TEST(LevelScene, TheResultPanelWaitsHiddenAndShutUntilItsAnimationRevealsIt) {
    Level level(Easy(Deal(0, Rainbow(4))));
    level.Frame();
    auto panel = level.Object("BlueMenuPanel");
    auto group = panel->Get<PanelGroup>();
    auto next = level.Object("Panel_Next_Btn")->Get<Button>();
    auto home = level.Object("Panel_Home_Btn")->Get<Button>();
    // Gives the middle of a button's rectangle on the screen, the point where a press on it would
    // land.
    auto centre = [](const Ref<Button>& b, float& x, float& y) {
        auto r = b->Object().Get<UiRect>()->OnScreen();
        x = r.left + r.width / 2;
        y = r.top + r.height / 2;
    };
    float x = 0, y = 0;
    bool blocked = false;
    // The point is taken while the panel is hidden and used again after the reveal, so the same
    // spot first hits nothing and then hits the Next button.
    centre(next, x, y);
    EXPECT_EQ(group->alpha, 0.f);
    EXPECT_FALSE(group->blocksInput);
    EXPECT_FALSE(next->interactable || home->interactable);
    EXPECT_FALSE(level.world().UiHit(x, y, blocked));

    panel->Get<Animator>()->Play("Blue_menu");
    // The reveal is checked after a single frame of the animation.
    level.Frame();
    EXPECT_EQ(group->alpha, 1.f);
    EXPECT_TRUE(group->blocksInput);
    EXPECT_EQ(level.world().UiHit(x, y, blocked), next);
    EXPECT_TRUE(home->interactable);
}

// Each dump is reduced to one string that can be compared: the style, a colon, then two letters of
// each tag, or a dash for an empty slot. Different layouts and different colours therefore both
// show up as a difference.
TEST(LevelSetup, EachLoadDealsAfreshAndASeedRepeatsItsDeal) {
    auto deal = [](const std::vector<std::string>& args, const std::string& script) {
        std::vector<std::string> a{"--scene", "EasyMode", "--pref", "Mode=1", "--pref", "GameDif=4", "--pref", "tut=1"};
        a.insert(a.end(), args.begin(), args.end());
        auto run = RunSimScript(a, script);
        // The lambda returns a value, so a fatal assertion, which returns nothing, cannot be used
        // here.
        EXPECT_EQ(run.code, 0) << run.err;
        std::vector<std::string> out;
        for (auto& d : run.dumps) {
            std::string s = std::to_string(d["board"]["PipeInstallation"].Int()) + ":";
            for (auto& pipe : d["board"]["grid"].a)
                for (auto& t : pipe.a) s += t.IsNull() ? "-" : t.s.substr(0, 2);
            out.push_back(s);
        }
        return out;
    };
    // The scene is loaded twice in one run. The second deal must differ from the first, so a load
    // carries on with the seeded draws instead of starting them over.
    auto a = deal({"--seed", "5"}, "frame\ndump\nload EasyMode\nframe\ndump\n");
    auto b = deal({"--seed", "5"}, "frame\ndump\n");
    auto c = deal({"--seed", "6"}, "frame\ndump\n");
    // Both dumps must be there before the second is read.
    ASSERT_EQ(a.size(), 2u);
    // A separate run with the same seed has to give the same first deal, while seed 6 has to give
    // another.
    EXPECT_EQ(a[0], b[0]);
    EXPECT_NE(a[0], a[1]);
    EXPECT_NE(a[0], c[0]);
}

}  // namespace
}  // namespace board_test
