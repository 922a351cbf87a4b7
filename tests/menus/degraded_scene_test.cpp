// Buttons used in a scene that does not wire what they touch, and a level opened first (no music
// object in the run): the steps that have their fields still run, the others are skipped with one
// log line per press.
#include <gtest/gtest.h>

#include <algorithm>

#include "menus/menu_test_support.h"

using namespace menutest;

namespace {
std::vector<std::string> MenuLines(const testjson::Value& d) {
    std::vector<std::string> out;
    for (auto& l : Logs(d))
        if (l.rfind("MenuManager.", 0) == 0) out.push_back(l);
    return out;
}
}  // namespace

TEST(DegradedScene, LevelSceneButtonsSkipWhatTheLevelDoesNotWire) {
    TempDir cache;
    auto r = RunSimScript(With(cache, {"--scene", "EasyMode", "--pref", "tut=1"}),
                          "frame 1\ndump\ncall MenuManager.Sound_Music\ndump\ncall MenuManager.Sound_Music\ndump\n"
                          "call MenuManager.TimeMode\ndump\ncall MenuManager.LoadHardMode\ndump\n");
    ASSERT_EQ(r.code, 0) << r.err;
    EXPECT_EQ(MenuLines(r.dumps[0]).size(), 0u) << "a level wires no icons, and its scene start needs none";

    // Sound off: no icons to switch, no music in this run; the switch and the click's mute still work.
    auto off = MenuLines(r.dumps[1]);
    ASSERT_EQ(off.size(), 1u);
    EXPECT_EQ(off[0], "MenuManager.Sound_Music: scene \"EasyMode\" wires no snd_on, snd_off, so those steps are skipped");
    EXPECT_EQ(Pref(r.dumps[1], "snd"), 1);
    EXPECT_EQ(Sounds(r.dumps[1]), std::vector<std::string>{"MenuClick:mute"});

    EXPECT_EQ(MenuLines(r.dumps[2]).size(), 1u);
    EXPECT_EQ(Sounds(r.dumps[2]), (std::vector<std::string>{"MenuClick:unmute", "MenuClick:play"}));

    auto mode = MenuLines(r.dumps[3]);
    ASSERT_EQ(mode.size(), 1u);
    EXPECT_EQ(mode[0],
              "MenuManager.TimeMode: scene \"EasyMode\" wires no Game_mode_img[2], GameModeImg, Lvl_ico_txt_b, "
              "Lvl_ico_txt_n, Lvl_ico_txt_m, so those steps are skipped");
    EXPECT_EQ(Pref(r.dumps[3], "Mode"), 3);
    EXPECT_EQ(Sounds(r.dumps[3]), std::vector<std::string>{"MenuClick:play"});

    EXPECT_EQ(MenuLines(r.dumps[4]).size(), 0u) << "the level's click is wired";
    EXPECT_EQ(Pref(r.dumps[4], "GameDif"), 7);
}
