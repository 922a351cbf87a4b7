// Scene changes from the menu buttons: the one-second pause, the click, the stored choice.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>

#include "menus/menu_test_support.h"

using namespace menutest;

namespace {
bool Has(const std::vector<std::string>& v, const std::string& s) { return std::find(v.begin(), v.end(), s) != v.end(); }
}  // namespace

TEST(MenuNavigation, EachButtonChangesSceneOneSecondAfterThePress) {
    struct Case {
        const char* from;
        const char* button;
        const char* to;
        bool click;
        int gameDif;
    };
    const Case cases[] = {
        {"MainMenu", "Play_Btn", "ModeMenu", true, 0}, {"ModeMenu", "Back_Btn", "MainMenu", false, 0},
        {"ModeMenu", "Easy_Btn", "EasyMode", true, 4}, {"ModeMenu", "Normal_Btn", "NormalMode", true, 5},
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

// A second scene button pressed in the pause of the first: the later press wins, one second after
// it, so the level scene always matches the stored "GameDif" (the first load used to open its own
// scene under the second choice: a 4-colour scene dealt with 7 colours).
TEST(MenuNavigation, TheLaterOfTwoScenePressesInThePauseWins) {
    struct Button {
        const char* name;
        const char* to;
        int colours;
    };
    struct Menu {
        const char* scene;
        std::vector<Button> buttons;
    };
    const Menu menus[] = {
        {"MainMenu", {{"Play_Btn", "ModeMenu", 0}}},
        {"ModeMenu",
         {{"Back_Btn", "MainMenu", 0}, {"Easy_Btn", "EasyMode", 4}, {"Normal_Btn", "NormalMode", 5}, {"Hard_Btn", "HardMode", 7}}},
    };
    for (auto& menu : menus)
        for (auto& first : menu.buttons)
            for (auto& second : menu.buttons) {
                SCOPED_TRACE(std::string(menu.scene) + ": " + first.name + " then " + second.name);
                TempDir cache;
                // Pressed in frames 3 and 23; the second pause ends in frame 83, and the next frame deals.
                auto r = RunSimScript(
                    With(cache, {"--scene", menu.scene, "--seed", "3", "--pref", "tut=1"}),
                    std::string("frame 2\npress ") + first.name + "\nframe 19\npress " + second.name + "\nframe 59\ndump\nframe 2\ndump\n");
                ASSERT_EQ(r.code, 0) << r.err;
                EXPECT_EQ(r.dumps[0]["scene"].s, menu.scene) << "still in the second pause at frame 82";
                auto& after = r.dumps[1];
                ASSERT_EQ(after["scene"].s, second.to);
                if (!second.colours) continue;
                EXPECT_EQ(Pref(after, "GameDif"), second.colours);
                // The deal is whole: five balls of each of the scene's colours.
                std::map<std::string, int> count;
                for (auto& pipe : after["board"]["grid"].a)
                    for (auto& slot : pipe.a)
                        if (!slot.IsNull()) ++count[slot.s];
                EXPECT_EQ(count.size(), static_cast<size_t>(second.colours));
                for (auto& [colour, n] : count) EXPECT_EQ(n, 5) << colour;
            }

    // Two presses in the same frame: the later one too.
    TempDir cache;
    auto same = RunSimScript(With(cache, {"--scene", "ModeMenu"}),
                             "frame 2\ncall MenuManager.LoadEasyMode\ncall MenuManager.LoadHardMode\nwait 1.05\ndump\n");
    ASSERT_EQ(same.code, 0) << same.err;
    EXPECT_EQ(same.dumps[0]["scene"].s, "HardMode");
}
