// The settings panel and the language, played through zentrel-sim: each row's effect, and each
// setting kept across a restart of the game.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "menus/menu_test_support.h"
#include "outcome/scenario_support.h"

using namespace menutest;

namespace {

std::string Text(const testjson::Value& dump, const std::string& name) { return Obj(dump, name)["text"].s; }
bool Active(const testjson::Value& dump, const std::string& name) { return Obj(dump, name)["active"].b; }
bool Muted(const testjson::Value& dump, const std::string& name) { return Obj(dump, name)["sound"]["muted"].b; }

// The scene name must stay at index 1: callers overwrite a[1] to start elsewhere. The stored tut=1
// is what dismissing the tutorial leaves behind, so the level starts without it. Further arguments
// go after these.
std::vector<std::string> Level(std::vector<std::string> more = {}) {
    std::vector<std::string> a{"--scene", "EasyMode", "--pref", "tut=1", "--pref", "Mode=1", "--pref", "GameDif=4"};
    a.insert(a.end(), more.begin(), more.end());
    return a;
}

}  // namespace

// Two separate runs share one preference file. The second is not told the setting and does not
// press its row, so the value it shows must come from the file.
TEST(Settings, EachRowIsKeptAcrossARestart) {
    struct Case {
        const char* row;
        const char* key;
        int stored;
        const char* state;  // the row's value as the next run shows it, in English
    };
    // One press moves each row away from its default, which stores 1 in every case. That 1 reads
    // "Off" for the first four rows, whose switches record being off, and "On" for the last two,
    // which record being on.
    const Case cases[] = {
        {"Sound", "snd", 1, "Off"},
        {"Music", "zentrel.musicOff", 1, "Off"},
        {"Effects", "zentrel.effectsOff", 1, "Off"},
        {"Hints", "zentrel.hintsOff", 1, "Off"},
        {"Haptics", "zentrel.haptics", 1, "On"},  // off by default here, as on a desktop
        {"Motion", "zentrel.reducedMotion", 1, "On"},
    };
    for (const char* scene : {"MainMenu", "EasyMode"}) {
        for (auto& c : cases) {
            SCOPED_TRACE(std::string(scene) + " " + c.row);
            // A new folder for each case means the press flips the default, not a value left by
            // the case before.
            TempDir dir;
            const std::string prefs = dir.str() + "/prefs.txt";
            auto args = [&](std::vector<std::string> more) {
                auto a = Level({"--prefs", prefs, "--cache", dir.str(), "--lang", "en"});
                // Level puts EasyMode at index 1; replacing it lets the same arguments start
                // either scene.
                a[1] = scene;
                a.insert(a.end(), more.begin(), more.end());
                return a;
            };
            const std::string button = std::string("Settings_") + c.row + "_Btn";
            // The first dump shows the panel open, the second the row after its press. No frame
            // runs between the press and the dump, so the row has to update within the press
            // itself.
            auto first = RunSimScript(args({}), "frame 2\npress Settings_Btn\ndump\npress " + button + "\ndump\n");
            ASSERT_EQ(first.code, 0) << first.err;
            EXPECT_TRUE(Active(first.dumps[0], "Settings_Panel"));
            EXPECT_EQ(Pref(first.dumps[1], c.key), c.stored);
            EXPECT_EQ(Text(first.dumps[1], std::string("Settings_") + c.row + "_State"), c.state) << "shown at once";

            // The first dump is taken before the panel is opened, to show that the open panel is
            // not itself carried over to the next run.
            auto again = RunSimScript(args({}), "frame 2\ndump\npress Settings_Btn\ndump\n");
            ASSERT_EQ(again.code, 0) << again.err;
            EXPECT_FALSE(Active(again.dumps[0], "Settings_Panel")) << "closed until asked for";
            EXPECT_EQ(Pref(again.dumps[1], c.key), c.stored);
            EXPECT_EQ(Text(again.dumps[1], std::string("Settings_") + c.row + "_State"), c.state);
        }
    }
}

