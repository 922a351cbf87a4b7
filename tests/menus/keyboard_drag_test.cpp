// The keyboard and dragging, through zentrel-sim's `key` and `drag`: each does what its taps do.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "menus/menu_test_support.h"
#include "outcome/scenario_support.h"

using namespace menutest;

namespace {

// Options for a level with the tutorial already done. The colour count has to suit the scene: 4
// for EasyMode, 5 for NormalMode, 7 for HardMode. Equal arguments give the same deal, which is
// what lets the tests compare separate runs.
std::vector<std::string> Level(const char* scene, int colours, uint64_t seed) {
    return {"--scene", scene,
            "--seed",  std::to_string(seed),
            "--pref",  "tut=1",
            "--pref",  "Mode=1",
            "--pref",  "GameDif=" + std::to_string(colours)};
}

// One list of names per pipe in the dump's order, so comparing two grids checks both which pipe a
// ball is in and its place there.
std::vector<std::vector<std::string>> Grid(const testjson::Value& d) {
    std::vector<std::vector<std::string>> g;
    for (auto& pipe : d["board"]["grid"].a) g.push_back(outcome_test::Names(pipe));
    return g;
}

// Positions only, in the order the dump lists its objects; two runs compare equal only when they
// list their balls in the same order.
std::vector<std::vector<float>> Balls(const testjson::Value& d) {
    std::vector<std::vector<float>> at;
    for (auto& o : d["objects"].a)
        if (o["name"].s.rfind("Ball_", 0) == 0) at.push_back(outcome_test::Xyz(o["pos"]));
    return at;
}

// Pipe indices in reading order: by row from the top, then left to right.
std::vector<int> ReadingOrder(const testjson::Value& d) {
    std::vector<int> order;
    const auto& pipes = d["board"]["pipes"].a;
    for (int i = 0; i < static_cast<int>(pipes.size()); ++i) order.push_back(i);
    std::sort(order.begin(), order.end(), [&](int a, int b) {
        double ay = pipes[a]["screen"][1].n, by = pipes[b]["screen"][1].n;
        // Pipes up to 96 apart in screen y count as one row and are ordered by x: y 500 and 560
        // share a row, 500 and 600 do not. The rows themselves must lie further apart than that
        // and each row must be flatter, or the comparison is not a consistent order for std::sort.
        if (std::abs(ay - by) > 96) return ay < by;
        return pipes[a]["screen"][0].n < pipes[b]["screen"][0].n;
    });
    return order;
}

// An object that is absent from the dump counts as inactive.
bool Active(const testjson::Value& d, const std::string& name) {
    auto* o = FindObject(d, name);
    return o && (*o)["active"].b;
}

}  // namespace

