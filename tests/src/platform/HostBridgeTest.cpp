// The ads launch configuration and the build settings of the networks.
#include <moxalo/BuildSettings.h>

#include <regex>

#include "RecordingHost.h"
#include "platform/GameMetadata.h"
#include "platform/HostBridge.h"

using testing_support::RecordingHost;
using Calls = std::vector<std::string>;

namespace {

class HostBridgeTest : public RecordingHost {};

// Runs the whole ads configuration and compares the complete list of host calls, so an extra,
// missing or moved call fails.
TEST_F(HostBridgeTest, TheAdsLaunchConfigurationStartsTheNetworksInOrder) {
    namespace s = moxalo::settings;
    // The event names are compared with literal text, because they reach the host as plain
    // strings; renaming one needs a change here too.
    const char* const names[] = {gamemetadata::kEventOnResume, gamemetadata::kEventOnLevelEnded,
                                 gamemetadata::kEvent1, gamemetadata::kEvent2,
                                 gamemetadata::kEvent3};
    EXPECT_EQ(
        std::vector<std::string>(std::begin(names), std::end(names)),
        (std::vector<std::string>{"On Resume", "On Level Ended", "Event 1", "Event 2", "Event 3"}));
    gamemetadata::initZqAds();
    // Puts a setting in quotes, the way the recorder writes strings.
    auto q = [](const char* text) { return "\"" + std::string(text) + "\""; };
    // The four networks come first, then the delay, the event and the push key. Identifiers are
    // taken from the build settings, so a new value there needs no change here, while 180 and the
    // names are fixed.
    EXPECT_EQ(calls(), (Calls{
                           "sharedInitFlurry(" + q(s::kFlurryApiKey) + ")",
                           "sharedInitTapJoy(" + q(s::kTapJoyKey1) + ", " + q(s::kTapJoyKey2) + ")",
                           "sharedInitAdMob(" + q(s::kAdMobAdUnit1) + ", " + q(s::kAdMobAdUnit2) +
                               ", Boolean false, Boolean false)",
                           "sharedInitGoogleAnalytics(" + q(s::kAnalyticsTrackingId) + ")",
                           "sharedSetMinDelayBetweenEvents(Integer 180)",
                           R"(sharedAddNetworkToEvent(Integer 0, "Event 1"))",
                           R"(sharedListenForPushKey("new_game_url"))",
                       }));
}

// Needs no Java VM, hence the plain test. It checks the form of each setting, not its value.
TEST(BuildSettingsTest, IdentifiersHaveTheirNetworksForms) {
    namespace s = moxalo::settings;
    // Lower-case hexadecimal only, in groups of 8, 4, 4, 4 and 12 digits.
    const std::string uuid = "[0-9a-f]{8}-[0-9a-f]{4}-[0-9a-f]{4}-[0-9a-f]{4}-[0-9a-f]{12}";
    struct Case {
        const char* value;
        std::string form;
    } cases[] = {
        {s::kFlurryApiKey, "[A-Z0-9]{20}"},
        {s::kTapJoyKey1, uuid},
        {s::kTapJoyKey2, "[A-Za-z0-9]{20}"},
        {s::kAdMobAdUnit1, "ca-app-pub-[0-9]{16}/[0-9]{10}"},
        {s::kAdMobAdUnit2, "ca-app-pub-[0-9]{16}/[0-9]{10}"},
        {s::kAnalyticsTrackingId, "UA-[0-9]{8}-[0-9]"},
        {s::kStorageSecret, "[A-Za-z]{19}"},
        {s::kOnlineGameKey, uuid},
        {s::kOnlineEnvironmentKey, uuid},
        {s::kTwitterConsumerKey, "[A-Za-z0-9]{25}"},
        {s::kTwitterConsumerSecret, "[A-Za-z0-9]{50}"},
        {s::kGoogleClientId, "[0-9]{12}-[A-Za-z0-9]{32}\\.apps\\.googleusercontent\\.com"},
    };
    // regex_match has to cover the whole value, so one character too many, even a space at the
    // end, fails.
    for (const Case& c : cases)
        EXPECT_TRUE(std::regex_match(c.value, std::regex(c.form))) << c.value;
    EXPECT_STREQ(s::kProductName, "Moxalo");
}

}  // namespace
