// The networks the ads bridge names, passed to the host as plain integers.
#pragma once

namespace zq {

enum class AdNetworks : int {
    AdMob = 0,
    Chartboost = 1,
    AppLovin = 2,
    AdColony = 3,
    TapJoy = 4,
    Flurry = 5,
    GoogleAnalytics = 6,
    UnityAds = 7,
    AmazonViaAdMob = 8,
};

enum class BannerNetworks : int { AdMob = 0 };

enum class InterstitialNetworks : int { AdMob = 0 };

// The game names no rewarded-video network; whatever value arrives passes through.
enum class RewardedVideoNetworks : int {};

}  // namespace zq
