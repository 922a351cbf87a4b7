// Every window shape from 21:9 wide to 1:2.5 tall: every pipe whole on screen, nothing of the UI
// over a pipe, every button whole and the one a press at its centre reaches. In a wide window the
// undo button once sat over the middle pipes, and the result panel's buttons ran off the bottom.
#include <cmath>
#include <iterator>
#include <string>

#include "level_fixture.h"
#include "support/sim_harness.h"

namespace board_test {
namespace {

struct Shape {
    int w, h;
};
// 21:9, 16:9, a 1366 x 768 laptop, 4:3, square, 3:4, 9:16, 1:2, 9:20, 1:2.5.
const Shape kShapes[] = {{2520, 1080}, {1920, 1080}, {1366, 768},  {1440, 1080}, {1080, 1080},
                         {1080, 1440}, {1080, 1920}, {1080, 2160}, {1080, 2400}, {1080, 2700}};
const std::pair<const char*, int> kLevels[] = {{"EasyMode", 4}, {"NormalMode", 5}, {"HardMode", 7}};

std::string Named(const Shape& s) { return std::to_string(s.w) + "x" + std::to_string(s.h); }

// The style, then five balls of each colour in turn: no pipe starts complete.
std::string DealOf(int style, int colours) {
    std::string d = std::to_string(style);
    for (int k = 0; k < 5 * colours; ++k) d += "," + std::to_string(k % colours);
    return d;
}

struct Box {
    float left, top, right, bottom;
    bool Overlaps(const Box& o) const { return left < o.right && o.left < right && top < o.bottom && o.top < bottom; }
};

// Seen by the player: active, with no invisible panel above it.
bool Shown(const SceneObject& o) {
    if (!o.ActiveInHierarchy()) return false;
    for (const SceneObject* p = &o; p; p = p->Parent().get())
        if (auto g = p->Get<PanelGroup>(); g && g->alpha <= 0) return false;
    return true;
}

// Drawn as part of the UI: a visible picture or some text.
bool DrawsSomething(const SceneObject& o) {
    if (auto img = o.Get<Image>(); img && img->enabled && img->a > 0) return true;
    if (auto t = o.Get<TextLabel>(); t && !t->text.empty()) return true;
    return false;
}

Box UiBox(const SceneObject& o) {
    const ScreenRect r = o.Get<UiRect>()->OnScreen();
    return {r.left, r.top, r.left + r.width, r.top + r.height};
}

Box SpriteBox(World& w, const SceneObject& o) {
    auto sprite = o.Get<SpriteRenderer>();
    const Vec3 c = o.WorldPosition(), s = o.WorldScale();
    const float hw = sprite->width * s.x / 2, hh = sprite->height * s.y / 2;
    Box b{};
    w.WorldToScreen(c.x - hw, c.y + hh, b.left, b.top);
    w.WorldToScreen(c.x + hw, c.y - hh, b.right, b.bottom);
    return b;
}

// Every button of the scene that can be pressed now (read from the scene, so buttons added
// later are held to the same rule): whole on screen, and a press at its centre reaches it.
// With `screen`, only the buttons of that screen (the tutorial takes every press while it is up).
void ExpectEveryButtonWholeAndReachable(World& w, const std::string& state, const std::string& screen = {}) {
    int seen = 0;
    auto onScreen = [&](const SceneObject& o) {
        for (const SceneObject* p = &o; p; p = p->Parent().get())
            if (p->name == screen) return true;
        return screen.empty();
    };
    for (auto& o : w.Objects()) {
        auto b = o->Get<Button>();
        if (!b || !b->interactable || !Shown(*o) || !o->Get<UiRect>() || !onScreen(*o)) continue;
        ++seen;
        const Box box = UiBox(*o);
        const float W = static_cast<float>(w.ScreenWidth()), H = static_cast<float>(w.ScreenHeight());
        EXPECT_TRUE(box.left >= -0.5f && box.top >= -0.5f && box.right <= W + 0.5f && box.bottom <= H + 0.5f)
            << state << ": " << o->name << " runs off the screen: " << box.left << "," << box.top << " to " << box.right << ","
            << box.bottom;
        bool blocked = false;
        EXPECT_EQ(w.UiHit((box.left + box.right) / 2, (box.top + box.bottom) / 2, blocked), b)
            << state << ": a press at the centre of " << o->name << " does not reach it";
    }
    EXPECT_GT(seen, 0) << state << ": no button to press";
}

// Every pipe whole on screen, and nothing the UI draws over any part of one while the board is played.
void ExpectNoUiOverThePipes(World& w, GameManager& gm, const std::string& state) {
    const float W = static_cast<float>(w.ScreenWidth()), H = static_cast<float>(w.ScreenHeight());
    for (auto& pipe : gm.Pipe) {
        const Box b = SpriteBox(w, *pipe);
        EXPECT_TRUE(b.left >= 0 && b.top >= 0 && b.right <= W && b.bottom <= H)
            << state << ": " << pipe->name << " is not whole on screen: " << b.left << "," << b.top << " to " << b.right << "," << b.bottom;
    }
    for (auto& o : w.Objects()) {
        if (!o->Get<UiRect>() || !Shown(*o) || !DrawsSomething(*o)) continue;
        const Box ui = UiBox(*o);
        for (auto& pipe : gm.Pipe)
            EXPECT_FALSE(ui.Overlaps(SpriteBox(w, *pipe))) << state << ": " << o->name << " covers part of " << pipe->name;
    }
}

TEST(WindowShapes, EveryButtonWholeAndReachableAndNoneOverAPipe) {
    for (auto& shape : kShapes)
        for (auto& [scene, colours] : kLevels)
            for (int mode : {1, 3})  // timed mode adds the countdown panel
                for (int style = 0; style < 3; ++style) {
                    const std::string state = Named(shape) + " " + scene + " mode " + std::to_string(mode) + " style " +
                                              std::to_string(style);
                    LevelOptions o;
                    o.scene = scene;
                    o.prefs = {{"Mode", mode}, {"GameDif", colours}, {"tut", 1}};
                    std::vector<int> draws{style};
                    for (int k = 0; k < 5 * colours; ++k) draws.push_back(k % colours);
                    o.draws = draws;
                    o.width = shape.w;
                    o.height = shape.h;
                    Level level(o);
                    level.Frames(2);
                    ExpectNoUiOverThePipes(level.world(), level.board(), state);
                    ExpectEveryButtonWholeAndReachable(level.world(), state + " playing");

                    // The result panel in view: its buttons whole and reachable too.
                    level.board().ShowTheBlueMenuPanel_lose();
                    level.Wait(1);
                    ExpectEveryButtonWholeAndReachable(level.world(), state + " result panel");
                }
}

TEST(WindowShapes, TheTutorialAndTheMenusKeepEveryButtonWhole) {
    for (auto& shape : kShapes) {
        for (const char* scene : {"MainMenu", "ModeMenu"}) {
            LevelOptions o;
            o.scene = scene;
            o.width = shape.w;
            o.height = shape.h;
            Level level(o);
            level.Frames(2);
            ExpectEveryButtonWholeAndReachable(level.world(), Named(shape) + " " + scene);
        }
        LevelOptions o;
        o.prefs = {{"Mode", 1}, {"GameDif", 4}};  // the tutorial not yet dismissed
        o.width = shape.w;
        o.height = shape.h;
        Level level(o);
        level.Frames(2);
        ExpectEveryButtonWholeAndReachable(level.world(), Named(shape) + " tutorial", "Tutorials");
    }
}

// Through zentrel-sim, as a player taps: the centre of every pipe and the places of its top and
// bottom balls lift a ball (an empty pipe first takes one from another pipe).
// One style a shape and level, turning with the table, so the three styles each come a third of
// the time: a run of a few dumps a tap is dear under the sanitizers.
TEST(WindowShapes, EveryPipeLiftsWhereverItIsTapped) {
    for (size_t si = 0; si < std::size(kShapes); ++si)
        for (size_t li = 0; li < std::size(kLevels); ++li) {
            const Shape& shape = kShapes[si];
            const auto& [scene, colours] = kLevels[li];
            const int style = static_cast<int>((si + li) % 3);
            {
                const std::string state = Named(shape) + " " + scene + " style " + std::to_string(style);
                SCOPED_TRACE(state);
                const std::vector<std::string> args{"--scene",  scene,        "--pref",  "tut=1",
                                                    "--pref",   "Mode=1",     "--pref",  "GameDif=" + std::to_string(colours),
                                                    "--screen", Named(shape), "--draws", DealOf(style, colours)};
                auto first = RunSimScript(args, "frame 2\ndump\n");
                ASSERT_EQ(first.code, 0) << first.err;
                const auto& board = first.dumps[0]["board"];
                const auto& pipes = board["pipes"].a;
                // The camera's mapping, from two pipes side by side: pixels per unit and the centre.
                const auto& p0 = pipes[0];
                size_t other = 1;
                while (other < pipes.size() && std::fabs(pipes[other]["anchors"][1][0].n - p0["anchors"][1][0].n) < 1e-3) ++other;
                ASSERT_LT(other, pipes.size());
                const double ppu = (pipes[other]["screen"][0].n - p0["screen"][0].n) /
                                   (pipes[other]["anchors"][1][0].n - p0["anchors"][1][0].n);
                const double cx = p0["screen"][0].n - p0["anchors"][1][0].n * ppu;
                auto slot = [&](const testjson::Value& pipe, int s, double& x, double& y) {
                    x = cx + pipe["anchors"][static_cast<size_t>(s + 1)][0].n * ppu;
                    y = shape.h / 2.0 - pipe["anchors"][static_cast<size_t>(s + 1)][1].n * ppu;
                };
                int full = -1;
                for (size_t p = 0; p < pipes.size() && full < 0; ++p)
                    if (!board["BallArray"][p][0].IsNull()) full = static_cast<int>(p);
                ASSERT_GE(full, 0);

                std::string script = "frame 2\n";
                std::vector<std::pair<int, std::string>> checks;  // pipe, what was tapped
                for (size_t p = 0; p < pipes.size(); ++p) {
                    const bool empty = board["BallArray"][p][0].IsNull();
                    double points[3][2];
                    points[0][0] = pipes[p]["screen"][0].n, points[0][1] = pipes[p]["screen"][1].n;
                    slot(pipes[p], 4, points[1][0], points[1][1]);
                    slot(pipes[p], 0, points[2][0], points[2][1]);
                    const char* names[] = {"centre", "top slot", "bottom slot"};
                    for (int k = 0; k < 3; ++k) {
                        const std::string at = "tapxy " + std::to_string(points[k][0]) + " " + std::to_string(points[k][1]) + "\n";
                        if (empty && k == 0) {
                            // A ball from a filled pipe moves onto it: the tap reached the pipe.
                            script += "tap " + std::to_string(full) + "\nwait 0.5\n" + at + "wait 1\ndump\n";
                            checks.emplace_back(static_cast<int>(p), std::string("move onto ") + names[k]);
                        } else {
                            script += at + "wait 0.5\ndump\ntap " + std::to_string(p) + "\nwait 0.5\n";
                            checks.emplace_back(static_cast<int>(p), names[k]);
                        }
                    }
                }
                auto r = RunSimScript(args, script);
                ASSERT_EQ(r.code, 0) << r.err;
                ASSERT_EQ(r.dumps.size(), checks.size());
                for (size_t i = 0; i < checks.size(); ++i) {
                    const auto& [p, what] = checks[i];
                    const auto& b = r.dumps[i]["board"];
                    if (what.rfind("move onto", 0) == 0) {
                        EXPECT_FALSE(b["BallArray"][static_cast<size_t>(p)][0].IsNull())
                            << "pipe_" << p << ": " << what << " moved nothing";
                    } else {
                        EXPECT_FALSE(b["NewBall"].IsNull()) << "pipe_" << p << ": a tap on its " << what << " lifted nothing";
                        EXPECT_EQ(b["PipeIndex"].Int(), p) << "pipe_" << p << ": a tap on its " << what << " reached another pipe";
                    }
                }
            }
        }
}

}  // namespace
}  // namespace board_test
