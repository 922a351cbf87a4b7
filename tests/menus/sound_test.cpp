// The sound switch, its icons, and the music kept across scenes.
#include <gtest/gtest.h>

#include "menus/menu_test_support.h"

using namespace menutest;
using Events = std::vector<std::string>;

// With nothing stored, the switch counts as on. The event order matters too: the music starts
// first, then the switch is applied to the click and the music.
TEST(MenuSound, FirstRunShowsSoundOnWithTheMusicPlaying) {
    TempDir cache;
    auto r = RunSimScript(With(cache), "frame 1\ndump\n");
    ASSERT_EQ(r.code, 0) << r.err;
    auto& d = r.dumps[0];
    EXPECT_TRUE(ImageOn(d, "SoundOn_Img"));
    EXPECT_FALSE(ImageOn(d, "SoundOff_Img"));
    EXPECT_EQ(Sounds(d), (Events{"Music:play", "Click:unmute", "Music:unmute"}));
    auto& music = Obj(d, "Music");
    EXPECT_EQ(music["tag"].s, "music");
    EXPECT_TRUE(music["kept"].b);
    EXPECT_TRUE(music["sound"]["playing"].b);
    EXPECT_FALSE(d["prefs"].Has("snd")) << "nothing is written at start-up";
}

// A dump follows each press, so each event list belongs to one press alone.
TEST(MenuSound, SwitchingOffStopsTheMusicAndOnRestartsItWithAClick) {
    TempDir cache;
    auto r = RunSimScript(With(cache), "frame 1\ndump\npress Sound_Btn\ndump\npress Sound_Btn\ndump\n");
    ASSERT_EQ(r.code, 0) << r.err;
    auto& off = r.dumps[1];
    EXPECT_EQ(Pref(off, "snd"), 1);
    EXPECT_FALSE(ImageOn(off, "SoundOn_Img"));
    EXPECT_TRUE(ImageOn(off, "SoundOff_Img"));
    // Switching off plays no click, since the click source is muted first. The music is muted and
    // also stopped, which is why it later starts over.
    EXPECT_EQ(Sounds(off), (Events{"Click:mute", "Music:mute", "Music:stop"}));
    EXPECT_FALSE(Obj(off, "Music")["sound"]["playing"].b);

    auto& on = r.dumps[2];
    EXPECT_EQ(Pref(on, "snd"), 0) << "two presses leave the switch as it was";
    EXPECT_TRUE(ImageOn(on, "SoundOn_Img"));
    EXPECT_FALSE(ImageOn(on, "SoundOff_Img"));
    // Both sources are unmuted before anything plays; in the opposite order the click would start
    // while still muted.
    EXPECT_EQ(Sounds(on), (Events{"Click:unmute", "Music:unmute", "Click:play", "Music:play"}));
}

// The button does not just subtract or negate: from 5 it goes to 0, the one value that means sound
// on.
TEST(MenuSound, AnyNonZeroSwitchCountsAsMutedAndTheButtonWritesZero) {
    TempDir cache;
    auto r = RunSimScript(With(cache, {"--pref", "snd=5"}), "frame 1\ndump\npress Sound_Btn\ndump\n");
    ASSERT_EQ(r.code, 0) << r.err;
    EXPECT_TRUE(ImageOn(r.dumps[0], "SoundOff_Img"));
    EXPECT_EQ(Pref(r.dumps[1], "snd"), 0);
    EXPECT_TRUE(ImageOn(r.dumps[1], "SoundOn_Img"));
}

// Starting with the switch off differs from pressing it: here the music keeps playing silently,
// while the button stops it.
TEST(MenuSound, MainMenuWithSoundOffMutesWithoutStopping) {
    TempDir cache;
    auto r = RunSimScript(With(cache, {"--pref", "snd=1"}), "frame 1\ndump\n");
    ASSERT_EQ(r.code, 0) << r.err;
    auto& d = r.dumps[0];
    EXPECT_FALSE(ImageOn(d, "SoundOn_Img"));
    EXPECT_TRUE(ImageOn(d, "SoundOff_Img"));
    EXPECT_EQ(Sounds(d), (Events{"Music:play", "Click:mute", "Music:mute"}));
    EXPECT_TRUE(Obj(d, "Music")["sound"]["playing"].b);
    EXPECT_TRUE(Obj(d, "Music")["sound"]["muted"].b);
}

// Each value gets its own run. For 5 the expected state is 5 != 0, so the click is muted just as
// it is for 1, while the music must stay unmuted in all three.
TEST(MenuSound, ModeMenuClickFollowsTheSwitch) {
    for (int snd : {0, 1, 5}) {  // any value but 0 mutes, as on the main menu
        TempDir cache;
        auto r = RunSimScript(With(cache, {"--scene", "ModeMenu", "--pref", "snd=" + std::to_string(snd)}), "frame 1\ndump\n");
        ASSERT_EQ(r.code, 0) << r.err;
        EXPECT_EQ(Obj(r.dumps[0], "Click")["sound"]["muted"].b, snd != 0) << "snd " << snd;
        EXPECT_FALSE(Obj(r.dumps[0], "Music")["sound"]["muted"].b) << "the mode menu leaves the music alone";
    }
}

// The count of one "Music" object after each scene change shows that the extra copies are gone,
// and the event check shows that the kept one was neither stopped nor restarted.
TEST(MenuSound, TheMusicRunsOnAcrossScenesAsOneObject) {
    TempDir cache;
    // Main menu -> mode menu -> main menu -> level: each menu brings a copy that meets the kept one.
    auto r = RunSimScript(With(cache, {"--pref", "tut=1"}),
                          "frame 1\ndump\npress Play_Btn\nwait 1.1\ndump\npress Back_Btn\nwait 1.1\ndump\n"
                          "press Play_Btn\nwait 1.1\npress Normal_Btn\nwait 1.1\ndump\n");
    ASSERT_EQ(r.code, 0) << r.err;
    ASSERT_EQ(r.dumps.size(), 4u);
    const char* scenes[] = {"MainMenu", "ModeMenu", "MainMenu", "NormalMode"};
    for (size_t i = 0; i < r.dumps.size(); ++i) {
        auto& d = r.dumps[i];
        SCOPED_TRACE(scenes[i]);
        EXPECT_EQ(d["scene"].s, scenes[i]);
        EXPECT_EQ(CountNamed(d, "Music"), 1);
        EXPECT_TRUE(Obj(d, "Music")["sound"]["playing"].b);
        // The first dump includes the start of the game, where "Music:play" is expected. Later
        // dumps cover just the time since the previous one, so there neither event may appear.
        if (i == 0) continue;
        for (auto& s : Sounds(d)) EXPECT_TRUE(s != "Music:play" && s != "Music:stop") << "the music runs on: " << s;
    }
}
