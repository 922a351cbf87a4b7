/*
 * Connects the game to the platform's advertising service and turns the callbacks of a shown
 * advert into calls on the board. Wake reads the key and the zone from the settings, so it has to
 * run before Start, which hands the key to the service, and before a request or a show, which pass
 * the zone. The callbacks look the board up when they arrive instead of holding on to it. Without
 * a service, requesting or showing an advert just logs a line and returns.
 */
#include "ads/ad_manager.h"

#include <string>

#include "board/game_manager.h"
#include "engine/world.h"

namespace zentrel {

const zen::CurrentInstance<AdManager> AdManager::AdManagerCls{kAdvertControllerSlot};

namespace {

// CallMethod finds methods by these strings, so a method renamed in C++ must keep its string for
// callers that use it.
const zen::MethodTable<AdManager> kMethods{
    {"RequestRewardedAd", &AdManager::RequestRewardedAd},
    {"ShowRewardedAd", &AdManager::ShowRewardedAd},
};

// The board a show callback acts on, or null (with one log line) when no level scene runs: the
// service may call back after the player has left the level.
GameManager* BoardFor(zen::World& world, const char* callback) {
    auto* board = GameManager::GameManagerCls.Get(world);
    if (!board) world.Log(std::string("AdManager: ") + callback + " arrived while no level is running, so it is ignored");
    return board;
}

void Refill(zen::World& world) {
    if (auto* board = BoardFor(world, "the reward")) board->RefillUndos();
}

void Offer(zen::World& world, const char* callback) {
    if (auto* board = BoardFor(world, callback)) board->ShowAdvertOffer();
}

}  // namespace

bool AdManager::CallMethod(std::string_view method) { return kMethods.Call(*this, method); }

void AdManager::Wake() {
    auto& world = GetWorld();
    if (auto* settings = world.Platform().settings) {
        AdServiceKey = settings->Get("ad_app_key");
        RewardedZONE_ID = settings->Get("ad_rewarded_zone");
    } else {
        // Both strings then stay empty, and Start takes its empty-key branch if there is a
        // service.
        world.Log("AdManager: no settings, so there is no advertising key or zone");
    }
}

void AdManager::Start() {
    // Set before the scene check, so the world's current instance is registered in scenes other
    // than index 0 too.
    AdManagerCls.Set(GetWorld(), zen::RefCast<AdManager>(zen::Ref<zen::Component>(shared_from_this())));
    auto& world = GetWorld();
    if (world.ActiveSceneBuildIndex() != 0) return;
    auto* ads = world.Platform().ads;
    if (!ads) world.Log("AdManager: this platform has no advertising service");
    else if (AdServiceKey.empty()) world.Log("AdManager: the setting ad_app_key is empty, so the advertising service is not started");
    else ads->Start(AdServiceKey);
}

void AdManager::RequestRewardedAd() {
    auto& world = GetWorld();
    auto* ads = world.Platform().ads;
    if (!ads) {
        world.Log("AdManager: this platform has no advertising service, so no advert is requested");
        return;
    }
    // The world outlives every scene, and so every callback; this controller may not.
    zen::World* w = &world;
    // Either outcome is only logged; showing the advert takes a separate ShowRewardedAd call.
    ads->Request(
        RewardedZONE_ID, [w](const std::string& zone) { w->Log("on response" + zone); },
        [w](const zen::AdError& e) { w->Log("Error " + e.message); });
}

void AdManager::ShowRewardedAd() {
    auto& world = GetWorld();
    auto* ads = world.Platform().ads;
    if (!ads) {
        world.Log("AdManager: this platform has no advertising service, so no advert is shown");
        return;
    }
    zen::World* w = &world;
    zen::AdShowCallbacks callbacks;
    callbacks.opened = [w](const std::string& zone) { w->Log("onOpenAd " + zone); };
    // A close brings up the offer whether or not a reward came; only the rewarded callback refills
    // undos.
    callbacks.closed = [w](const std::string& zone) {
        w->Log("onCloseAd " + zone);
        Offer(*w, "the close");
    };
    callbacks.rewarded = [w](const std::string& zone) {
        w->Log("onReward " + zone);
        Refill(*w);
    };
    callbacks.error = [w](const zen::AdError& e) {
        w->Log("onError " + e.message);
        Offer(*w, "the error");
    };
    ads->Show(RewardedZONE_ID, std::move(callbacks));
}

}  // namespace zentrel
