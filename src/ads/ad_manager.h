#pragma once
// The advert controller: starts the advertising service in the main menu, and refills the undo
// allowance with six after a watched rewarded advert.
#include <string>

#include "board/rewarded_advert.h"
#include "engine/component.h"
#include "engine/current_instance.h"

namespace zentrel {

class AdManager final : public zen::Component, public RewardedAdvert {
public:
    static const zen::CurrentInstance<AdManager> AdManagerCls;  // per world

    std::string AdServiceKey;     // application key: a setting, never logged
    std::string RewardedZONE_ID;  // rewarded zone: a setting

    void Wake() override;
    void Start() override;
    bool CallMethod(std::string_view method) override;
    const char* ClassName() const override { return "AdManager"; }

    void RequestRewardedAd() override;
    void ShowRewardedAd() override;
};

}  // namespace zentrel
