// The order of one frame's phases, and the timing of waits, on the simulated clock.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "app/app.h"
#include "engine/components.h"
#include "engine/world.h"
#include "platform/headless/headless_services.h"

using namespace zen;

namespace {

// Records the order of events in a frame, then checks how the app feeds presses and clock time
// into the world. Probe and the render hook append words to one shared trace, which the fixture
// installs before each of its tests and removes afterwards. Waiter notes the frame in which its
// wait ended. The app tests replace the front end with ClickFrontEnd and read the result from the
// world's pointer and time step. Time comes from the arguments, not from a real clock, so the
// expected frame numbers are exact.
std::vector<std::string>* gTrace = nullptr;
// Needs gTrace to be set, so a Probe can be updated only in a test built on Fixture.
void Trace(std::string s) { gTrace->push_back(std::move(s)); }

class Probe : public Component {
public:
    bool kick = false;
    void Update() override {
        Trace("update");
        if (!kick) return;
        // Cleared first, so one kick starts one batch and the following frame shows only what was
        // left waiting.
        kick = false;
        StartRoutine(Steps("frame", NextFrame()));
        StartRoutine(Seconds());
        StartRoutine(Steps("eof", EndOfFrame()));
        // Invoke finds its target by name through CallMethod. With a delay of 0 it still does not
        // run on the spot: the trace has it after the update, in the same frame.
        Invoke("Delayed", 0);
        // A routine runs up to its first co_await inside StartRoutine, which is why its first step
        // is traced before the update's end.
        StartRoutine(Inline());
        Trace("update end");
    }
    bool CallMethod(std::string_view m) override {
        if (m == "Delayed") {
            Trace("delayed");
            return true;
        }
        return false;
    }
    // The name is taken by value because a coroutine keeps its own copy of such a parameter. A
    // reference to the caller's temporary would dangle once the routine is suspended.
    Routine Steps(std::string name, detail::WaitAwaiter w) {
        co_await w;
        Trace(name);
    }
    Routine Seconds() {
        // Even a wait of zero seconds suspends: the word appears in the second frame's trace, not
        // in the first.
        co_await WaitSeconds(0.f);
        Trace("seconds");
    }
    Routine Inline() {
        Trace("routine first step");
        co_await NextFrame();
    }
};

struct Fixture : ::testing::Test {
    // The store and the random source stand before the world because members are built in this
    // order and the world's constructor takes both.
    MemoryPreferenceStore prefs;
    SeededRandom random{1};
    World world{prefs, random};
    std::vector<std::string> trace;
    void SetUp() override { gTrace = &trace; }
    void TearDown() override { gTrace = nullptr; }
};

}  // namespace

TEST_F(Fixture, PhasesRunInTheDocumentedOrder) {
    auto obj = world.CreateObject("probe");
    auto probe = obj->Add<Probe>();
    world.SetRenderHook([&](World&) { Trace("render"); });
    // This frame lets the probe start. Its trace is thrown away so that the next one holds a
    // single frame.
    world.RunFrame(1 / 60.f);  // start
    trace.clear();
    probe->kick = true;
    world.RunFrame(1 / 60.f);
    std::vector<std::string> frameOne{"update", "routine first step", "update end", "delayed", "render", "eof"};
    EXPECT_EQ(trace, frameOne);
    trace.clear();
    world.RunFrame(1 / 60.f);
    // Next frame: handler, then routines by wait start (the frame wait began first), delayed, render.
    std::vector<std::string> frameTwo{"update", "frame", "seconds", "render"};
    EXPECT_EQ(trace, frameTwo);
}

namespace {
class Waiter : public Component {
public:
    float seconds = 0.3f;
    // Zero means not resumed yet. Frames are numbered from 1, so no real resumption can store it.
    uint64_t resumedAt = 0;
    RoutineHandle handle;
    void Start() override { handle = StartRoutine(Run()); }
    Routine Run() {
        co_await WaitSeconds(seconds);
        resumedAt = GetWorld().FrameCount();
    }
};
}  // namespace

