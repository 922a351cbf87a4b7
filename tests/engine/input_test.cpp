// The tap ray and UI presses: what a pointer going down at a screen point reaches.
#include <gtest/gtest.h>

#include "engine/components.h"
#include "engine/ui.h"
#include "engine/world.h"

using namespace zen;

namespace {
struct Counter : Component {
    int presses = 0;
    bool CallMethod(std::string_view m) override { return m == "Hit" ? (++presses, true) : false; }
};

struct Input : ::testing::Test {
    MemoryPreferenceStore prefs;
    SeededRandom random{1};
    World world{prefs, random, 1080, 1920};
    void SetUp() override {
        auto cam = world.CreateObject("Main Camera");
        cam->tag = "MainCamera";
        cam->localPosition = {0, 0, -10};
        cam->Add<Camera>();
    }
    Ref<BoxCollider> Box(const char* name, Vec3 pos, Vec3 size) {
        auto o = world.CreateObject(name);
        o->localPosition = pos;
        auto b = o->Add<BoxCollider>();
        b->size = size;
        return b;
    }
};
}  // namespace

TEST_F(Input, RayHitsTheNearestEnabledColliderScaledWithItsObject) {
    auto far = Box("far", {0, 0, 5}, {2, 2, 1});
    auto near = Box("near", {0, 0, 0}, {2, 2, 1});
    float px = 0, py = 0;
    ASSERT_TRUE(world.WorldToScreen(0.5f, 0.5f, px, py));
    EXPECT_EQ(world.RayCast(px, py), near);
    near->enabled = false;
    EXPECT_EQ(world.RayCast(px, py), far);
    far->Object().SetActive(false);
    EXPECT_FALSE(world.RayCast(px, py));
    // Outside the box until the object is scaled up.
    far->Object().SetActive(true);
    ASSERT_TRUE(world.WorldToScreen(1.5f, 0.f, px, py));
    EXPECT_FALSE(world.RayCast(px, py));
    far->Object().localScale = {2, 1, 1};
    EXPECT_EQ(world.RayCast(px, py), far);
}

TEST_F(Input, ScreenAndWorldMapBothWays) {
    float wx = 0, wy = 0;
    ASSERT_TRUE(world.ScreenToWorld(540, 960, wx, wy));
    EXPECT_NEAR(wx, 0, 1e-5);
    EXPECT_NEAR(wy, 0, 1e-5);
    ASSERT_TRUE(world.ScreenToWorld(0, 0, wx, wy));
    EXPECT_NEAR(wx, -8.9f * 1080 / 1920, 1e-4);  // ten units across a 9:16 screen
    EXPECT_NEAR(wy, 8.9f, 1e-4);
}

TEST_F(Input, ButtonsTakeThePointerAndBlockingPanelsSwallowIt) {
    auto counter = world.CreateObject("counter")->Add<Counter>();
    auto btnObj = world.CreateObject("Btn");
    auto rect = btnObj->Add<UiRect>();
    rect->cx = 540;
    rect->cy = 1800;
    rect->w = 200;
    rect->h = 100;
    btnObj->Add<Button>()->Bind(counter, "Hit");
    auto box = Box("pipe", {0, 0, 0}, {20, 20, 1});
    world.RunFrame(0.016f, FrameInput::PointerDownAt(540, 1800));
    EXPECT_EQ(counter->presses, 1);
    EXPECT_FALSE(world.Pointer().wentDown) << "the game does not see a tap the UI took";
    world.RunFrame(0.016f, FrameInput::PointerDownAt(540, 500));
    EXPECT_TRUE(world.Pointer().wentDown);

    auto overlay = world.CreateObject("Overlay");
    auto orect = overlay->Add<UiRect>();
    orect->w = 1080;
    orect->h = 1920;
    auto group = overlay->Add<PanelGroup>();
    world.RunFrame(0.016f, FrameInput::PointerDownAt(540, 500));
    EXPECT_FALSE(world.Pointer().wentDown);
    world.RunFrame(0.016f, FrameInput::PointerDownAt(540, 1800));
    EXPECT_EQ(counter->presses, 1) << "the overlay lies on top of the button";
    group->blocksInput = false;
    world.RunFrame(0.016f, FrameInput::PointerDownAt(540, 1800));
    EXPECT_EQ(counter->presses, 2);
    (void)box;
}

TEST_F(Input, UiRectsScaleByWidthAndAnchorToTheirEdge) {
    auto o = world.CreateObject("r");
    auto r = o->Add<UiRect>();
    r->cx = 540;
    r->cy = 1820;
    r->w = 200;
    r->h = 100;
    r->anchorY = 1;
    world.SetScreen(540, 1170);  // a tall phone at half width
    auto s = r->OnScreen();
    EXPECT_FLOAT_EQ(s.width, 100);
    EXPECT_FLOAT_EQ(s.left, 220);
    EXPECT_FLOAT_EQ(s.top + s.height / 2, 1170 - 50);  // still 100 reference px above the bottom
}

