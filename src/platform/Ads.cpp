/*
 * Carries the game's ad and analytics calls to static methods of a Java host class through JNI,
 * and brings the host's callbacks back to the game's observers. Outgoing calls name a Java method
 * and its JNI signature and pass enum values as plain integers; network start-up first checks that
 * the parameters belong to the network. Incoming calls enter through the exported functions at the
 * end, which convert the Java values and hand them to the shared instance, whose notify methods
 * pass them on to the observers.
 */
#include "platform/Ads.h"

#include "engine/base/ServiceRegistry.h"
#include "engine/platform/JniHelper.h"

using engine::JniHelper;

namespace zq {
namespace {

// JNI finds a method by its name and signature together, so these strings must agree with the Java
// declarations and with the arguments passed. This one means "one int, no result" and also serves
// the two delay setters, which name no network.
constexpr const char* kNetwork = "(I)V";
constexpr const char* kOneString = "(Ljava/lang/String;)V";
constexpr const char* kTwoStrings = "(Ljava/lang/String;Ljava/lang/String;)V";

// A template, so that it takes any of the separate enum types; BannerNetworks::AdMob becomes 0.
int toInt(auto network) { return static_cast<int>(network); }

// Calls the host method when the params are of the class that belongs to the network.
template <typename Params, typename Call>
void withParams(const AdNetworkParams* params, Call&& call) {
    // The cast gives null for a null pointer as well as for another network's class, and then
    // nothing is called or logged. ChartboostParams given for AdColony is refused too, although
    // both hold two strings.
    if (auto* typed = dynamic_cast<const Params*>(params)) call(*typed);
}

// Params must be the network's own class and not the common TwoStringParams, which would let the
// parameters of any two-string network through.
template <typename Params>
void initWithTwoStrings(const char* method, const AdNetworkParams* params) {
    withParams<Params>(params, [method](const Params& p) {
        JniHelper::callStaticVoidMethod(Ads::kClassName, method, kTwoStrings, p.first, p.second);
    });
}

// Needs a class whose string is called `value`. FlurryParams and GoogleAnalyticsParams name theirs
// differently, so initNetwork() spells those calls out.
template <typename Params>
void initWithOneString(const char* method, const AdNetworkParams* params) {
    withParams<Params>(params, [method](const Params& p) {
        JniHelper::callStaticVoidMethod(Ads::kClassName, method, kOneString, p.value);
    });
}
}  // namespace

std::shared_ptr<Ads> Ads::shared() {
    return engine::ServiceRegistry::obtain<Ads>([] { return std::shared_ptr<Ads>(new Ads()); });
}

void Ads::releaseShared() { engine::ServiceRegistry::release<Ads>(); }

void Ads::initNetwork(AdNetworks network, const AdNetworkParams* params) {
    // Without a default case, a number outside the enum starts nothing. A new network needs a case
    // here, a parameter class and a host method with the matching signature.
    switch (network) {
        case AdNetworks::AdMob:
            // Arguments are matched by position. Swapping the two strings or the two flags would
            // still fit the signature, so neither the compiler nor JNI would notice.
            withParams<AdMobParams>(params, [](const AdMobParams& p) {
                JniHelper::callStaticVoidMethod(
                    kClassName, "sharedInitAdMob", "(Ljava/lang/String;Ljava/lang/String;ZZ)V",
                    p.firstAdUnitId, p.secondAdUnitId, p.firstFlag, p.secondFlag);
            });
            break;
        case AdNetworks::Chartboost:
            initWithTwoStrings<ChartboostParams>("sharedInitChartboost", params);
            break;
        case AdNetworks::AppLovin:
            initWithOneString<AppLovinParams>("sharedInitAppLovin", params);
            break;
        case AdNetworks::AdColony:
            initWithTwoStrings<AdColonyParams>("sharedInitAdColony", params);
            break;
        case AdNetworks::TapJoy:
            initWithTwoStrings<TapJoyParams>("sharedInitTapJoy", params);
            break;
        case AdNetworks::Flurry:
            withParams<FlurryParams>(params, [](const FlurryParams& p) {
                JniHelper::callStaticVoidMethod(kClassName, "sharedInitFlurry", kOneString,
                                                p.apiKey);
            });
            break;
        case AdNetworks::GoogleAnalytics:
            withParams<GoogleAnalyticsParams>(params, [](const GoogleAnalyticsParams& p) {
                JniHelper::callStaticVoidMethod(kClassName, "sharedInitGoogleAnalytics", kOneString,
                                                p.trackingId);
            });
            break;
        case AdNetworks::UnityAds:
            initWithOneString<UnityAdsParams>("sharedInitUnityAds", params);
            break;
        case AdNetworks::AmazonViaAdMob:
            // ZZ above and Z here stand for Java booleans, so these flags go over as bool, unlike
            // the one in onEvent().
            withParams<AmazonViaAdMobParams>(params, [](const AmazonViaAdMobParams& p) {
                JniHelper::callStaticVoidMethod(kClassName, "sharedInitAmazonViaAdMob",
                                                "(Ljava/lang/String;Z)V", p.value, p.flag);
            });
            break;
    }
}

void Ads::setMinDelayBetweenEvents(unsigned delay) {
    // The signature takes a signed Java int, so a delay has to stay within 2147483647 to arrive as
    // the same number.
    JniHelper::callStaticVoidMethod(kClassName, "sharedSetMinDelayBetweenEvents", kNetwork, delay);
}

void Ads::setDelayBetweenAdRequestsAfterFail(unsigned delay) {
    JniHelper::callStaticVoidMethod(kClassName, "sharedSetDelayBetweenAdRequestsAfterFail",
                                    kNetwork, delay);
}

void Ads::showBanner(BannerNetworks network) {
    JniHelper::callStaticVoidMethod(kClassName, "sharedShowBanner", kNetwork, toInt(network));
}

void Ads::hideBanner(BannerNetworks network) {
    JniHelper::callStaticVoidMethod(kClassName, "sharedHideBanner", kNetwork, toInt(network));
}

float Ads::getBannerHeight(BannerNetworks network) {
    // The letter after the parenthesis is the result type and must fit the helper called: F with
    // the float call here, Z with the boolean call in isRewardedVideoAvailable().
    return JniHelper::callStaticFloatMethod(kClassName, "sharedGetBannerHeight", "(I)F",
                                            toInt(network));
}

void Ads::addNetworkToEvent(InterstitialNetworks network, const std::string& event) {
    JniHelper::callStaticVoidMethod(kClassName, "sharedAddNetworkToEvent", "(ILjava/lang/String;)V",
                                    toInt(network), event);
}

void Ads::onEvent(const std::string& event, bool flag) {
    // The host method declares an int for this argument, so the flag is sent as 1 or 0; passing
    // the bool itself would not fit the I.
    JniHelper::callStaticVoidMethod(kClassName, "sharedOnEvent", "(Ljava/lang/String;I)V", event,
                                    flag ? 1 : 0);
}

void Ads::showRewardedVideo(RewardedVideoNetworks network) {
    JniHelper::callStaticVoidMethod(kClassName, "sharedShowRewardedVideo", kNetwork,
                                    toInt(network));
}

bool Ads::isRewardedVideoAvailable(RewardedVideoNetworks network) {
    return JniHelper::callStaticBooleanMethod(kClassName, "sharedIsRewardedVideoAvailable", "(I)Z",
                                              toInt(network));
}

void Ads::logFlurry(const std::string& text) {
    JniHelper::callStaticVoidMethod(kClassName, "sharedLogFlurry", kOneString, text);
}

void Ads::listenForPushKey(const std::string& key) {
    JniHelper::callStaticVoidMethod(kClassName, "sharedListenForPushKey", kOneString, key);
}

std::string Ads::getAdvertisingID() {
    return JniHelper::callStaticStringMethod(kClassName, "sharedGetAdvertisingID",
                                             "()Ljava/lang/String;");
}

void Ads::addObserver(AdsObserver* observer) { _observers.add(observer); }

void Ads::removeObserver(AdsObserver* observer) { _observers.remove(observer); }

void Ads::notifyWillPresentInterstitial() {
    _observers.notify([](AdsObserver* observer) { observer->onWillPresentInterstitial(); });
}

void Ads::notifyDidDismissInterstitial() {
    _observers.notify([](AdsObserver* observer) { observer->onDidDismissInterstitial(); });
}

void Ads::notifyVideoRewardReceived(RewardedVideoNetworks network, unsigned amount) {
    // The network is the number the host sent, which need not match any enumerator, so observers
    // should not expect a named value.
    _observers.notify(
        [&](AdsObserver* observer) { observer->onVideoRewardReceived(network, amount); });
}

void Ads::notifyPushKeyReceived(const std::string& key, const std::string& value) {
    // Each observer is handed its own copies of the two strings.
    _observers.notify([&](AdsObserver* observer) { observer->onPushKeyReceived(key, value); });
}

}  // namespace zq

