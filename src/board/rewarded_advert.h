#pragma once
// What the board asks of the advert controller: load or show the rewarded advert. The advert
// controller implements it and registers as the world's current instance in this slot; the board
// calls back through its own entry points (GameManager::RefillUndos, ShowAdvertOffer).
namespace zentrel {

inline constexpr const char* kAdvertControllerSlot = "AdManager";

class RewardedAdvert {
public:
    virtual void RequestRewardedAd() = 0;
    virtual void ShowRewardedAd() = 0;

protected:
    ~RewardedAdvert() = default;
};

}  // namespace zentrel
