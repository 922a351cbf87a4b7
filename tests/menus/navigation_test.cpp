// Scene changes from the menu buttons: the one-second pause, the click, the stored choice.
#include <gtest/gtest.h>

#include <algorithm>

#include "menus/menu_test_support.h"

using namespace menutest;

namespace {
bool Has(const std::vector<std::string>& v, const std::string& s) { return std::find(v.begin(), v.end(), s) != v.end(); }
}  // namespace

TEST(MenuNavigation, EachButtonChangesSceneOneSecondAfterThePress) {
    struct Case { const char* from; const char* button; const char* to; bool click; int gameDif; };
    const Case cases[] = {
        {"MainMenu", "Play_Btn", "ModeMenu", true, 0},
        {"ModeMenu", "Back_Btn", "MainMenu", false, 0},
        {"ModeMenu", "Easy_Btn", "EasyMode", true, 4},
        {"ModeMenu", "Normal_Btn", "NormalMode", true, 5},
        {"ModeMenu", "Hard_Btn", "HardMode", true, 7},
    };
    for (auto& c : cases) {
        TempDir cache;
        // Pressed in frame 3; the pause ends in frame 63, whose end switches the scene.
        auto r = RunSimScript(With(cache, {"--scene", c.from}),
                              std::string("frame 2\ndump\npress ") + c.button + "\ndump\nframe 59\ndump\nframe 1\ndump\n");
        ASSERT_EQ(r.code, 0) << r.err;
        ASSERT_EQ(r.dumps.size(), 4u);
        SCOPED_TRACE(c.button);
        EXPECT_EQ(Has(Sounds(r.dumps[1]), "Click:play"), c.click);
        EXPECT_EQ(Pref(r.dumps[1], "GameDif"), c.gameDif) << "stored at the press, before the pause";
        EXPECT_EQ(r.dumps[1]["scene"].s, c.from);
        EXPECT_EQ(r.dumps[2]["scene"].s, c.from) << "still in the pause at frame 62";
        EXPECT_FALSE(Has(Sounds(r.dumps[2]), "Click:play"));
        EXPECT_EQ(r.dumps[3]["scene"].s, c.to);
        EXPECT_EQ(r.dumps[3]["frame"].Int(), 63);
    }
}

TEST(MenuNavigation, HomeFromALevelWaitsTheSecondAndDoesNotClick) {
    TempDir cache;
    auto r = RunSimScript(With(cache, {"--scene", "EasyMode", "--pref", "tut=1"}),
                          "frame 2\ncall MenuManager.LoadMainMenu\nframe 59\ndump\nframe 1\ndump\n");
    ASSERT_EQ(r.code, 0) << r.err;
    EXPECT_EQ(r.dumps[0]["scene"].s, "EasyMode");
    EXPECT_FALSE(Has(Sounds(r.dumps[0]), "MenuClick:play"));
    EXPECT_EQ(r.dumps[1]["scene"].s, "MainMenu");
}

TEST(MenuNavigation, RestartReloadsTheSceneAtTheEndOfTheFrameWithoutAClick) {
    TempDir cache;
    auto r = RunSimScript(With(cache, {"--scene", "ModeMenu"}),
                          "frame 2\npress Bomb_Btn\ndump\ncall MenuManager.RestartTheMatch\nframe 1\ndump\n");
    ASSERT_EQ(r.code, 0) << r.err;
    EXPECT_EQ(Obj(r.dumps[0], "GameModeImg")["image"]["sprite"].s, "mode_bomb");
    auto& after = r.dumps[1];
    EXPECT_EQ(after["scene"].s, "ModeMenu");
    EXPECT_EQ(Obj(after, "GameModeImg")["image"]["sprite"].s, "mode_regular") << "a fresh copy of the scene";
    EXPECT_FALSE(Has(Sounds(after), "Click:play"));
    EXPECT_EQ(Pref(after, "Mode"), 2);
}

TEST(MenuNavigation, ScenePressesInThePauseAreNotGuarded) {
    TempDir cache;
    // Two difficulty presses half a second apart: both store and click; the first pause ends
    // first and its load wins, taking the second routine down with the old scene.
    auto r = RunSimScript(With(cache, {"--scene", "ModeMenu"}),
                          "frame 2\npress Easy_Btn\nframe 29\npress Hard_Btn\ndump\nframe 30\ndump\nframe 40\ndump\n");
    ASSERT_EQ(r.code, 0) << r.err;
    auto clicks = Sounds(r.dumps[0]);
    EXPECT_EQ(std::count(clicks.begin(), clicks.end(), "Click:play"), 2);
    EXPECT_EQ(Pref(r.dumps[0], "GameDif"), 7);
    EXPECT_EQ(r.dumps[1]["scene"].s, "EasyMode");
    EXPECT_EQ(r.dumps[2]["scene"].s, "EasyMode");

    // Two requests whose pauses end in the same frame each ask for their scene; the later one is
    // the load that takes effect.
    auto same = RunSimScript(With(cache, {"--scene", "ModeMenu"}),
                             "frame 2\ncall MenuManager.LoadEasyMode\ncall MenuManager.LoadHardMode\nwait 1.05\ndump\n");
    ASSERT_EQ(same.code, 0) << same.err;
    EXPECT_EQ(same.dumps[0]["scene"].s, "HardMode");
}
