// Scenes, lookups and handles across loads.
#include <gtest/gtest.h>

#include "engine/components.h"
#include "engine/current_instance.h"
#include "engine/world.h"

using namespace zen;

namespace {

// Builds a fresh World with two registered scenes for each test and checks what loads, lookups,
// destruction, reparenting and current-instance slots leave behind. Tests hold handles taken
// before a change and read them again after it, moving time forward with RunFrame where timing
// matters. The counter below is shared by both timed paths of the test component and is cleared in
// SetUp, so zero at the end of a test means neither path ran.
int gCalls = 0;
class Late : public Component {
public:
    // Queues two independent waits of half a second, one by method name through CallMethod and one
    // as a coroutine, so a load has to cancel both kinds.
    void Start() override {
        Invoke("Ping", 0.5f);
        StartRoutine(Run());
    }
    bool CallMethod(std::string_view m) override { return m == "Ping" ? (++gCalls, true) : false; }
    Routine Run() {
        co_await WaitSeconds(0.5f);
        ++gCalls;
    }
};

struct Scenes : ::testing::Test {
    // Members are initialised in declaration order, and world's initialiser uses prefs and random,
    // so both must stay above it.
    MemoryPreferenceStore prefs;
    SeededRandom random{1};
    World world{prefs, random};
    // Only registers the scenes; a test that needs their objects loads one itself. Registration
    // order matters, since it gives A index 0 and B index 1.
    void SetUp() override {
        gCalls = 0;
        world.RegisterScene("A", [](World& w) {
            auto keep = w.CreateObject("keeper");
            keep->KeepAcrossLoads();
            // Not marked as kept itself: it outlives a load only through its parent.
            w.CreateObject("child", keep);
            w.CreateObject("plain")->tag = "thing";
            w.CreateObject("late")->Add<Late>();
        });
        world.RegisterScene("B", [](World& w) { w.CreateObject("b_obj")->tag = "thing"; });
    }
};

}  // namespace

TEST_F(Scenes, BuildIndexFollowsRegistration) {
    EXPECT_EQ(world.BuildIndexOf("A"), 0);
    EXPECT_EQ(world.BuildIndexOf("B"), 1);
    EXPECT_EQ(world.BuildIndexOf("C"), -1);
}

TEST_F(Scenes, LoadDiscardsTheOldSceneButKeepsKeptObjects) {
    world.LoadSceneNow("A");
    auto plain = world.Find("plain");
    auto late = world.Find("late")->Get<Late>();
    auto keeper = world.Find("keeper");
    ASSERT_TRUE(plain);
    world.RunFrame(0.1f);  // Late starts its routine and delayed call
    world.LoadScene("B");
    EXPECT_TRUE(plain) << "a load waits for the end of the frame";
    world.RunFrame(0.1f);
    EXPECT_FALSE(plain);
    EXPECT_FALSE(late);
    EXPECT_TRUE(keeper);
    EXPECT_TRUE(world.Find("child"));
    EXPECT_EQ(world.ActiveSceneName(), "B");
    EXPECT_EQ(world.ActiveSceneBuildIndex(), 1);
    // Twenty steps of 0.1 add two seconds, well past the half second at which both waits would
    // have fired.
    for (int i = 0; i < 20; ++i) world.RunFrame(0.1f);
    EXPECT_EQ(gCalls, 0) << "routines and delayed calls of a discarded component never run";
}

TEST_F(Scenes, LookupsFindActiveObjectsInCreationOrder) {
    world.LoadSceneNow("A");
    auto second = world.CreateObject("plain");
    second->tag = "thing";
    EXPECT_EQ(world.Find("plain")->Serial() < second->Serial(), true);
    world.Find("plain")->SetActive(false);
    EXPECT_EQ(world.Find("plain"), second);
    auto things = world.FindAllWithTag("thing");
    // An assertion that stops the test, because the next line indexes the result. The first
    // "plain" has the same tag but is inactive, which leaves one match.
    ASSERT_EQ(things.size(), 1u);
    EXPECT_EQ(things[0], second);
    // A child of an inactive parent is not found either.
    world.Find("keeper")->SetActive(false);
    EXPECT_FALSE(world.Find("child"));
}

TEST_F(Scenes, DestroyedObjectReadsAsNullAndLeavesItsParent) {
    world.LoadSceneNow("A");
    auto keeper = world.Find("keeper");
    auto child = world.Find("child");
    // No frame runs before the checks, so the handle and the child count must change within this
    // call.
    world.Destroy(child);
    EXPECT_FALSE(child);
    EXPECT_EQ(keeper->ChildCount(), 0);
}

TEST_F(Scenes, WorldPositionFollowsParentScale) {
    auto parent = world.CreateObject("p");
    parent->localPosition = {1, 2, 0};
    parent->localScale = {2, 2, 1};
    auto child = world.CreateObject("c", parent);
    child->SetWorldPosition({3, 4, 0});
    // Parent offset removed, then divided by its scale: (3 - 1) / 2 = 1 and (4 - 2) / 2 = 1.
    EXPECT_EQ(child->localPosition, (Vec3{1, 1, 0}));
    // An empty parent detaches the child, which must keep its place in the world.
    child->SetParent({});
    EXPECT_EQ(child->WorldPosition(), (Vec3{3, 4, 0}));
}

// A current instance read every frame: what is set now is what the next read finds, in each
// world on its own, and a component of another class in the slot reads as none.
TEST_F(Scenes, CurrentInstanceReadsWhatTheSlotHoldsNow) {
    struct Board final : Component {};
    static constexpr CurrentInstance<Board> current{"TestBoard"};
    // Same slot name as above with another class, so both constants look at one entry.
    static constexpr CurrentInstance<Late> other{"TestBoard"};
    EXPECT_EQ(current.Get(world), nullptr);  // read before anything is set
    auto first = world.CreateObject("first")->Add<Board>();
    current.Set(world, first);
    EXPECT_EQ(current.Get(world), first.get());
    EXPECT_EQ(other.Get(world), nullptr);
    auto second = world.CreateObject("second")->Add<Board>();
    current.Set(world, second);
    EXPECT_EQ(current.Get(world), second.get());

    // Shares the preferences and random source with the first world, so only the world itself can
    // keep the slots apart.
    World elsewhere{prefs, random};
    EXPECT_EQ(current.Get(elsewhere), nullptr);
    auto there = elsewhere.CreateObject("there")->Add<Board>();
    current.Set(elsewhere, there);
    EXPECT_EQ(current.Get(elsewhere), there.get());
    EXPECT_EQ(current.Get(world), second.get());

    world.Destroy(second->ObjectRef());
    EXPECT_EQ(current.Get(world), nullptr);
    auto late = world.CreateObject("late")->Add<Late>();
    other.Set(world, late);
    EXPECT_EQ(current.Get(world), nullptr);
    EXPECT_EQ(other.Get(world), late.get());
}