// Each case takes three runs of one deal: the first asks for a solution, the other two play its
// opening moves by taps and by drags.
TEST(Drag, MakesTheSameBoardAsTheTwoTaps) {
    struct Case {
        const char* scene;
        int colours;
        uint64_t seed;
    };
    for (auto& c : {Case{"EasyMode", 4, 7}, Case{"NormalMode", 5, 3}, Case{"HardMode", 7, 5}}) {
        SCOPED_TRACE(c.scene);
        // The first two moves of a shortest line: real moves, whatever the deal.
        auto line = RunSimScript(Level(c.scene, c.colours, c.seed), "frame 2\nsolve\n");
        ASSERT_EQ(line.code, 0) << line.err;
        ASSERT_GE(line.dumps[0].size(), 2u);
        std::string taps = "frame 2\n", drags = "frame 2\n";
        // Each solution entry is a from and to pair. A move from 0 to 4 becomes "tap 0", a wait,
        // "tap 4" in one script and "drag 0 4" in the other; the 1.5 second wait lets the ball
        // come to rest before the next move or the dump, so exact positions can be compared.
        for (size_t i = 0; i < 2; ++i) {
            const std::string from = std::to_string(line.dumps[0][i][0].Int()), to = std::to_string(line.dumps[0][i][1].Int());
            taps += "tap " + from + "\nwait 0.3\ntap " + to + "\nwait 1.5\n";
            drags += "drag " + from + " " + to + "\nwait 1.5\n";
        }
        auto byTaps = RunSimScript(Level(c.scene, c.colours, c.seed), taps + "dump\n");
        auto byDrags = RunSimScript(Level(c.scene, c.colours, c.seed), drags + "dump\n");
        ASSERT_EQ(byTaps.code, 0) << byTaps.err;
        ASSERT_EQ(byDrags.code, 0) << byDrags.err;
        EXPECT_EQ(Grid(byDrags.dumps[0]), Grid(byTaps.dumps[0]));
        EXPECT_EQ(Balls(byDrags.dumps[0]), Balls(byTaps.dumps[0]));
        // One undo entry per move: the two drags must be recorded as two moves, not as four
        // separate taps or none.
        EXPECT_EQ(byDrags.dumps[0]["board"]["CurrentPipeUndoArray"].size(), 2u);
    }

    // Dropped back on its own pipe, it is a plain tap: the ball stays up.
    auto same = RunSimScript(Level("EasyMode", 4, 7), "frame 2\ndrag 0 0\nwait 1\ndump\n");
    ASSERT_EQ(same.code, 0) << same.err;
    // NewBall names the lifted ball and is null when none is up; the next check looks the ball up
    // by that name, so it must stop here on null.
    ASSERT_FALSE(same.dumps[0]["board"]["NewBall"].IsNull());
    EXPECT_EQ(outcome_test::PosOf(same.dumps[0], same.dumps[0]["board"]["NewBall"].s), outcome_test::AnchorPos(same.dumps[0], 0, 0));

    // EasyMode with 4 colours has 6 pipes, so 17 can't exist; the script must end with an error
    // instead of ignoring the drag.
    auto bad = RunSimScript(Level("EasyMode", 4, 7), "frame 2\ndrag 0 17\n");
    EXPECT_EQ(bad.code, 2);
    EXPECT_NE(bad.err.find("there is no active pipe_17"), std::string::npos) << bad.err;
}

TEST(Keys, DigitsTapThePipesInReadingOrder) {
    for (auto [scene, colours] : {std::pair{"EasyMode", 4}, std::pair{"HardMode", 7}}) {
        SCOPED_TRACE(scene);
        auto look = RunSimScript(Level(scene, colours, 5), "frame 2\ndump\n");
        ASSERT_EQ(look.code, 0) << look.err;
        auto order = ReadingOrder(look.dumps[0]);
        // A level has two pipes more than colours, so 6 for EasyMode and 9 for HardMode, the
        // latter using every digit from 1 to 9.
        ASSERT_EQ(order.size(), static_cast<size_t>(colours + 2));
        // Key k+1 lifts from the k-th pipe, as a tap there would.
        for (size_t k = 0; k < order.size() && k < 9; ++k) {
            // Every key gets a fresh run, because a ball already lifted would change what the next
            // press does. If the reading order starts with pipe 2, key 1 has to match "tap 2".
            auto byKey = RunSimScript(Level(scene, colours, 5), "frame 2\nkey " + std::to_string(k + 1) + "\nwait 0.5\ndump\n");
            auto byTap = RunSimScript(Level(scene, colours, 5), "frame 2\ntap " + std::to_string(order[k]) + "\nwait 0.5\ndump\n");
            ASSERT_EQ(byKey.code, 0) << byKey.err;
            EXPECT_EQ(byKey.dumps[0]["board"]["PipeIndex"].Int(), order[k]) << "key " << k + 1;
            EXPECT_EQ(Balls(byKey.dumps[0]), Balls(byTap.dumps[0])) << "key " << k + 1;
        }
    }
    // A key past the last pipe, and any key under the tutorial, taps nothing.
    auto past = RunSimScript(Level("EasyMode", 4, 5), "frame 2\nkey 7\nwait 0.5\ndump\n");
    // PipeIndex stays at -1 until a pipe is picked; with 6 pipes, 7 is the first digit without
    // one.
    EXPECT_EQ(past.dumps[0]["board"]["PipeIndex"].Int(), -1);
    // Leaving out the "tut" preference is what brings up the tutorial here.
    auto tutorial = RunSimScript({"--scene", "EasyMode", "--pref", "Mode=1", "--pref", "GameDif=4"}, "frame 2\nkey 1\nwait 0.5\ndump\n");
    EXPECT_TRUE(tutorial.dumps[0]["board"]["NewBall"].IsNull());
}

