// The advert controller: service start, request and show callbacks, and the undo refill.
#include <gtest/gtest.h>

#include <algorithm>

#include "ads/ad_manager.h"
#include "board/game_manager.h"
#include "engine/ui.h"
#include "engine/world.h"
#include "platform/common/settings_file.h"
#include "platform/headless/headless_services.h"
#include "support/sim_harness.h"

using zentrel::AdManager;
using zentrel::GameManager;

namespace {

const std::string kSettings = std::string(ZENTREL_RESOURCES) + "/settings.txt";

// A level-like scene with only what the callbacks touch: the board's allowance and label and the
// two icons. The board object stays inactive, so no level setup runs.
struct AdFixture : ::testing::Test {
    // Declaration order matters here: the world is constructed from the store and the random
    // source, and the zone is read from the settings, so each must come after what it uses.
    zen::MemoryPreferenceStore prefs;
    zen::SeededRandom random{1};
    zen::World world{prefs, random};
    zen::SettingsFile settings{kSettings};
    zen::ScriptedAdService ads;
    zen::Ref<GameManager> board;
    std::string zone = settings.Get("ad_rewarded_zone");

    // The platform services are set before the scene loads, so the controller finds them when it
    // comes up. After one frame the inactive board is registered by hand as the current
    // GameManager, and the journal is emptied so that tests see only their own log lines.
    void SetUp() override {
        world.Platform().settings = &settings;
        world.Platform().ads = &ads;
        world.RegisterScene("Menu", [](zen::World& w) { w.CreateObject("AdManager")->Add<AdManager>(); });
        world.RegisterScene("Level", [this](zen::World& w) {
            w.CreateObject("AdManager")->Add<AdManager>();
            auto b = w.CreateObject("Board");
            b->SetActive(false);
            board = b->Add<GameManager>();
            board->Undo_Counter = w.CreateObject("Undo_Counter")->Add<zen::TextLabel>();
            w.CreateObject("rst")->Add<zen::Image>();
            w.CreateObject("TV")->Add<zen::Image>()->enabled = false;
        });
        world.LoadSceneNow("Level");
        world.RunFrame(1.f / 60);
        GameManager::GameManagerCls.Set(world, board);
        world.TakeJournal();
    }
    // Sets the count, the label and both icons together, because the callbacks are judged by all
    // four. Nothing here keeps them consistent with each other.
    void Allowance(int n, const std::string& label, bool tv, bool rst) {
        board->Undo_Counter_Digit = n;
        board->Undo_Counter->text = label;
        world.Find("TV")->Get<zen::Image>()->enabled = tv;
        world.Find("rst")->Get<zen::Image>()->enabled = rst;
    }
    void Deliver(const std::string& event, const std::string& text = "") {
        std::string error;
        // A failed ASSERT in a helper returns from the helper only, so the calling test goes on to
        // its next check.
        ASSERT_TRUE(ads.Deliver(event, text, error)) << error;
    }
    struct Button {
        int digit;
        std::string label;
        bool tv, rst;
    };
    Button State() {
        return {board->Undo_Counter_Digit, board->Undo_Counter->text, world.Find("TV")->Get<zen::Image>()->enabled,
                world.Find("rst")->Get<zen::Image>()->enabled};
    }
};

// Uses EXPECT throughout, so one failure still reports the remaining differences.
void ExpectButton(const AdFixture::Button& got, const AdFixture::Button& want) {
    EXPECT_EQ(got.digit, want.digit);
    EXPECT_EQ(got.label, want.label);
    EXPECT_EQ(got.tv, want.tv) << "advert icon";
    EXPECT_EQ(got.rst, want.rst) << "undo icon";
}

}  // namespace

TEST_F(AdFixture, ALevelControllerRegistersButDoesNotStartTheService) {
    EXPECT_EQ(AdManager::AdManagerCls.In(world).get(), world.ComponentsOf<AdManager>().at(0).get());
    // Loading the level and running a frame in SetUp must leave no call at all on the scripted
    // service, not even a start.
    EXPECT_TRUE(ads.calls.empty());
    EXPECT_EQ(AdManager::AdManagerCls.In(world)->RewardedZONE_ID, zone);
    EXPECT_EQ(AdManager::AdManagerCls.In(world)->AdServiceKey, settings.Get("ad_app_key"));
}

TEST_F(AdFixture, ShowCallbacksInEveryOrder) {
    // The offer is the state with no undos left: count 0, label "+6" and the advert icon in place
    // of the undo icon. The reward turns it into a count of 6 with the icons swapped back.
    const Button offer{0, "+6", true, false}, refilled{6, "6", false, true};
    struct Step {
        const char* event;
        const char* text;
        Button after;
        std::string log;
    };
    struct Case {
        const char* name;
        int digit;
        std::vector<Step> steps;
    };
    const Button busy{3, "3", false, true};
    // Each step holds the whole button state expected after its event. A close at zero brings up
    // the offer, and a reward refills from there, so both orders end at 6. With 3 undos left,
    // neither event changes anything.
    const Case cases[] = {
        {"reward then close", 0, {{"rewarded", "", refilled, "onReward " + zone}, {"closed", "", refilled, "onCloseAd " + zone}}},
        {"close then reward", 0, {{"closed", "", offer, "onCloseAd " + zone}, {"rewarded", "", refilled, "onReward " + zone}}},
        {"close alone", 0, {{"opened", "", {0, "0", false, true}, "onOpenAd " + zone}, {"closed", "", offer, "onCloseAd " + zone}}},
        {"error", 0, {{"error", "no fill", offer, "onError no fill"}}},
        {"reward at a non-zero allowance", 3, {{"rewarded", "", busy, "onReward " + zone}, {"closed", "", busy, "onCloseAd " + zone}}},
    };
    for (auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The cases share one world, so the button is put back to its starting state before each
        // of them.
        if (c.digit == 0) Allowance(0, "0", false, true);
        else Allowance(busy.digit, busy.label, busy.tv, busy.rst);
        AdManager::AdManagerCls.In(world)->ShowRewardedAd();
        ASSERT_EQ(ads.calls.back().what, "show");
        EXPECT_EQ(ads.calls.back().zone, zone);
        for (auto& s : c.steps) {
            SCOPED_TRACE(s.event);
            Deliver(s.event, s.text);
            ExpectButton(State(), s.after);
            // Taking the journal also empties it, so each comparison covers a single step and
            // fails on an extra line as well as on a missing one.
            EXPECT_EQ(world.TakeJournal().log, std::vector<std::string>{s.log});
        }
    }
}

