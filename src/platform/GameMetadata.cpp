/*
 * Starts the service wrappers and the ad and analytics networks with values from the build
 * settings. initZqServices initialises the four wrappers; initZqAds hands the shared Ads one typed
 * parameter object per network, then sets the interstitial delay, the event and the push key.
 */
#include "platform/GameMetadata.h"

#include <moxalo/BuildSettings.h>

#include "platform/Ads.h"
#include "platform/SWCore.h"
#include "platform/SWHighway.h"
#include "platform/SWLevelUp.h"
#include "platform/SWProfile.h"

namespace gamemetadata {

using zq::SWCore;
using zq::SWHighway;
using zq::SWLevelUp;
using zq::SWProfile;

namespace settings = moxalo::settings;

// A namespace-scope const is private to its source file unless declared extern first, so these
// definitions depend on the header included above.
const char* const kEventOnResume = "On Resume";
const char* const kEventOnLevelEnded = "On Level Ended";
const char* const kEvent1 = "Event 1";
const char* const kEvent2 = "Event 2";
const char* const kEvent3 = "Event 3";
const char* const kNewGameUrlPushKey = "new_game_url";

void initZqServices() {
    SWCore::shared()->init(settings::kStorageSecret, settings::kProductName);
    SWHighway::shared()->init(settings::kOnlineGameKey, settings::kOnlineEnvironmentKey);
    SWProfile::shared()->init(settings::kTwitterConsumerKey, settings::kTwitterConsumerSecret,
                              settings::kGoogleClientId);
    SWLevelUp::shared()->init(1);
    SWLevelUp::shared()->forceOpenAllLevels();
}

void initZqAds() {
    auto ads = zq::Ads::shared();
    // The class has to pair with the enum value in the next call; with a mismatch initNetwork does
    // nothing and reports nothing.
    const zq::FlurryParams flurry(settings::kFlurryApiKey);
    ads->initNetwork(zq::AdNetworks::Flurry, &flurry);
    const zq::TapJoyParams tapJoy(settings::kTapJoyKey1, settings::kTapJoyKey2);
    ads->initNetwork(zq::AdNetworks::TapJoy, &tapJoy);
    const zq::AdMobParams adMob(settings::kAdMobAdUnit1, settings::kAdMobAdUnit2, false, false);
    ads->initNetwork(zq::AdNetworks::AdMob, &adMob);
    const zq::GoogleAnalyticsParams analytics(settings::kAnalyticsTrackingId);
    ads->initNetwork(zq::AdNetworks::GoogleAnalytics, &analytics);
    // At least three minutes between two interstitials shown for events.
    ads->setMinDelayBetweenEvents(180);
    ads->addNetworkToEvent(zq::InterstitialNetworks::AdMob, kEvent1);
    ads->listenForPushKey(kNewGameUrlPushKey);
}

}  // namespace gamemetadata
