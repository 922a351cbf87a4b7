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

TEST(ModeButtons, FirstRunShowsLevelOneAndOpeningTheMenuRefreshesNothing) {
    TempDir cache;
    // A mode chosen on an earlier visit: the menu opens with the scene's picture and empty icons.
    auto r = RunSimScript(With(cache, {"--scene", "ModeMenu", "--pref", "Mode=3", "--pref", "Master_t=3"}),
                          "frame 1\ndump\npress Regular_Btn\ndump\n");
    ASSERT_EQ(r.code, 0) << r.err;
    EXPECT_EQ(Obj(r.dumps[0], "GameModeImg")["image"]["sprite"].s, "mode_regular");
    EXPECT_EQ(Icons(r.dumps[0]), (std::vector<std::string>{"", "", ""}));
    EXPECT_EQ(Icons(r.dumps[1]), (std::vector<std::string>{"1", "1", "1"}));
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