TEST_F(Fixture, SecondsWaitResumesInTheFrameWhoseSummedTimeReachesIt) {
    struct Case {
        float dt;
        float wait;
        uint64_t frame;
    };
    // Started in frame 1 (time dt); resumes when time - start >= wait.
    for (Case c : {Case{1 / 60.f, 0.3f, 19}, Case{1 / 30.f, 0.3f, 10}, Case{0.25f, 0.3f, 3}, Case{1 / 60.f, 1.5f, 91}}) {
        // Each case gets a fresh world, so its time and frame count start at zero and owe nothing
        // to the case before.
        MemoryPreferenceStore p;
        SeededRandom r{1};
        World w{p, r};
        auto waiter = w.CreateObject("w")->Add<Waiter>();
        waiter->seconds = c.wait;
        // The limit of 200 frames ends the loop if the wait never finishes; the longest case
        // expects 91.
        for (int i = 0; i < 200 && waiter->resumedAt == 0; ++i) w.RunFrame(c.dt);
        // With steps of 0.25 the wait starts at 0.25. In frame 2 only 0.25 has passed, in frame 3
        // it is 0.5, which covers 0.3. With sixtieths, 0.3 takes 18 frames after the first, hence
        // 19.
        EXPECT_EQ(waiter->resumedAt, c.frame) << "dt " << c.dt << " wait " << c.wait;
    }
}

TEST_F(Fixture, StoppedRoutineNeverResumes) {
    auto waiter = world.CreateObject("w")->Add<Waiter>();
    world.RunFrame(1 / 60.f);
    EXPECT_TRUE(world.IsRoutineRunning(waiter->handle));
    waiter->StopRoutine(waiter->handle);
    EXPECT_FALSE(world.IsRoutineRunning(waiter->handle));
    // Sixty frames make one second, well past the 0.3 the routine would have waited.
    for (int i = 0; i < 60; ++i) world.RunFrame(1 / 60.f);
    EXPECT_EQ(waiter->resumedAt, 0u);
}

TEST_F(Fixture, StartRunsOnceBeforeTheFirstUpdateAndNotWhileInactive) {
    struct Counter : Component {
        int starts = 0, updates = 0;
        void Start() override {
            EXPECT_EQ(updates, 0);
            ++starts;
        }
        void Update() override { ++updates; }
    };
    auto obj = world.CreateObject("c");
    obj->SetActive(false);
    auto c = obj->Add<Counter>();
    world.RunFrame(0.1f);
    EXPECT_EQ(c->starts, 0);
    obj->SetActive(true);
    world.RunFrame(0.1f);
    world.RunFrame(0.1f);
    EXPECT_EQ(c->starts, 1);
    // Both active frames count, so Start and the first Update happen in the same frame.
    EXPECT_EQ(c->updates, 2);
}

