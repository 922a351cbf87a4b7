// The mode buttons: the stored mode, the mode picture and the level numbers on the icons.
#include <gtest/gtest.h>

#include "menus/menu_test_support.h"

using namespace menutest;

namespace {
std::vector<std::string> Icons(const testjson::Value& d) {
    return {Obj(d, "Lvl_ico_txt_b")["text"].s, Obj(d, "Lvl_ico_txt_n")["text"].s, Obj(d, "Lvl_ico_txt_m")["text"].s};
}
}  // namespace

TEST(ModeButtons, EachShowsItsPictureAndTheLevelsOfItsOwnKeys) {
    struct Case {
        const char* button;
        int mode;
        const char* picture;
        std::vector<std::string> icons;
    };
    // Counts stored for several modes: each button reads only the keys of its own letter.
    const Case cases[] = {
        {"Regular_Btn", 1, "mode_regular", {"1", "3", "0"}},  // the count is shown as stored, plus one
        {"Bomb_Btn", 2, "mode_bomb", {"10", "1", "1"}},
        {"Timed_Btn", 3, "mode_timed", {"1", "1", "4"}},
    };
    for (auto& c : cases) {
        TempDir cache;
        auto r = RunSimScript(With(cache, {"--scene", "ModeMenu", "--pref", "Normal_r=2", "--pref", "Beginner_b=9", "--pref", "Master_t=3",
                                           "--pref", "Master_r=-1"}),
                              std::string("frame 1\ndump\npress ") + c.button + "\ndump\n");
        ASSERT_EQ(r.code, 0) << r.err;
        SCOPED_TRACE(c.button);
        EXPECT_EQ(Pref(r.dumps[1], "Mode"), c.mode);
        EXPECT_EQ(Obj(r.dumps[1], "GameModeImg")["image"]["sprite"].s, c.picture);
        EXPECT_EQ(Icons(r.dumps[1]), c.icons);
        EXPECT_EQ(Sounds(r.dumps[1]), std::vector<std::string>{"Click:play"});
    }
}

// The menu opens on what a difficulty will play: the stored mode (regular while none is stored),
// its picture, its three level numbers and its button marked, and writes nothing.
TEST(ModeMenuOpen, ShowsTheStoredModeOrRegularWithoutWriting) {
    struct Case {
        std::vector<std::string> prefs;
        const char* picture;
        std::vector<std::string> icons;
        int marked;  // 0 regular, 1 bomb, 2 timed
    };
    const Case cases[] = {
        {{}, "mode_regular", {"1", "1", "1"}, 0},  // a fresh installation
        {{"--pref", "Mode=2", "--pref", "Normal_b=4", "--pref", "Normal_r=7"}, "mode_bomb", {"1", "5", "1"}, 1},
        {{"--pref", "Mode=3", "--pref", "Master_t=3"}, "mode_timed", {"1", "1", "4"}, 2},
        {{"--pref", "Mode=9", "--pref", "Beginner_r=2"}, "mode_regular", {"3", "1", "1"}, 0},  // no mode of the three
    };
    const char* const marks[] = {"Regular_Btn_Mark", "Bomb_Btn_Mark", "Timed_Btn_Mark"};
    for (auto& c : cases) {
        SCOPED_TRACE(c.picture);
        TempDir cache;
        std::vector<std::string> args{"--scene", "ModeMenu"};
        args.insert(args.end(), c.prefs.begin(), c.prefs.end());
        auto r = RunSimScript(With(cache, args), "frame 1\ndump\n");
        ASSERT_EQ(r.code, 0) << r.err;
        const auto& d = r.dumps[0];
        EXPECT_EQ(Obj(d, "GameModeImg")["image"]["sprite"].s, c.picture);
        EXPECT_EQ(Icons(d), c.icons);
        for (int i = 0; i < 3; ++i) EXPECT_EQ(ImageOn(d, marks[i]), i == c.marked) << marks[i];
        EXPECT_EQ(d["prefs"].o.size(), c.prefs.size() / 2) << "opening the menu wrote a preference";
        for (auto& e : Sounds(d)) EXPECT_NE(e, "Click:play") << "no click at open";
    }
}