// The tap lookups walk an index kept as components come and go; ties must still go to the object
// created first, however late its collider was added, and a destroyed collider must drop out.
TEST_F(Input, TiesGoToTheEarlierObjectWhateverOrderCollidersWereAddedIn) {
    auto first = world.CreateObject("first");
    auto second = world.CreateObject("second");
    auto late = second->Add<BoxCollider>();
    late->size = {2, 2, 1};
    auto early = first->Add<BoxCollider>();  // added after the second object's, same place
    early->size = {2, 2, 1};
    float px = 0, py = 0;
    ASSERT_TRUE(world.WorldToScreen(0, 0, px, py));
    EXPECT_EQ(world.RayCast(px, py), early);
    world.Destroy(first);
    world.RunFrame(1.f / 60);
    EXPECT_EQ(world.RayCast(px, py), late);
}

namespace {
// Every press the game sees, frame by frame.
struct PressLog : Component {
    std::vector<std::pair<float, float>> at;
    void Update() override {
        if (GetWorld().Pointer().wentDown) at.emplace_back(GetWorld().Pointer().x, GetWorld().Pointer().y);
    }
};
}  // namespace

TEST_F(Input, ADragIsTheTwoTapsItStandsFor) {
    Box("a", {-2, 0, 0}, {1, 1, 1});
    Box("b", {2, 0, 0}, {1, 1, 1});
    auto log = world.CreateObject("log")->Add<PressLog>();
    float ax = 0, ay = 0, bx = 0, by = 0, ex = 0, ey = 0;
    ASSERT_TRUE(world.WorldToScreen(-2, 0, ax, ay));
    ASSERT_TRUE(world.WorldToScreen(2, 0, bx, by));
    ASSERT_TRUE(world.WorldToScreen(0, 3, ex, ey));  // on no collider
    float edgeX = 0, edgeY = 0, outX = 0, outY = 0;
    ASSERT_TRUE(world.WorldToScreen(-1.55f, 0, edgeX, edgeY));  // inside a, near its right edge
    ASSERT_TRUE(world.WorldToScreen(-1.45f, 0, outX, outY));    // just outside it: the hand barely moved
    using Taps = std::vector<std::pair<float, float>>;
    struct Case {
        const char* what;
        float downX, downY, upX, upY;
        Taps taps;
    };
    const Case cases[] = {
        {"onto another collider: a tap there", ax, ay, bx, by, {{ax, ay}, {bx, by}}},
        {"back on the same one: just the tap", ax, ay, ax + 3, ay, {{ax, ay}}},
        {"on none, away: the press point again", ax, ay, ex, ey, {{ax, ay}, {ax, ay}}},
        {"on none, barely moved: just the tap", edgeX, edgeY, outX, outY, {{edgeX, edgeY}}},
        {"from no collider: no drag", ex, ey, bx, by, {{ex, ey}}},
    };
    for (auto& c : cases) {
        SCOPED_TRACE(c.what);
        log->at.clear();
        world.RunFrame(1.f / 60, FrameInput::PointerDownAt(c.downX, c.downY));
        world.RunFrame(1.f / 60);
        FrameInput up;
        up.pointerUp = true;
        up.x = c.upX;
        up.y = c.upY;
        world.RunFrame(1.f / 60, up);
        world.RunFrame(1.f / 60, up);  // a second release without a press does nothing
        EXPECT_EQ(log->at, c.taps);
    }
}

TEST_F(Input, ADragReleasedOverTheUiOrPressedUnderAPanelTapsNoCollider) {
    Box("a", {-2, 0, 0}, {1, 1, 1});
    Box("b", {2, 0, 0}, {1, 1, 1});
    auto log = world.CreateObject("log")->Add<PressLog>();
    float ax = 0, ay = 0, bx = 0, by = 0;
    ASSERT_TRUE(world.WorldToScreen(-2, 0, ax, ay));
    ASSERT_TRUE(world.WorldToScreen(2, 0, bx, by));
    // A button over b: a release there is a drop beside the pipes, so the ball goes back.
    auto button = CreateUiObject(world, "over_b", {}, bx, by, 200, 200);
    button->Add<Button>();
    FrameInput up;
    up.pointerUp = true;
    up.x = bx;
    up.y = by;
    world.RunFrame(1.f / 60, FrameInput::PointerDownAt(ax, ay));
    world.RunFrame(1.f / 60, up);
    EXPECT_EQ(log->at, (std::vector<std::pair<float, float>>{{ax, ay}, {ax, ay}}));

    // A panel over everything takes the press, so its release drags nothing.
    log->at.clear();
    button->SetActive(false);
    CreateUiObject(world, "veil", {}, 540, 960, 1080, 1920)->Add<PanelGroup>();
    world.RunFrame(1.f / 60, FrameInput::PointerDownAt(ax, ay));
    world.RunFrame(1.f / 60, up);
    EXPECT_TRUE(log->at.empty());
}
