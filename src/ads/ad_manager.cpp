#include "ads/ad_manager.h"

#include <string>

#include "board/game_manager.h"
#include "engine/scene_object.h"
#include "engine/ui.h"
#include "engine/world.h"

namespace zentrel {

zen::Ref<AdManager> AdManager::AdManagerCls;

namespace {

const zen::MethodTable<AdManager> kMethods{
    {"RequestRewardedAd", &AdManager::RequestRewardedAd},
    {"ShowRewardedAd", &AdManager::ShowRewardedAd},
};

void SetImage(zen::World& world, const char* object, bool enabled, std::string& missing) {
    auto o = world.Find(object);
    auto image = o ? o->Get<zen::Image>() : zen::Ref<zen::Image>();
    if (image) image->enabled = enabled;
    else missing += std::string(missing.empty() ? "" : ", ") + object;
}

// The board a show callback acts on, or null (with one log line) when no level scene runs: the
// service may call back after the player has left the level.
GameManager* BoardFor(zen::World& world, const char* callback) {
    auto* board = GameManager::GameManagerCls.get();
    if (!board) world.Log(std::string("AdManager: ") + callback + " arrived while no level is running, so it is ignored");
    return board;
}

// The undo button as the allowance is now: 6 undos after a reward, or the "+6" offer.
void ShowUndoButton(zen::World& world, GameManager& board, bool refilled) {
    if (board.Undo_Counter) board.Undo_Counter->text = refilled ? std::to_string(board.Undo_Counter_Digit) : "+6";
    std::string missing = board.Undo_Counter ? "" : "Undo_Counter";
    SetImage(world, "TV", !refilled, missing);
    SetImage(world, "rst", refilled, missing);
    if (!missing.empty()) world.Log("AdManager: the level has no " + missing + " to update");
}

void Refill(zen::World& world) {
    auto* board = BoardFor(world, "the reward");
    if (!board || board->Undo_Counter_Digit != 0) return;
    board->Undo_Counter_Digit = 6;
    ShowUndoButton(world, *board, true);
}

void Offer(zen::World& world, const char* callback) {
    auto* board = BoardFor(world, callback);
    if (!board || board->Undo_Counter_Digit != 0) return;
    ShowUndoButton(world, *board, false);
}

}  // namespace

bool AdManager::CallMethod(std::string_view method) { return kMethods.Call(*this, method); }

void AdManager::Wake() {
    auto& world = GetWorld();
    if (auto* settings = world.Platform().settings) {
        AdServiceKey = settings->Get("ad_app_key");
        RewardedZONE_ID = settings->Get("ad_rewarded_zone");
    } else {
        world.Log("AdManager: no settings, so there is no advertising key or zone");
    }
}

void AdManager::Start() {
    AdManagerCls = zen::RefCast<AdManager>(zen::Ref<zen::Component>(shared_from_this()));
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