TEST(ModeMenuOpen, PressingAnotherModeMovesTheMark) {
    TempDir cache;
    auto r = RunSimScript(With(cache, {"--scene", "ModeMenu", "--pref", "Mode=3"}), "frame 1\npress Bomb_Btn\ndump\n");
    ASSERT_EQ(r.code, 0) << r.err;
    EXPECT_FALSE(ImageOn(r.dumps[0], "Timed_Btn_Mark"));
    EXPECT_TRUE(ImageOn(r.dumps[0], "Bomb_Btn_Mark"));
    EXPECT_FALSE(ImageOn(r.dumps[0], "Regular_Btn_Mark"));
}

// A new player takes the regular picture the menu shows as chosen and presses a difficulty: the
// level is a regular one, and its win counts on the regular counter.
TEST(ModeMenuOpen, ADifficultyWithNoModeStoredPlaysAndCountsRegular) {
    TempDir cache;
    // Style 0, pipes 3 and 4 empty: four reds under a green, four greens under a red, two pipes
    // complete; three moves win.
    auto r = RunSimScript(With(cache, {"--scene", "ModeMenu", "--draws", "0,0,0,0,0,1,1,1,1,1,0,2,2,2,2,2,3,3,3,3,3"}),
                          "frame 1\npress Easy_Btn\ndump\nwait 1.2\npress Tutorial_Btn\nframe 1\ndump\n"
                          "tap 0\nwait 0.5\ntap 3\nwait 1\ntap 1\nwait 0.5\ntap 0\nwait 1\ntap 3\nwait 0.5\ntap 1\nwait 3\ndump\n");
    ASSERT_EQ(r.code, 0) << r.err;
    EXPECT_EQ(Pref(r.dumps[0], "Mode"), 1) << "stored at the press";
    EXPECT_EQ(Pref(r.dumps[0], "GameDif"), 4);
    EXPECT_EQ(r.dumps[1]["scene"].s, "EasyMode");
    EXPECT_EQ(Pref(r.dumps[2], "Beginner_r"), 1) << "the win counted for regular";
    EXPECT_EQ(Obj(r.dumps[2], "Level_no_txt")["text"].s, "1");
}

TEST(ModeMenuOpen, ADifficultyKeepsAStoredMode) {
    TempDir cache;
    auto r = RunSimScript(With(cache, {"--scene", "ModeMenu", "--pref", "Mode=2"}), "frame 1\npress Hard_Btn\ndump\n");
    ASSERT_EQ(r.code, 0) << r.err;
    EXPECT_EQ(Pref(r.dumps[0], "Mode"), 2);
    EXPECT_EQ(Pref(r.dumps[0], "GameDif"), 7);
}

// The in-game label and the mode menu's icons at the largest stored counter: they stop there.
TEST(LevelLabels, ACounterAtTheLargestValueShowsThatValue) {
    struct Case {
        std::vector<std::string> args;
        const char* script;
        const char* label;
    };
    const Case cases[] = {
        {{"--scene", "ModeMenu", "--pref", "Normal_r=2147483647"}, "press Regular_Btn\ndump\n", "Lvl_ico_txt_n"},
        {{"--scene", "ModeMenu", "--pref", "Master_b=2147483646"}, "press Bomb_Btn\ndump\n", "Lvl_ico_txt_m"},
        {{"--scene", "NormalMode", "--pref", "Mode=1", "--pref", "GameDif=5", "--pref", "tut=1", "--pref", "Normal_r=2147483647"},
         "frame 1\ndump\n",
         "Level_no_txt_mini"},
    };
    for (auto& c : cases) {
        SCOPED_TRACE(c.label);
        TempDir cache;
        auto r = RunSimScript(With(cache, c.args), c.script);
        ASSERT_EQ(r.code, 0) << r.err;
        EXPECT_EQ(Obj(r.dumps[0], c.label)["text"].s, "2147483647");
    }
}
