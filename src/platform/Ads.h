// Every advertising and analytics request of the game, carried to the host class
// "com/velbrook/zqads/Ads" as one synchronous static call each; with no host, or no
// such method, a call does nothing (false, 0 or "" for the queries). The host reports
// interstitials, rewards and pushed keys through four exported natives, which reach
// every registered AdsObserver.
#pragma once

#include <memory>
#include <string>

#include "platform/AdNetworkParams.h"
#include "platform/AdNetworks.h"
#include "platform/AdsObserver.h"
#include "platform/ObserverSet.h"

namespace zq {

class Ads {
public:
    static constexpr const char* kClassName = "com/velbrook/zqads/Ads";

    static std::shared_ptr<Ads> shared();
    // Drops the instance (tests); the next shared() starts afresh.
    static void releaseShared();

    // Does nothing for a network value past AmazonViaAdMob, no params, or params of
    // another network's class.
    void initNetwork(AdNetworks network, const AdNetworkParams* params);
    void setMinDelayBetweenEvents(unsigned delay);
    void setDelayBetweenAdRequestsAfterFail(unsigned delay);
    void showBanner(BannerNetworks network);
    void hideBanner(BannerNetworks network);
    float getBannerHeight(BannerNetworks network);
    void addNetworkToEvent(InterstitialNetworks network, const std::string& event);
    // The flag travels as the integer 0 or 1.
    void onEvent(const std::string& event, bool flag);
    void showRewardedVideo(RewardedVideoNetworks network);
    bool isRewardedVideoAvailable(RewardedVideoNetworks network);
    void logFlurry(const std::string& text);
    void listenForPushKey(const std::string& key);
    std::string getAdvertisingID();

    void addObserver(AdsObserver* observer);
    void removeObserver(AdsObserver* observer);

    // From the host (the exported natives): each observer is notified once.
    void notifyWillPresentInterstitial();
    void notifyDidDismissInterstitial();
    void notifyVideoRewardReceived(RewardedVideoNetworks network, unsigned amount);
    void notifyPushKeyReceived(const std::string& key, const std::string& value);

private:
    Ads() = default;

    ObserverSet<AdsObserver> _observers;
};

}  // namespace zq