// Whatever turns a waiting component's object on in its hierarchy lets it start at the next start
// pass, and the hierarchy reads the change at once; the pass skips frames in which nothing
// changed, so each way in must be seen.
TEST_F(Fixture, AComponentStartsAfterWhateverTurnsItsHierarchyOn) {
    struct Counter : Component {
        int starts = 0;
        std::function<void()> onStart;
        void Start() override {
            ++starts;
            if (onStart) onStart();
        }
    };
    struct Case {
        const char* name;
        std::function<void(World&, Ref<SceneObject> parent, Ref<SceneObject> obj)> turnOn;
    };
    const Case cases[] = {
        {"the object itself", [](World&, auto, auto obj) { obj->SetActive(true); }},
        {"its parent", [](World&, auto parent, auto) { parent->SetActive(true); }},
        {"a new active parent", [](World& w, auto, auto obj) { obj->SetParent(w.CreateObject("other")); }},
        {"no parent", [](World&, auto, auto obj) { obj->SetParent({}); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto parent = world.CreateObject("parent");
        auto obj = world.CreateObject("child", parent);
        bool self = std::string(c.name) == "the object itself";
        (self ? obj : parent)->SetActive(false);
        auto counter = obj->Add<Counter>();
        for (int i = 0; i < 3; ++i) world.RunFrame(0.1f);
        EXPECT_EQ(counter->starts, 0);
        EXPECT_FALSE(obj->ActiveInHierarchy());
        c.turnOn(world, parent, obj);
        EXPECT_TRUE(obj->ActiveInHierarchy());
        world.RunFrame(0.1f);
        EXPECT_EQ(counter->starts, 1);
        (self ? obj : parent)->SetActive(false);
        EXPECT_EQ(obj->ActiveInHierarchy(), !(self || std::string(c.name) == "its parent"));
        world.Destroy(parent);
        world.RunFrame(0.1f);
    }

    // A Start that turns another object on: one made later starts in the same pass, one made
    // earlier at the next.
    auto earlier = world.CreateObject("earlier");
    earlier->SetActive(false);
    auto first = earlier->Add<Counter>();
    auto starter = world.CreateObject("starter")->Add<Counter>();
    auto later = world.CreateObject("later");
    later->SetActive(false);
    auto last = later->Add<Counter>();
    starter->onStart = [&] {
        earlier->SetActive(true);
        later->SetActive(true);
    };
    world.RunFrame(0.1f);
    EXPECT_EQ(starter->starts, 1);
    EXPECT_EQ(last->starts, 1);
    EXPECT_EQ(first->starts, 0);
    world.RunFrame(0.1f);
    EXPECT_EQ(first->starts, 1);

    // Turned on by an Update, after the frame's start pass: the next frame starts it.
    struct Switcher : Component {
        Ref<SceneObject> target;
        void Update() override { target->SetActive(true); }
    };
    auto sleeper = world.CreateObject("sleeper");
    sleeper->SetActive(false);
    auto woken = sleeper->Add<Counter>();
    world.RunFrame(0.1f);
    world.CreateObject("switch")->Add<Switcher>()->target = sleeper;
    world.RunFrame(0.1f);  // the switcher starts and turns the sleeper on in its first update
    EXPECT_EQ(woken->starts, 0);
    world.RunFrame(0.1f);
    EXPECT_EQ(woken->starts, 1);

    // One that starts late still updates in creation order, before those made after it.
    struct Named : Component {
        std::string name;
        void Update() override { Trace(name); }
    };
    auto lateObject = world.CreateObject("late");
    lateObject->SetActive(false);
    auto late = lateObject->Add<Named>();
    late->name = "late";
    auto early = world.CreateObject("early")->Add<Named>();
    early->name = "early";
    world.RunFrame(0.1f);
    lateObject->SetActive(true);
    world.RunFrame(0.1f);
    trace.clear();
    world.RunFrame(0.1f);
    EXPECT_EQ(trace, (std::vector<std::string>{"late", "early"}));
}

// An update that turns objects on or off, or destroys one, counts for the rest of its own pass:
// later components see it at once, earlier ones at the next frame, and it lasts through the
// frames where nothing changes.
TEST_F(Fixture, AnUpdateThatChangesTheHierarchyCountsForTheRestOfItsPass) {
    struct Named : Component {
        std::string name;
        void Update() override { Trace(name); }
    };
    struct Switch : Component {
        std::function<void(int)> at;
        int frame = 0;
        void Update() override { at(++frame); }
    };
    auto a = world.CreateObject("a");
    a->Add<Named>()->name = "a";
    auto sw = world.CreateObject("switch")->Add<Switch>();
    auto b = world.CreateObject("b");
    b->Add<Named>()->name = "b";
    auto c = world.CreateObject("c");
    c->Add<Named>()->name = "c";
    sw->at = [&](int f) {
        if (f == 2) b->SetActive(false);
        if (f == 4) b->SetActive(true), a->SetActive(false);
        if (f == 5) world.Destroy(c);
    };
    std::vector<std::string> frames;
    for (int f = 0; f < 6; ++f) {
        trace.clear();
        world.RunFrame(0.1f);
        std::string names;
        for (auto& t : trace) names += (names.empty() ? "" : " ") + t;
        frames.push_back(names);
    }
    EXPECT_EQ(frames, (std::vector<std::string>{"a b c", "a c", "a c", "a b c", "b", "b"}));
}

// The app's frame around the world's: what a front end's events and screens do to a press.
namespace {

// A window in miniature: a click arrives while its events are polled, as GLFW delivers it.
struct ClickFrontEnd : HeadlessFrontEnd {
    bool clickArrives = false, overlayTakes = false, holdsInput = false;
    bool pending = false;
    int polls = 0;
    // A click is delivered by one poll only, and then stays pending until TakePress collects it.
    void PollEvents() override {
        ++polls;
        if (clickArrives) pending = true, clickArrives = false;
    }
    bool TakePress(float& x, float& y) override {
        if (!pending) return false;
        pending = false;
        x = 100, y = 200;
        return true;
    }
    bool OverlayPointerDown(float, float, int, int) override { return overlayTakes; }
    bool HoldsInput() const override { return holdsInput; }
};

// Preferences live in memory, so a test neither reads nor changes saved ones. The game's resources
// are still the real ones.
AppOptions NoFiles() {
    AppOptions o;
    o.resourceRoot = ZENTREL_RESOURCES;
    o.makePrefs = [](MemoryPreferenceStore::Logger) { return std::make_unique<MemoryPreferenceStore>(); };
    return o;
}

}  // namespace

TEST(AppFrame, AClickPolledInAFrameReachesTheWorldInThatFrame) {
    ClickFrontEnd front;
    App app(NoFiles(), front);
    app.LiveFrame(0);
    EXPECT_FALSE(app.GetWorld().Pointer().wentDown);

    front.clickArrives = true;
    app.LiveFrame(1.0 / 60);
    EXPECT_EQ(front.polls, 2);
    // This fails if the world steps before the events are polled.
    EXPECT_TRUE(app.GetWorld().Pointer().wentDown) << "the click waited for the next frame";
    EXPECT_EQ(app.GetWorld().Pointer().x, 100);
    EXPECT_EQ(app.GetWorld().Pointer().y, 200);

    app.LiveFrame(2.0 / 60);
    EXPECT_FALSE(app.GetWorld().Pointer().wentDown) << "one click, one frame";
}

TEST(AppFrame, APressThatTheFrontEndsScreensTakeNeverReachesTheWorld) {
    struct Case {
        bool overlayTakes, holdsInput, reaches;
    } cases[] = {{false, false, true}, {true, false, false}, {false, true, false}};
    for (const Case& c : cases) {
        ClickFrontEnd front;
        front.overlayTakes = c.overlayTakes;
        front.holdsInput = c.holdsInput;
        App app(NoFiles(), front);
        // Frame is handed the press directly, while the live frame below has to fetch it from the
        // front end. Both ways must respect the overlay and the hold.
        app.Frame(FrameInput::PointerDownAt(10, 20), 1.f / 60);
        EXPECT_EQ(app.GetWorld().Pointer().wentDown, c.reaches) << "overlay " << c.overlayTakes << ", holds " << c.holdsInput;
        front.clickArrives = true;
        app.LiveFrame(0);
        EXPECT_EQ(app.GetWorld().Pointer().wentDown, c.reaches) << "live, overlay " << c.overlayTakes << ", holds " << c.holdsInput;
    }
}

TEST(AppFrame, ALiveFrameStepsByTheClockCappedSoAStallIsNeverOneHugeStep) {
    ClickFrontEnd front;
    App app(NoFiles(), front);
    // One app serves all readings, since each step depends on the reading before. From 100.025 to
    // 105 is 4.975 seconds, cut to a third. Going back to 104 gives 0 but moves the base there, so
    // 104.2 gives 0.2.
    struct Reading {
        double clock;
        float dt;
    } readings[] = {
        {100.0, 1.f / 60},  // the first frame has no earlier reading
        {100.025, 0.025f},  // then the time since the last one
        {105.0, 1.f / 3},   // a stalled window or tab
        {104.0, 0.f},       // a clock that went back never runs time backwards,
        {104.2, 0.2f},      // and counts on from where it went
    };
    for (const Reading& r : readings) {
        app.LiveFrame(r.clock);
        EXPECT_NEAR(app.GetWorld().DeltaTime(), r.dt, 1e-4) << "clock " << r.clock;
    }
}
