// Every pipe arrangement whole on every portrait screen, from 3:4 to 9:21: the widest rows ran off
// both sides at 1:2 and touched the edges on the tallest phones; at 3:4 the backdrop left bands.
#include <cmath>
#include <string>

#include "level_fixture.h"

namespace board_test {
namespace {

// The style, then five balls of each colour in turn: no pipe starts complete.
std::vector<int> DealOf(int style, int colours) {
    std::vector<int> d{style};
    for (int k = 0; k < 5 * colours; ++k) d.push_back(k % colours);
    return d;
}

struct ScreenRect {
    float left, top, right, bottom;
};

// The drawn rectangle of an object's sprite, in screen pixels.
ScreenRect Drawn(World& w, const SceneObject& o) {
    auto sprite = o.Get<SpriteRenderer>();
    const Vec3 c = o.WorldPosition(), s = o.WorldScale();
    const float hw = sprite->width * s.x / 2, hh = sprite->height * s.y / 2;
    ScreenRect r{};
    w.WorldToScreen(c.x - hw, c.y + hh, r.left, r.top);
    w.WorldToScreen(c.x + hw, c.y - hh, r.right, r.bottom);
    return r;
}

TEST(ScreenFit, EveryPipeAndALiftedBallLieInsideEveryPortraitScreenWithAMargin) {
    struct Screen {
        int w, h;
    };
    // 3:4, 9:16, 1:2 (540x1080 and the browser's 360x720), 19.5:9, 412x915, 9:20, 9:21.
    const Screen screens[] = {{1080, 1440}, {1080, 1920}, {540, 1080}, {360, 720}, {1080, 2340}, {412, 915}, {1080, 2400}, {1080, 2520}};
    const std::pair<const char*, int> scenes[] = {{"EasyMode", 4}, {"NormalMode", 5}, {"HardMode", 7}};
    for (auto& screen : screens)
        for (auto& [scene, colours] : scenes)
            for (int style = 0; style < 3; ++style) {
                SCOPED_TRACE(std::to_string(screen.w) + "x" + std::to_string(screen.h) + " " + scene + " style " + std::to_string(style));
                LevelOptions o;
                o.scene = scene;
                o.prefs["GameDif"] = colours;
                o.draws = DealOf(style, colours);
                o.width = screen.w;
                o.height = screen.h;
                Level level(o);
                level.Frame();
                auto& gm = level.board();
                const float mx = 0.02f * static_cast<float>(screen.w), my = 0.02f * static_cast<float>(screen.h);
                auto inside = [&](const ScreenRect& r, const std::string& what) {
                    EXPECT_GE(r.left, mx) << what;
                    EXPECT_LE(r.right, static_cast<float>(screen.w) - mx) << what;
                    EXPECT_GE(r.top, my) << what;
                    EXPECT_LE(r.bottom, static_cast<float>(screen.h) - my) << what;
                };
                for (auto& pipe : gm.Pipe) inside(Drawn(level.world(), *pipe), pipe->name);
                // And the backdrop covers the whole screen: no bands at the sides at 3:4.
                const ScreenRect bg = Drawn(level.world(), *level.Object("Background"));
                EXPECT_TRUE(bg.left <= 0 && bg.top <= 0 && bg.right >= static_cast<float>(screen.w) &&
                            bg.bottom >= static_cast<float>(screen.h))
                    << "backdrop " << bg.left << "," << bg.top << " to " << bg.right << "," << bg.bottom;

                // A ball lifted over the outermost pipe is whole too, and the rise and the
                // lowering still end exactly on their heights at this scale.
                int p = 0;
                while (!gm.BallArray[p][0]) ++p;
                level.Tap(p);
                level.Wait(0.3);
                ASSERT_FALSE(gm.MoveMeUp) << "the rise never ended";
                inside(Drawn(level.world(), *gm.NewBall), gm.NewBall->name + " lifted");
                level.Tap(p);
                level.Wait(0.3);
                EXPECT_FALSE(gm.MovePreviousBallDown) << "the lowering never ended";
            }
}

TEST(ScreenFit, AnAbsurdlyNarrowWindowShrinksTheBoardButNeverToNothing) {
    LevelOptions o;
    o.scene = "HardMode";
    o.prefs["GameDif"] = 7;
    o.draws = DealOf(0, 7);
    o.width = 100;
    o.height = 2500;
    Level level(o);
    level.Frame();
    int styles = 0;
    for (auto& o : level.world().Objects()) {  // the hidden styles too
        if (o->name.rfind("Style_", 0) != 0) continue;
        ++styles;
        EXPECT_GT(o->localScale.x, 0.f) << o->name;
        EXPECT_GT(o->localScale.y, 0.f) << o->name;
    }
    EXPECT_EQ(styles, 3);
}

}  // namespace
}  // namespace board_test
