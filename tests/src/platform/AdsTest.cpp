// zq::Ads against the recording host class on a real VM.
#include <functional>

#include "RecordingHost.h"
#include "platform/Ads.h"

using engine::JniHelper;
using testing_support::LocalRefAudit;
using testing_support::RecordingHost;
using zq::Ads;
using Calls = std::vector<std::string>;

namespace {

class AdsTest : public RecordingHost {};

// Walks a table of networks, each with its own parameter class, and compares the Java call that
// arrives. Strings are recorded in quotes and other values with their Java class, so AdMob's last
// two arguments read "Boolean true, Boolean false".
TEST_F(AdsTest, EveryNetworkStartsWithItsOwnParameters) {
    struct Case {
        zq::AdNetworks network;
        // A factory, so that the parameters are created inside the loop and destroyed at the end
        // of each round.
        std::function<std::unique_ptr<zq::AdNetworkParams>()> params;
        std::string arrived;
    } cases[] = {
        {zq::AdNetworks::AdMob,
         [] { return std::make_unique<zq::AdMobParams>("u1", "u2", true, false); },
         R"(sharedInitAdMob("u1", "u2", Boolean true, Boolean false))"},
        {zq::AdNetworks::Chartboost,
         [] { return std::make_unique<zq::ChartboostParams>("c1", "c2"); },
         R"(sharedInitChartboost("c1", "c2"))"},
        {zq::AdNetworks::AppLovin, [] { return std::make_unique<zq::AppLovinParams>("al"); },
         R"(sharedInitAppLovin("al"))"},
        {zq::AdNetworks::AdColony, [] { return std::make_unique<zq::AdColonyParams>("ac1", ""); },
         R"(sharedInitAdColony("ac1", ""))"},
        {zq::AdNetworks::TapJoy, [] { return std::make_unique<zq::TapJoyParams>("t1", "t2"); },
         R"(sharedInitTapJoy("t1", "t2"))"},
        {zq::AdNetworks::Flurry, [] { return std::make_unique<zq::FlurryParams>("fk"); },
         R"(sharedInitFlurry("fk"))"},
        {zq::AdNetworks::GoogleAnalytics,
         [] { return std::make_unique<zq::GoogleAnalyticsParams>("UA-1"); },
         R"(sharedInitGoogleAnalytics("UA-1"))"},
        {zq::AdNetworks::UnityAds, [] { return std::make_unique<zq::UnityAdsParams>("ua"); },
         R"(sharedInitUnityAds("ua"))"},
        {zq::AdNetworks::AmazonViaAdMob,
         [] { return std::make_unique<zq::AmazonViaAdMobParams>("am", true); },
         R"(sharedInitAmazonViaAdMob("am", Boolean true))"},
    };
    for (const Case& c : cases) {
        // Starts before the call so that live() covers the references the call makes. Local
        // references made outside a Java-called method are not released on return, so the bridge
        // has to delete its own.
        LocalRefAudit audit(env);
        auto params = c.params();
        Ads::shared()->initNetwork(c.network, params.get());
        EXPECT_EQ(audit.live(), 0u) << c.arrived;
        // One entry is expected in each round, which holds because reading calls() also empties
        // the record.
        EXPECT_EQ(calls(), Calls{c.arrived});
    }
}

// The network value and the class of the parameters have to agree before anything is sent to the
// host.
TEST_F(AdsTest, ParametersOfAnotherNetworkOrNoneStartNothing) {
    zq::TapJoyParams tapJoy("t1", "t2");
    zq::ChartboostParams chartboost("c1", "c2");
    zq::FlurryParams flurry("f");
    auto ads = Ads::shared();
    ads->initNetwork(zq::AdNetworks::Flurry, &tapJoy);
    ads->initNetwork(zq::AdNetworks::TapJoy, &chartboost);  // same fields, other network
    ads->initNetwork(zq::AdNetworks::AdMob, nullptr);
    // Numbers without a network behind them are ignored, even when the parameters are a valid
    // object.
    ads->initNetwork(static_cast<zq::AdNetworks>(9), &flurry);
    ads->initNetwork(static_cast<zq::AdNetworks>(-1), &flurry);
    EXPECT_TRUE(calls().empty());
}

// Checks the plain requests. Enum values cross as their number, so the cast 7 arrives as "Integer
// 7" with no range check, and onEvent's flag arrives as Integer 0 or 1, unlike the Boolean values
// used at network start. Empty strings are passed on as they are.
TEST_F(AdsTest, EveryRequestReachesItsHostMethodWithItsArgumentsInOrder) {
    struct Case {
        std::function<void(Ads&)> call;
        std::string arrived;
    } cases[] = {
        {[](Ads& a) { a.setMinDelayBetweenEvents(180); },
         "sharedSetMinDelayBetweenEvents(Integer 180)"},
        {[](Ads& a) { a.setDelayBetweenAdRequestsAfterFail(15); },
         "sharedSetDelayBetweenAdRequestsAfterFail(Integer 15)"},
        {[](Ads& a) { a.showBanner(zq::BannerNetworks::AdMob); }, "sharedShowBanner(Integer 0)"},
        {[](Ads& a) { a.hideBanner(zq::BannerNetworks::AdMob); }, "sharedHideBanner(Integer 0)"},
        {[](Ads& a) { a.addNetworkToEvent(zq::InterstitialNetworks::AdMob, "Event 1"); },
         R"(sharedAddNetworkToEvent(Integer 0, "Event 1"))"},
        {[](Ads& a) { a.onEvent("Event 1", false); }, R"(sharedOnEvent("Event 1", Integer 0))"},
        {[](Ads& a) { a.onEvent("", true); }, R"(sharedOnEvent("", Integer 1))"},
        {[](Ads& a) { a.showRewardedVideo(static_cast<zq::RewardedVideoNetworks>(7)); },
         "sharedShowRewardedVideo(Integer 7)"},
        {[](Ads& a) { a.logFlurry("level done"); }, R"(sharedLogFlurry("level done"))"},
        {[](Ads& a) { a.listenForPushKey("new_game_url"); },
         R"(sharedListenForPushKey("new_game_url"))"},
    };
    for (const Case& c : cases) {
        c.call(*Ads::shared());
        EXPECT_EQ(calls(), Calls{c.arrived});
    }
}

// Checks the queries twice, first with a host that answers and then with one that lacks the class.
TEST_F(AdsTest, QueriesReturnTheHostsAnswerAndNeutralValuesWithoutAHost) {
    auto ads = Ads::shared();
    auto video = static_cast<zq::RewardedVideoNetworks>(3);
    EXPECT_EQ(ads->getAdvertisingID(), "") << "a null answer is an empty string";
    // Answers are prepared as text and come back in the type of the method: "50.5" as a float,
    // "true" as a boolean.
    answer("sharedGetBannerHeight", "50.5");
    answer("sharedIsRewardedVideoAvailable", "true");
    // The last two bytes are one accented letter in UTF-8. They must survive the way through a
    // Java string unchanged.
    answer("sharedGetAdvertisingID", "ad-\xC3\xA9");
    LocalRefAudit audit(env);
    EXPECT_FLOAT_EQ(ads->getBannerHeight(zq::BannerNetworks::AdMob), 50.5f);
    EXPECT_TRUE(ads->isRewardedVideoAvailable(video));
    EXPECT_EQ(ads->getAdvertisingID(), "ad-\xC3\xA9");
    EXPECT_EQ(audit.live(), 0u);
    // The first entry is the query made before any answer was prepared, so the advertising ID
    // appears twice.
    EXPECT_EQ(calls(),
              (Calls{"sharedGetAdvertisingID()", "sharedGetBannerHeight(Integer 0)",
                     "sharedIsRewardedVideoAvailable(Integer 3)", "sharedGetAdvertisingID()"}));

    useSparseHost();  // the sparse jar has no ads class at all
    // Without the class the queries fall back to 0, false and the empty string, and the requests
    // below are dropped.
    EXPECT_EQ(ads->getBannerHeight(zq::BannerNetworks::AdMob), 0.0f);
    EXPECT_FALSE(ads->isRewardedVideoAvailable(video));
    EXPECT_EQ(ads->getAdvertisingID(), "");
    zq::FlurryParams flurry("f");
    ads->initNetwork(zq::AdNetworks::Flurry, &flurry);
    ads->onEvent("Event 1", true);
    ads->hideBanner(zq::BannerNetworks::AdMob);
    // A failed class lookup raises a Java exception. Left pending, it would make most later JNI
    // calls invalid, so the bridge has to clear it.
    EXPECT_FALSE(env->ExceptionCheck());
    // The class loader is reset before the record is read; the empty record then shows that none
    // of the calls above got through.
    JniHelper::setClassLoader(nullptr);
    EXPECT_TRUE(calls().empty());
}

// Writes each notification into a shared journal; may run an action while notified.
struct JournalObserver : zq::AdsObserver {
    // Keeps a reference to the journal, which therefore has to outlive the observer. Sharing one
    // journal is what makes the order between observers visible.
    JournalObserver(std::string name, std::vector<std::string>& journal)
        : name(std::move(name)), journal(journal) {}
    std::string name;
    std::vector<std::string>& journal;
    // Runs after the entry is written, so an observer that removes itself here has still left its
    // mark.
    std::function<void()> onDismiss;
    void onWillPresentInterstitial() override { journal.push_back(name + " present"); }
    void onDidDismissInterstitial() override {
        journal.push_back(name + " dismiss");
        if (onDismiss) onDismiss();
    }
    void onVideoRewardReceived(zq::RewardedVideoNetworks network, unsigned amount) override {
        journal.push_back(name + " reward " + std::to_string(int(network)) + " " +
                          std::to_string(amount));
    }
    // Both strings come by value. If the observers shared them, the changes made after the entry
    // would show in the next one: b would write "other_key!=" with no value.
    void onPushKeyReceived(std::string key, std::string value) override {
        journal.push_back(name + " push " + key + "=" + value);
        key += "!";  // each observer has its own copies
        value.clear();
    }
};

// Sends notifications the whole way, from the recorder's Java methods back into the native
// observers.
TEST_F(AdsTest, TheHostsNotificationsReachEveryObserverInPointerOrder) {
    std::vector<std::string> journal;
    JournalObserver observers[2] = {{"a", journal},
                                    {"b", journal}};  // array order is pointer order
    auto ads = Ads::shared();
    for (auto& o : observers) ads->addObserver(&o);
    // Adding an observer again changes nothing: b still has a single entry per notification below.
    ads->addObserver(&observers[1]);

    JniHelper::callStaticVoidMethod(kRecorder, "interstitialWillPresent", "()V");
    JniHelper::callStaticVoidMethod(kRecorder, "interstitialDismissed", "()V");
    // The first number is the network and the second the amount, which gives "reward 2 25" in the
    // journal.
    JniHelper::callStaticVoidMethod(kRecorder, "videoReward", "(II)V", 2, 25);
    JniHelper::callStaticVoidMethod(kRecorder, "pushKey", "(Ljava/lang/String;Ljava/lang/String;)V",
                                    std::string("other_key"), std::string("x \xE2\x9C\x93"));
    EXPECT_EQ(journal, (std::vector<std::string>{"a present", "b present", "a dismiss", "b dismiss",
                                                 "a reward 2 25", "b reward 2 25",
                                                 "a push other_key=x \xE2\x9C\x93",
                                                 "b push other_key=x \xE2\x9C\x93"}));

    // A null Java string arrives as an empty string.
    journal.clear();
    // Uses JNI directly, because a std::string argument cannot stand for a Java null.
    engine::JniMethodInfo info;
    ASSERT_TRUE(JniHelper::getStaticMethodInfo(info, kRecorder, "pushKey",
                                               "(Ljava/lang/String;Ljava/lang/String;)V"));
    jstring key = JniHelper::newString(env, "k");
    env->CallStaticVoidMethod(info.classID, info.methodID, key, nullptr);
    ASSERT_FALSE(env->ExceptionCheck());
    // The string and the class in info are local references owned by this test, so it deletes them
    // itself.
    env->DeleteLocalRef(key);
    env->DeleteLocalRef(info.classID);
    EXPECT_EQ(journal, (std::vector<std::string>{"a push k=", "b push k="}));
    // The observers live on the stack and are registered by pointer, so they must leave the list
    // before the test returns.
    for (auto& o : observers) ads->removeObserver(&o);
}

// Changes the observer list in the middle of a notification. The one removed stands between two
// others, so a loop that lost its place would skip c or call something twice.
TEST_F(AdsTest, AnObserverRemovingItselfIsNotifiedOnceAndTheOthersStillAre) {
    std::vector<std::string> journal;
    JournalObserver observers[3] = {{"a", journal}, {"b", journal}, {"c", journal}};
    auto ads = Ads::shared();
    for (auto& o : observers) ads->addObserver(&o);
    observers[1].onDismiss = [&] { ads->removeObserver(&observers[1]); };
    JniHelper::callStaticVoidMethod(kRecorder, "interstitialDismissed", "()V");
    EXPECT_EQ(journal, (std::vector<std::string>{"a dismiss", "b dismiss", "c dismiss"}));

    journal.clear();
    JniHelper::callStaticVoidMethod(kRecorder, "interstitialDismissed", "()V");
    // The second round shows that the removal lasted: b is gone, a and c remain.
    EXPECT_EQ(journal, (std::vector<std::string>{"a dismiss", "c dismiss"}));
    // This removes b a second time, which has no effect.
    for (auto& o : observers) ads->removeObserver(&o);
}

}  // namespace