TEST_F(AdFixture, RequestCallbacksOnlyLog) {
    Allowance(0, "0", false, true);
    AdManager::AdManagerCls.In(world)->RequestRewardedAd();
    ASSERT_EQ(ads.calls.back().what, "request");
    EXPECT_EQ(ads.calls.back().zone, zone);
    Deliver("response");
    Deliver("request-error", "timed out");
    // The two expected texts differ in form: the zone follows "on response" without a space, while
    // the error text is set off by one.
    EXPECT_EQ(world.TakeJournal().log, (std::vector<std::string>{"on response" + zone, "Error timed out"}));
    // The count is 0 here, yet no offer appears: a failed request, unlike a failed show, leaves
    // the button alone.
    ExpectButton(State(), {0, "0", false, true});
}

TEST_F(AdFixture, CallbacksAfterTheLevelEndedAreIgnored) {
    AdManager::AdManagerCls.In(world)->ShowRewardedAd();
    // The service belongs to the fixture and not to the scene, so an advert shown in the level can
    // still report back after the menu has replaced it.
    world.LoadScene("Menu");
    world.RunFrame(1.f / 60);
    // The rest of the test means something only if the level's GameManager is really gone, so this
    // stops the test otherwise.
    ASSERT_FALSE(GameManager::GameManagerCls.In(world));
    world.TakeJournal();
    Deliver("rewarded");
    Deliver("closed");
    Deliver("error", "gone");
    // Each callback logs its usual line first and then the notice that it was ignored, which makes
    // six lines for three events.
    EXPECT_EQ(world.TakeJournal().log,
              (std::vector<std::string>{"onReward " + zone, "AdManager: the reward arrived while no level is running, so it is ignored",
                                        "onCloseAd " + zone, "AdManager: the close arrived while no level is running, so it is ignored",
                                        "onError gone", "AdManager: the error arrived while no level is running, so it is ignored"}));
}

namespace {
// Keeps the order in which the service was called, so callers can compare the whole sequence.
std::vector<std::string> AdCalls(const testjson::Value& d) {
    std::vector<std::string> out;
    for (auto& c : d["platform"]["ads"].a) out.push_back(c["call"].s);
    return out;
}
}  // namespace

TEST(AdService, StartsEachTimeTheMainMenuStartsAndNeverLogsTheKey) {
    // The script dumps in the main menu, in the mode menu, back in the main menu and after the
    // callbacks, which gives dumps 0 to 3. The waits of 1.1 seconds give each scene change time to
    // finish.
    auto r = RunSimScript({"--pref", "tut=1"},
                          "frame 1\ndump\npress Play_Btn\nwait 1.1\ndump\npress Back_Btn\nwait 1.1\ndump\n"
                          "call AdManager.ShowRewardedAd\nadvert opened\nadvert rewarded\nadvert closed\nadvert error nope\ndump\n");
    ASSERT_EQ(r.code, 0) << r.err;
    // The list of calls grows over the run: one start in the first two dumps, and two once the
    // main menu has started again.
    EXPECT_EQ(AdCalls(r.dumps[0]), std::vector<std::string>{"start"});
    EXPECT_EQ(AdCalls(r.dumps[1]), std::vector<std::string>{"start"}) << "the mode menu starts nothing";
    EXPECT_EQ(AdCalls(r.dumps[2]), (std::vector<std::string>{"start", "start"}));

    // In the main menu no level runs: the show callbacks log and change nothing.
    std::string zone = zen::SettingsFile(kSettings).Get("ad_rewarded_zone");
    std::vector<std::string> log;
    for (auto& l : r.dumps[3]["log"].a) log.push_back(l.s);
    EXPECT_EQ(log, (std::vector<std::string>{
                       "onOpenAd " + zone, "onReward " + zone, "AdManager: the reward arrived while no level is running, so it is ignored",
                       "onCloseAd " + zone, "AdManager: the close arrived while no level is running, so it is ignored", "onError nope",
                       "AdManager: the error arrived while no level is running, so it is ignored"}));

    std::string key = zen::SettingsFile(kSettings).Get("ad_app_key");
    // An empty key would be found at position 0 of every line, so the search below needs a real
    // one.
    ASSERT_FALSE(key.empty());
    for (auto& d : r.dumps)
        for (auto& l : d["log"].a) EXPECT_EQ(l.s.find(key), std::string::npos) << l.s;
}

TEST(AdService, ALevelOpenedFirstHasALiveControllerButNoServiceStart) {
    // Opening a level directly skips the main menu, the scene whose start brings up the service.
    // The request still reaches the service, which shows that the controller itself is live.
    auto r = RunSimScript({"--scene", "EasyMode", "--pref", "tut=1"}, "frame 1\ncall AdManager.RequestRewardedAd\ndump\n");
    ASSERT_EQ(r.code, 0) << r.err;
    EXPECT_EQ(AdCalls(r.dumps[0]), std::vector<std::string>{"request"});
}