TEST(Keys, UndoHintMuteAndEscape) {
    // One complete move, which leaves a single undo entry for the keys below to take back or leave
    // alone.
    const std::string move = "frame 2\ntap 0\nwait 0.3\ntap 4\nwait 1.5\n";
    struct Case {
        const char* key;
        bool undoes;
    };
    // The upper-case spelling must work like the lower-case one, and a bare z must leave the move
    // in place.
    for (auto& c : {Case{"backspace", true}, Case{"ctrl+z", true}, Case{"CTRL+Z", true}, Case{"z", false}}) {
        SCOPED_TRACE(c.key);
        auto r = RunSimScript(Level("EasyMode", 4, 7), move + "key " + c.key + "\nwait 1.5\ndump\n");
        ASSERT_EQ(r.code, 0) << r.err;
        EXPECT_EQ(r.dumps[0]["board"]["CurrentPipeUndoArray"].size(), c.undoes ? 0u : 1u);
    }

    auto hint = RunSimScript(Level("EasyMode", 4, 7), "frame 2\nkey h\nframe 3\ndump\n");
    ASSERT_EQ(hint.code, 0) << hint.err;
    EXPECT_TRUE(Active(hint.dumps[0], "Hint_Glow_From"));

    // A stored "snd" of 1 means muted. Both presses happen in one run, so the second has to switch
    // the first one back to 0.
    auto mute = RunSimScript({"--seed", "1"}, "frame 2\nkey m\ndump\nkey m\ndump\n");
    ASSERT_EQ(mute.code, 0) << mute.err;
    EXPECT_EQ(Pref(mute.dumps[0], "snd"), 1);
    EXPECT_TRUE(ImageOn(mute.dumps[0], "SoundOff_Img")) << "the menu's own icon follows";
    EXPECT_EQ(Pref(mute.dumps[1], "snd"), 0);
    auto muteInLevel = RunSimScript(Level("EasyMode", 4, 7), "frame 2\nkey m\ndump\n");
    EXPECT_EQ(Pref(muteInLevel.dumps[0], "snd"), 1);
    // The level wires no sound icons, so the mute is read from a sound source instead.
    EXPECT_TRUE(Obj(muteInLevel.dumps[0], "Sfx_Move")["sound"]["muted"].b);

    // Escape opens and closes the level's settings; in the mode menu it goes back.
    auto level = RunSimScript(Level("EasyMode", 4, 7), "frame 2\nkey escape\ndump\nkey 1\nwait 0.5\ndump\nkey escape\ndump\n");
    ASSERT_EQ(level.code, 0) << level.err;
    EXPECT_TRUE(Active(level.dumps[0], "Settings_Panel"));
    EXPECT_TRUE(level.dumps[1]["board"]["NewBall"].IsNull()) << "the open panel covers the pipes";
    EXPECT_FALSE(Active(level.dumps[2], "Settings_Panel"));
    // Going back waits one second before the scene changes, so 1.1 seconds is just enough to see
    // the main menu.
    auto back = RunSimScript({"--scene", "ModeMenu"}, "frame 2\nkey escape\nwait 1.1\ndump\n");
    ASSERT_EQ(back.code, 0) << back.err;
    EXPECT_EQ(back.dumps[0]["scene"].s, "MainMenu");

    auto unknown = RunSimScript({}, "key f5\n");
    EXPECT_EQ(unknown.code, 2);
    EXPECT_NE(unknown.err.find("key 'f5' is not one of"), std::string::npos) << unknown.err;
}
