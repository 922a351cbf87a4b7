// The live frame while the game cannot be seen (a minimised window, a hidden page, the page's
// turn picture): no frame runs, so the countdown, the fuses, the motion and the delayed calls
// stand still, and the first frame back is an ordinary one, not the time that was away.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <utility>

#include "app/app.h"
#include "engine/preference_store.h"
#include "engine/scene_object.h"
#include "engine/ui.h"
#include "engine/world.h"
#include "platform/headless/headless_services.h"
#include "platform/render/font_atlas.h"
#include "platform/session/screen_front_end.h"

namespace {

// A backend that says what the test tells it.
struct FakeBackend : zen::SessionBackend {
    bool playable = true;
    int waits = 0;  // live frames spent waiting instead
    bool DrawableSize(int& w, int& h) override {
        w = 1080, h = 1920;
        return true;
    }
    bool TakePress(float&, float&) override { return false; }
    bool Playable() override { return playable; }
    void WaitWhileUnplayable() override { ++waits; }
    void FinishFrame(zen::World&) override {}
    void DumpPlatform(zen::JsonWriter&, const zen::LocalAdService&, int, int) override {}
};

TEST(SessionClock, NothingRunsWhileTheGameCannotBeSeenAndItGoesOnWithoutAJump) {
    FakeBackend backend;
    zen::RecordingShareSheet share;
    zen::RecordingLinkOpener links;
    zen::FontAtlas font;
    zen::ScreenFrontEnd screen(backend, share, links, font);
    zen::AppOptions options;
    options.resourceRoot = ZENTREL_RESOURCES;
    options.cacheFolder = (std::filesystem::temp_directory_path() / "zentrel-session-clock").string();
    options.seed = 5;
    options.makePrefs = [](zen::MemoryPreferenceStore::Logger) { return std::make_unique<zen::MemoryPreferenceStore>(); };
    options.prefs = {{"Mode", 3}, {"GameDif", 4}, {"tut", 1}};
    options.scene = "EasyMode";
    zen::App session(std::move(options), screen);
    std::string error;
    ASSERT_TRUE(session.Start(error)) << error;
    zen::World& world = session.GetWorld();

    double clock = 100;  // the target's clock, in seconds
    auto liveFrames = [&](int n) {
        for (int i = 0; i < n; ++i, clock += 1.0 / 60) session.LiveFrame(clock);
    };
    auto seconds = [&] { return world.Find("Seconds")->Get<zen::TextLabel>()->text; };
    liveFrames(150);  // 2.5 s of play
    const uint64_t frame = world.FrameCount();
    const double time = world.Time();
    const std::string shown = seconds();

    // 20 s away: nothing of the game moves.
    backend.playable = false;
    liveFrames(1200);
    EXPECT_EQ(world.FrameCount(), frame);
    EXPECT_EQ(world.Time(), time);
    EXPECT_EQ(seconds(), shown);
    EXPECT_EQ(backend.waits, 1200);

    // Back: the first frame is a frame's step, the countdown goes on from where it stood.
    backend.playable = true;
    clock += 20;
    liveFrames(1);
    EXPECT_EQ(world.FrameCount(), frame + 1);
    EXPECT_FLOAT_EQ(world.DeltaTime(), 1.f / 60.f);
    liveFrames(119);
    EXPECT_NEAR(world.Time(), time + 2.0, 1e-3);
    EXPECT_EQ(std::stoi(seconds()), std::stoi(shown) - 2);
}

}  // namespace