// ---- exported natives of the host class ----

extern "C" JNIEXPORT void JNICALL
Java_com_velbrook_zqads_Ads_sharedOnWillPresentInterstitial(JNIEnv*, jclass) {
    // The JVM finds this function by its exported name, which is made of the Java package, class
    // and method; renaming any of them on one side alone breaks the link. shared() creates the
    // instance if the host calls before the game has done so.
    zq::Ads::shared()->notifyWillPresentInterstitial();
}

extern "C" JNIEXPORT void JNICALL
Java_com_velbrook_zqads_Ads_sharedOnDidDismissInterstitial(JNIEnv*, jclass) {
    zq::Ads::shared()->notifyDidDismissInterstitial();
}

extern "C" JNIEXPORT void JNICALL Java_com_velbrook_zqads_Ads_sharedOnVideoRewardReceived(
    JNIEnv*, jclass, jint network, jint amount) {
    // The enum has int as its fixed underlying type, so the cast is well defined for whatever
    // number the host passes, even though no enumerator exists.
    zq::Ads::shared()->notifyVideoRewardReceived(static_cast<zq::RewardedVideoNetworks>(network),
                                                 static_cast<unsigned>(amount));
}

extern "C" JNIEXPORT void JNICALL Java_com_velbrook_zqads_Ads_sharedOnPushKeyReceived(
    JNIEnv* env, jclass, jstring key, jstring value) {
    // The jstring references are valid only during this native call, so the text is converted to
    // std::string before observers see it.
    zq::Ads::shared()->notifyPushKeyReceived(JniHelper::toStdString(env, key),
                                             JniHelper::toStdString(env, value));
}
