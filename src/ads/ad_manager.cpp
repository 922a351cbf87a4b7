#include "ads/ad_manager.h"

namespace zentrel {

zen::Ref<AdManager> AdManager::AdManagerCls;

void AdManager::Wake() {}
void AdManager::Start() {}
bool AdManager::CallMethod(std::string_view) { return false; }
void AdManager::RequestRewardedAd() {}
void AdManager::ShowRewardedAd() {}

}  // namespace zentrel
