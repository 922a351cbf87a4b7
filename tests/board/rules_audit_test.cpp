// Board sounds over a whole level: the two spare sources of `Sfxs` ([3] and [4]) are only ever
// muted and unmuted, also while the lucky banner shows a pipe that came out complete.
#include <algorithm>

#include "level_fixture.h"

namespace board_test {
namespace {

TEST(BoardSounds, TheSpareSourcesOnlyFollowTheSoundSwitchThroughALuckyDealAndAWin) {
    // Style 0 fills pipes 0, 1, 2 and 5: pipes 2 and 5 come out complete; four moves win.
    LevelOptions o;
    o.draws = {0, 0, 0, 0, 0, 1, 1, 1, 1, 1, 0, 2, 2, 2, 2, 2, 3, 3, 3, 3, 3};
    o.prefs["snd"] = 0;
    Level level(o);
    Journal all;
    auto keep = [&] {
        auto j = level.Take();
        all.sounds.insert(all.sounds.end(), j.sounds.begin(), j.sounds.end());
        all.animations.insert(all.animations.end(), j.animations.begin(), j.animations.end());
    };
    level.Frame();
    level.Wait(2);  // the banner's whole state
    keep();
    const std::pair<int, int> moves[] = {{0, 3}, {1, 0}, {3, 1}};
    for (auto [from, to] : moves) {
        level.Tap(from);
        level.Wait(0.3);
        level.Tap(to);
        level.Wait(1.5);
        keep();
    }
    level.Wait(2);  // the win panel and its effects
    keep();

    auto& gm = level.board();
    ASSERT_EQ(gm.FinishedPipeList.size(), 4u);
    int lucky = 0, won = 0;
    for (auto& a : all.animations) {
        lucky += a.object == "LuckyOne" && a.state == "Lucky one";
        won += a.object == "BlueMenuPanel" && a.state == "Blue_menu";
    }
    EXPECT_EQ(lucky, 2);
    EXPECT_EQ(won, 1);
    const std::string spare[] = {gm.Sfxs[3]->Object().name, gm.Sfxs[4]->Object().name};
    auto plays = SoundPlays(all);
    EXPECT_EQ(std::count(plays.begin(), plays.end(), gm.Sfxs[2]->Object().name), 4);
    for (auto& s : all.sounds) {
        if (s.source != spare[0] && s.source != spare[1]) continue;
        EXPECT_TRUE(s.event == "mute" || s.event == "unmute") << s.source << " " << s.event;
    }
}

}  // namespace
}  // namespace board_test