// The runs that share prefs.txt build on each other, so their order matters: the first finds no
// stored language, the second stores 1 through the panel, the third reads it back, and the one
// given "--lang fa" replaces it with 0.
TEST(Settings, LanguageIsKeptAndTheResultPanelSpeaksIt) {
    TempDir dir;
    const std::string prefs = dir.str() + "/prefs.txt";
    // The result panel is raised by calling the method directly, so no level has to be played to a
    // loss.
    const std::string lose = "frame 2\ncall GameManager.ShowTheBlueMenuPanel_lose\nframe 1\ndump\n";
    auto persian = RunSimScript(Level({"--prefs", prefs}), lose);
    ASSERT_EQ(persian.code, 0) << persian.err;
    // Untouched, the panel says what it always said, shaped and in visual order.
    EXPECT_EQ(Text(persian.dumps[0], "HearOfMenuPanel"), "ﯽﺘﺧﺎﺑ");
    EXPECT_EQ(Text(persian.dumps[0], "Nxtlvl_txt"), "ﺩﺪﺠﻣ ﻉﻭﺮﺷ");

    // A single press on the language row is enough to go from Persian to English, and the dump
    // right after it must already show the new texts.
    auto pick = RunSimScript(Level({"--prefs", prefs}), "frame 2\npress Settings_Btn\npress Settings_Language_Btn\ndump\n");
    ASSERT_EQ(pick.code, 0) << pick.err;
    EXPECT_EQ(Pref(pick.dumps[0], "zentrel.lang"), 1);
    EXPECT_EQ(Text(pick.dumps[0], "Settings_Title"), "Settings") << "the panel changes language at once";
    EXPECT_EQ(Text(pick.dumps[0], "Settings_Language_State"), "English");

    auto english = RunSimScript(Level({"--prefs", prefs}), lose + "call GameManager.ShowTheBlueMenuPanel_Win\nframe 1\ndump\n");
    ASSERT_EQ(english.code, 0) << english.err;
    EXPECT_EQ(Text(english.dumps[0], "HearOfMenuPanel"), "You lost");
    EXPECT_EQ(Text(english.dumps[0], "Nxtlvl_txt"), "Play again");

    // The winning texts get a run of their own, with the language given on the command line
    // instead of read from the shared file.
    auto won = RunSimScript(Level({"--lang", "en"}), "frame 2\ncall GameManager.ShowTheBlueMenuPanel_Win\nframe 1\ndump\n");
    ASSERT_EQ(won.code, 0) << won.err;
    EXPECT_EQ(Text(won.dumps[0], "HearOfMenuPanel"), "You won!");
    EXPECT_EQ(Text(won.dumps[0], "Nxtlvl_txt"), "Next level");

    // The file still holds 1 (English) here, so Persian text and a stored 0 show that the option
    // both overrides the saved choice and is saved itself.
    auto back = RunSimScript(Level({"--prefs", prefs, "--lang", "fa"}), lose);
    ASSERT_EQ(back.code, 0) << back.err;
    EXPECT_EQ(Text(back.dumps[0], "HearOfMenuPanel"), "ﯽﺘﺧﺎﺑ") << "--lang is stored like the panel's choice";
    EXPECT_EQ(Pref(back.dumps[0], "zentrel.lang"), 0);

    // An unknown language is refused with exit code 2. The message is looked for as a part of the
    // error output, so other text around it does not matter.
    auto bad = RunSimScript({"--lang", "de"}, "");
    EXPECT_EQ(bad.code, 2);
    EXPECT_NE(bad.err.find("--lang 'de' is not fa (Persian) or en (English)"), std::string::npos) << bad.err;
}

