// Told of interstitials, rewarded videos and pushed keys (zq::Ads). Every operation
// has an empty default, so an observer overrides only what it handles.
#pragma once

#include <string>

#include "platform/AdNetworks.h"

namespace zq {

class AdsObserver {
public:
    virtual ~AdsObserver() = default;
    virtual void onWillPresentInterstitial() {}
    virtual void onDidDismissInterstitial() {}
    virtual void onVideoRewardReceived(RewardedVideoNetworks /*network*/, unsigned /*amount*/) {}
    // By value: every observer gets its own copies.
    // NOLINTNEXTLINE(performance-unnecessary-value-param)
    virtual void onPushKeyReceived(std::string /*key*/, std::string /*value*/) {}
};

}  // namespace zq
