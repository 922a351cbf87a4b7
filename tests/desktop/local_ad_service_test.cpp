// The desktop's advertising stand-in: its answers arrive on later frames, its screen takes every
// press while it is up, and only a watched advert rewards.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ads/ad_manager.h"
#include "board/game_manager.h"
#include "engine/world.h"
#include "platform/common/settings_file.h"
#include "platform/render/font_atlas.h"
#include "platform/session/local_ad_service.h"
#include "scenes/scenes.h"

namespace {

constexpr int kW = 540, kH = 960;

// The service and the test share one event log: each callback appends a line, so a test can check
// which callbacks ran and in what order.
struct LocalAdverts : ::testing::Test {
    zen::LocalAdService ads{5.f};
    std::vector<std::string> events;

    zen::AdShowCallbacks Recording() {
        zen::AdShowCallbacks cb;
        cb.opened = [this](const std::string& z) { events.push_back("opened " + z); };
        cb.closed = [this](const std::string& z) { events.push_back("closed " + z); };
        cb.rewarded = [this](const std::string& z) { events.push_back("rewarded " + z); };
        cb.error = [this](const zen::AdError& e) { events.push_back("error " + e.zone + " " + e.message); };
        return cb;
    }
    // Both outcomes go to the log; the words "request error" keep a failed request apart from a
    // failed show, which logs "error" and the zone.
    void Load(const std::string& zone) {
        ads.Request(
            zone, [this](const std::string& z) { events.push_back("response " + z); },
            [this](const zen::AdError& e) { events.push_back("request error " + e.message); });
    }
    void Frames(int n, float dt = 1.f / 60.f) {
        for (int i = 0; i < n; ++i) ads.BeginFrame(dt);
    }
    // The button's box is computed from the surface size, so the press must pass the same size or
    // its centre may miss.
    void PressClose() {
        zen::Box b = zen::LocalAdService::CloseButton(kW, kH);
        EXPECT_TRUE(ads.PointerDown((b.left + b.right) / 2, (b.top + b.bottom) / 2, kW, kH));
    }
};

TEST_F(LocalAdverts, ARequestIsAnsweredOnTheNextFrame) {
    Load("zone1");
    EXPECT_TRUE(events.empty());
    Frames(1);
    EXPECT_EQ(events, std::vector<std::string>{"response zone1"});
    // An empty zone is also answered through the error callback on a later frame.
    Load("");
    Frames(1);
    EXPECT_EQ(events.back(), "request error no zone given");
}

TEST_F(LocalAdverts, ShowingWithoutALoadedAdvertFails) {
    // Nothing was requested, so no screen comes up and the error arrives with the next frame.
    ads.Show("zone1", Recording());
    EXPECT_FALSE(ads.Showing());
    Frames(1);
    EXPECT_EQ(events, std::vector<std::string>{"error zone1 no advert loaded"});
}

TEST_F(LocalAdverts, WatchingToTheEndRewardsThenCloses) {
    Load("z");
    Frames(1);
    // Drops the request's response so that the comparisons below see only the show's events.
    events.clear();
    ads.Show("z", Recording());
    EXPECT_TRUE(ads.Showing());
    Frames(1);
    EXPECT_EQ(events, std::vector<std::string>{"opened z"});
    // With the frame above this makes 241 frames, about 4.02 s of the 5, which leaves roughly 0.98
    // s.
    Frames(60 * 4);
    EXPECT_TRUE(ads.Showing());
    EXPECT_NEAR(ads.Remaining(), 1.f, 0.05f);
    EXPECT_TRUE(ads.PointerDown(10, 500, kW, kH));  // taken, but not the close button
    EXPECT_TRUE(ads.Showing());
    // 302 frames in all, about 5.03 s: the extra frame carries the countdown past its end whatever
    // the float sums round to.
    Frames(61);
    EXPECT_FALSE(ads.Showing());
    EXPECT_EQ(events, (std::vector<std::string>{"opened z", "rewarded z", "closed z"}));
    EXPECT_FALSE(ads.PointerDown(10, 500, kW, kH));  // gone: presses reach the game again
}

TEST_F(LocalAdverts, ClosingEarlyOnlyClosesAndTheAdvertCanBeShownAgain) {
    Load("z");
    Frames(1);
    events.clear();
    ads.Show("z", Recording());
    // Half a second of five, so no reward is due.
    Frames(30);
    PressClose();
    EXPECT_FALSE(ads.Showing());
    // No frame has run since the press, so the close is reported from within PointerDown.
    EXPECT_EQ(events, (std::vector<std::string>{"opened z", "closed z"}));
    // There is no second Load: an advert closed early stays loaded.
    ads.Show("z", Recording());
    // The second call is refused with an error, and the first advert stays up.
    ads.Show("z", Recording());  // while one is up
    Frames(1);
    EXPECT_TRUE(ads.Showing());
    EXPECT_EQ(events.back(), "error z an advert is already showing");
}

TEST_F(LocalAdverts, DrawsAFullScreenAdvertWithItsCountdownOnlyWhileShown) {
    zen::TextureNames textures;
    zen::FontAtlas font;
    std::string error;
    ASSERT_TRUE(font.Load(std::string(ZENTREL_RESOURCES) + "/fonts/DejaVuSans-Bold.ttf", error)) << error;
    zen::DrawList list;
    list.Clear(kW, kH);
    ads.Draw(list, textures, font);
    EXPECT_TRUE(list.quads.empty());
    Load("z");
    Frames(1);
    ads.Show("z", Recording());
    // No frame has run since Show: the screen can be drawn at once, before the next BeginFrame.
    ads.Draw(list, textures, font);
    ASSERT_FALSE(list.quads.empty());
    EXPECT_FLOAT_EQ(list.quads[0].x0, 0.f);  // the backdrop covers the screen
    EXPECT_FLOAT_EQ(list.quads[0].x1, static_cast<float>(kW));
    EXPECT_FLOAT_EQ(list.quads[0].y1, static_cast<float>(kH));
}

// The stand-in behind the game's own advert controller: a watched advert refills the undos.
TEST(LocalAdvertsWithTheGame, AWatchedAdvertRefillsTheUndoAllowance) {
    zen::MemoryPreferenceStore prefs;
    prefs.SetInt("Mode", 1);
    prefs.SetInt("GameDif", 4);
    prefs.SetInt("tut", 1);
    zen::SeededRandom random(5);
    zen::World world(prefs, random, kW, kH);
    zen::LocalAdService ads;
    zen::SettingsFile settings(std::string(ZENTREL_RESOURCES) + "/settings.txt");
    // The services are set before the scene loads, so they are in place for its objects from the
    // start.
    world.Platform().ads = &ads;
    world.Platform().settings = &settings;
    zentrel::RegisterScenes(world);
    world.LoadSceneNow("EasyMode");
    auto frame = [&] {
        // The service goes first, so an answer it gives is there when the world runs the same
        // frame.
        ads.BeginFrame(1.f / 60.f);
        world.RunFrame(1.f / 60.f);
    };
    frame();
    auto* board = zentrel::GameManager::GameManagerCls.In(world).get();
    ASSERT_NE(board, nullptr);
    // Starts from zero so that the 6 checked at the end can only come from the refill.
    board->Undo_Counter_Digit = 0;
    ASSERT_TRUE(world.Find("AdManager")->Get<zentrel::AdManager>()->CallMethod("RequestRewardedAd"));
    // Delivers the answer to the request; shown before it, the advert would not be loaded yet.
    frame();
    ASSERT_TRUE(world.Find("AdManager")->Get<zentrel::AdManager>()->CallMethod("ShowRewardedAd"));
    EXPECT_TRUE(ads.Showing());
    // At most 360 frames, 6 s: an advert that never ends fails the next check instead of hanging
    // the test.
    for (int i = 0; i < 6 * 60 && ads.Showing(); ++i) frame();
    EXPECT_FALSE(ads.Showing());
    EXPECT_EQ(board->Undo_Counter_Digit, 6);
}

}  // namespace