// Each switch is first tested from a stored preference, then both are pressed live, because
// silencing at scene start and silencing sounds already loaded are separate things to prove.
TEST(Settings, MusicAndSoundEffectsAreSwitchedApart) {
    TempDir dir;
    // Music off: the menu's music is silent, its click is not.
    auto menu = RunSimScript(With(dir, {"--pref", "zentrel.musicOff=1"}), "frame 2\ndump\n");
    ASSERT_EQ(menu.code, 0) << menu.err;
    EXPECT_TRUE(Muted(menu.dumps[0], "Music"));
    EXPECT_FALSE(Muted(menu.dumps[0], "Click"));

    // Effects off: every sound of the level is silent but the music (which the main menu brings).
    auto fromMenu = [&](std::vector<std::string> more) {
        auto a = Level(more);
        a[1] = "MainMenu";
        return a;
    };
    // Loads the level by name, so the music carried over from the menu is present without pressing
    // through the mode menu.
    const std::string toLevel = "frame 2\nload EasyMode\nframe 2\n";
    auto level = RunSimScript(fromMenu({"--pref", "zentrel.effectsOff=1", "--cache", dir.str()}), toLevel + "dump\n");
    ASSERT_EQ(level.code, 0) << level.err;
    for (const char* s : {"Sfx_Lift", "Sfx_Move", "Sfx_Complete", "Sfx_Win", "Explosion", "MenuClick"})
        EXPECT_TRUE(Muted(level.dumps[0], s)) << s;
    EXPECT_FALSE(Muted(level.dumps[0], "Music"));

    // Switched in a level: the effects go silent at once, and the sound switch silences and
    // brings back both (the music from its beginning, as the menu's sound button does).
    auto live = RunSimScript(fromMenu({"--cache", dir.str()}),
                             toLevel +
                                 "press Settings_Btn\npress Settings_Effects_Btn\ndump\npress Settings_Sound_Btn\ndump\n"
                                 "press Settings_Sound_Btn\ndump\n");
    ASSERT_EQ(live.code, 0) << live.err;
    EXPECT_TRUE(Muted(live.dumps[0], "Sfx_Move"));
    EXPECT_FALSE(Muted(live.dumps[0], "Music"));
    EXPECT_TRUE(Muted(live.dumps[1], "Music"));
    EXPECT_EQ(Pref(live.dumps[1], "snd"), 1);
    EXPECT_FALSE(Muted(live.dumps[2], "Music"));
    EXPECT_TRUE(Muted(live.dumps[2], "Sfx_Move")) << "effects stay off while their own switch is";
    // A dump lists the sound events since the one before, so a "Music:play" here comes from the
    // last press. It is searched for because other events may stand beside it.
    auto sounds = Sounds(live.dumps[2]);
    EXPECT_NE(std::find(sounds.begin(), sounds.end(), "Music:play"), sounds.end());
}

TEST(Settings, VibratesOnlyWhenSwitchedOn) {
    using outcome_test::Move;
    // Pipe 0 -> 3, 1 -> 0 (completes pipe 0), 3 -> 1 (completes pipe 1 and wins).
    const std::string play = "frame 2\n" + Move(0, 3) + Move(1, 0) + Move(3, 1) + "wait 2\ndump\n";
    // Collects the pulses in the order they were requested; the comparison below depends on that
    // order as well as on the values.
    auto pulses = [](const testjson::Value& d) {
        std::vector<int> out;
        for (auto& p : d["platform"]["haptics"].a) out.push_back(p.Int());
        return out;
    };
    // Same deal and same moves as the second run, with the haptics preference left at its default.
    // The winning play must then request no pulse.
    auto quiet = RunSimScript(outcome_test::LevelArgs(1, 4, outcome_test::NearWinDeal(4)), play);
    ASSERT_EQ(quiet.code, 0) << quiet.err;
    EXPECT_TRUE(pulses(quiet.dumps[0]).empty());

    auto args = outcome_test::LevelArgs(1, 4, outcome_test::NearWinDeal(4));
    args.insert(args.end(), {"--pref", "zentrel.haptics=1"});
    auto on = RunSimScript(args, play);
    ASSERT_EQ(on.code, 0) << on.err;
    // A move each, a completed pipe after the second and third, and the win.
    EXPECT_EQ(pulses(on.dumps[0]), (std::vector<int>{15, 15, 40, 15, 40, 120}));
}

TEST(Settings, TheCardKeepsTapsAndTheVeilBesideItCloses) {
    TempDir dir;
    // The tap that closes the panel comes last, because the first two checks need it open. "tap 0"
    // aims at a pipe behind the panel, while the tapxy commands give screen positions: one on the
    // card, one on the veil above it.
    auto r = RunSimScript(Level({"--cache", dir.str()}),
                          "frame 2\npress Settings_Btn\ntapxy 540 960\ndump\ntap 0\ndump\ntapxy 540 100\ndump\n");
    ASSERT_EQ(r.code, 0) << r.err;
    EXPECT_TRUE(Active(r.dumps[0], "Settings_Panel")) << "a tap on the card between rows";
    EXPECT_TRUE(Active(r.dumps[1], "Settings_Panel"));
    EXPECT_TRUE(r.dumps[1]["board"]["NewBall"].IsNull()) << "the board takes no tap under the panel";
    EXPECT_FALSE(Active(r.dumps[2], "Settings_Panel"));
}
