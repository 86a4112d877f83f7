// The four service wrappers over the package, with the recording host behind
// zq::Helper::openUrl and frames of the real director.
#include <gtest/gtest.h>
#include <moxalo/BuildSettings.h>

#include <cstdlib>
#include <filesystem>

#include "RecordingHost.h"
#include "engine/base/Clock.h"
#include "engine/platform/FileUtils.h"
#include "engine/scene/Director.h"
#include "engine/storage/KeyValueStore.h"
#include "platform/GameMetadata.h"
#include "platform/SWCore.h"
#include "platform/SWHighway.h"
#include "platform/SWLevelUp.h"
#include "platform/SWProfile.h"
#include "services/MemoryStorage.h"

using services::Provider;
using testing_support::LogCapture;
using Lines = std::vector<std::string>;

namespace {

// Each test calls a wrapper, steps the director by whole frames so that pending logins and posts
// can finish, then compares what reached the host, the log and the storage. Results are read from
// two places that behave differently: `calls()` empties the host's record on each look, while
// `log` keeps growing for the whole test. Set-up puts the director and the file utilities in the
// service registry first, takes a mark, and only then creates a wrapper. A test can therefore drop
// the wrappers alone, either to check that they have gone quiet or to start them afresh.
class ServiceWrappersTest : public testing_support::RecordingHost {
protected:
    void SetUp() override {
        RecordingHost::SetUp();
        engine::Director::getInstance()->reset();
        // The result is dropped on purpose: the call makes the file utilities exist before the
        // mark, so that `releaseAll()` leaves them in place.
        engine::FileUtils::getInstance();
        _beforeWrappers = engine::ServiceRegistry::mark();
        // This first use of SWCore comes after the mark, so `releaseAll()` removes it too. The
        // core gets a pointer to a fixture member, which outlives it because `TearDown()` resets
        // the registry before the members are destroyed.
        zq::SWCore::shared()->setStorage(&storage);
    }
    void TearDown() override {
        // The override is static and would carry a frozen time into the next test.
        engine::Clock::clearOverride();
        engine::Director::getInstance()->reset();
        RecordingHost::TearDown();  // the wrappers go with every other service
    }
    // Tears down the wrappers and what came with them; the director and the files stay.
    void releaseAll() const { engine::ServiceRegistry::reset(_beforeWrappers); }
    void frames(int n) {
        for (int i = 0; i < n; ++i) engine::Director::getInstance()->mainLoop(1.0f / 60);
    }
    // The lines of one writer.
    Lines linesOf(const std::string& writer) const {
        Lines out;
        // `rfind` with position 0 can match only at the start of the line, so a writer's name
        // further along in a message does not count.
        for (const auto& line : log.lines)
            if (line.rfind(writer, 0) == 0) out.push_back(line);
        return out;
    }
    // What the system message box showed (one log line each, headless).
    Lines boxes() const { return linesOf("SystemMessageBox:"); }
    services::MemoryStorage storage;
    LogCapture log;
    engine::ServiceRegistry::Mark _beforeWrappers = 0;
};

TEST_F(ServiceWrappersTest, ALoggedOutTwitterPostLogsInFirstThenPostsAndSaysSo) {
    auto* profile = zq::SWProfile::shared();
    profile->init("key", "secret", "client");
    profile->postTwitter("I like the cat", "https://example.org/app", true);
    EXPECT_TRUE(calls().empty()) << "nothing is posted before the login";
    // The login's result arrives during these frames, and the waiting post is made after it; the
    // log below shows that order.
    frames(2);
    EXPECT_EQ(
        calls(),
        Lines{
            R"(sharedOpenUrl("https://twitter.com/intent/tweet?text=I%20like%20the%20cat&url=https%3A%2F%2Fexample.org%2Fapp"))"});
    EXPECT_EQ(boxes(), Lines{"SystemMessageBox: Success!: Sharing message has been posted."});
    EXPECT_EQ(linesOf("SWProfile:"),
              (Lines{
                  "SWProfile: Profile has initialized",
                  "SWProfile: Login to twitter has started ()",
                  "SWProfile: onUserProfileUpdatedEvent",
                  "SWProfile: onLoginFinished ()",
                  "SWProfile: Social action UPDATE_STORY on twitter has started ()",
                  "SWProfile: Social action UPDATE_STORY on twitter has finished ()",
              }));
    // Logged in now: the next post goes out at once.
    profile->postTwitter("again", "", true);
    // The earlier look took the first post away, so the one call here is the new post. No frame
    // runs in between, which proves that it did not wait.
    EXPECT_EQ(calls().size(), 1u);
}

TEST_F(ServiceWrappersTest, OfTwoLoggedOutFacebookPostsOnlyTheSecondIsMade) {
    auto* profile = zq::SWProfile::shared();
    profile->init("key", "secret", "client");
    profile->postFacebook("first", "https://example.org/1", "https://example.org/1.png");
    profile->postFacebook("second", "https://example.org/2", "https://example.org/2.png");
    frames(3);
    EXPECT_EQ(
        calls(),
        Lines{
            R"(sharedOpenUrl("https://www.facebook.com/sharer/sharer.php?u=https%3A%2F%2Fexample.org%2F2"))"});
    // The post's text is not part of the opened address; it shows up only here, in brackets after
    // the result.
    EXPECT_TRUE(
        log.contains("SWProfile: Social action UPDATE_STORY on facebook has finished (second)"));
    EXPECT_TRUE(boxes().empty()) << "Facebook results are only logged";
}

TEST_F(ServiceWrappersTest, AFailedTwitterStorySaysSoAndOtherResultsAreOnlyLogged) {
    auto* profile = zq::SWProfile::shared();
    profile->init("key", "secret", "client");
    profile->getProfile().login(Provider::Twitter);
    profile->getProfile().login(Provider::Google);
    // Both logins finish in this frame, so the posts below are tried at once and not held back for
    // a login.
    frames(1);
    // Without an opener no sharing page can be shown, which is how the test makes posts fail after
    // a good login.
    profile->getProfile().setUrlOpener(nullptr);
    profile->updateTwitterStatus("status", true);  // a status shows no box
    profile->postGoogleP("g", "https://example.org");
    profile->postTwitter("story", "https://example.org", true);
    frames(1);
    // Three calls were made, but only the Twitter story with `true` as its last argument gives a
    // box.
    EXPECT_EQ(boxes(), Lines{"SystemMessageBox: Error!: Posting sharing message has failed."});
    profile->postTwitter("quiet", "https://example.org", false);
    frames(1);
    // `boxes()` reads the whole log again, so a count still at 1 means that the quiet post added
    // none.
    EXPECT_EQ(boxes().size(), 1u);
    EXPECT_TRUE(
        log.contains("SWProfile: Social action UPDATE_STORY on google has FAILED: no way to open "
                     "the sharing page ()"));
}

TEST_F(ServiceWrappersTest, AFailedLoginKeepsThePostForTheNextLogin) {
    auto* profile = zq::SWProfile::shared();
    profile->init("", "");  // Twitter cannot log in without its keys
    profile->postTwitter("later", "https://example.org", false);
    frames(1);
    EXPECT_TRUE(
        log.contains("SWProfile: Login to twitter has failed: the provider parameter consumerKey "
                     "is missing ()"));
    profile->init("key", "secret");
    // No new post is made after the failed login, so the address with `text=later` can come only
    // from the one that was kept.
    profile->getProfile().login(Provider::Twitter);
    frames(2);
    EXPECT_EQ(
        calls(),
        Lines{
            R"(sharedOpenUrl("https://twitter.com/intent/tweet?text=later&url=https%3A%2F%2Fexample.org"))"});
}

TEST_F(ServiceWrappersTest, TheWrappersStopListeningWhenReleased) {
    zq::SWCore::shared();
    zq::SWProfile::shared()->init("key", "secret");
    releaseAll();
    // Initializing the profile logs lines of its own, so the log is emptied after the release and
    // before the events that must go unheard.
    log.lines.clear();
    // These objects belong to no wrapper. Their events would still be logged by a wrapper that had
    // stayed subscribed.
    services::Profile orphan;
    orphan.initialize({});
    services::Core core;
    core.fireCustomEvent("x");
    EXPECT_TRUE(log.lines.empty()) << testing_support::joined(log.lines);
}

TEST_F(ServiceWrappersTest, TheCoreRecordsTheReferrerAndLogsRewards) {
    auto* core = zq::SWCore::shared();
    core->init("QmVkXoRaTnLpZsWcHyF", "Moxalo");
    EXPECT_EQ(storage.getValue(services::Core::kReferrerKey), "Velbrook - Moxalo [Android]");
    // The events are raised on the inner core, not through the wrapper, so the lines below come
    // from the wrapper's listeners.
    core->getCore().giveReward("star");
    core->getCore().takeReward("star");
    core->getCore().fireCustomEvent("party");
    EXPECT_EQ(linesOf("SWCore:"),
              (Lines{"SWCore: Reward star was given", "SWCore: Reward star was taken",
                     "SWCore: Custom event arrived party"}));
}

TEST_F(ServiceWrappersTest, LevelOperationsCheckTheIndex) {
    zq::SWCore::shared()->init("secret", "Moxalo");
    auto* levels = zq::SWLevelUp::shared();
    // With one level only index 0 is valid; 1, 3, 7 and -1 below are all out of range.
    levels->init(1);
    levels->forceOpenAllLevels();
    engine::Clock::setNowForTesting(100);
    levels->onLevelStarted(0);
    // Starting a running level is refused and logged, and the level goes on running.
    levels->onLevelStarted(0);
    EXPECT_TRUE(levels->isLevelRunning(0));
    engine::Clock::setNowForTesting(101.25);
    // The clock counts in seconds and play time in milliseconds: 101.25 - 100 = 1.25 s, which
    // gives 1250.
    EXPECT_EQ(levels->getCurrentPlayTime(0), 1250);
    levels->setLevelLastScore(0, 42, true);
    levels->onLevelEnded(1, true);
    levels->onLevelEnded(0, true);
    EXPECT_EQ(levels->getLevelBestScore(0), 42);
    EXPECT_EQ(levels->getFastestPlayTime(0), 1250);
    // A getter with a bad index logs one line and returns 0 or false.
    EXPECT_EQ(levels->getLevelLastScore(7), 0);
    EXPECT_FALSE(levels->isLevelRunning(1));
    EXPECT_EQ(levels->getSlowestPlayTime(-1), 0);
    levels->openLevel(3);
    levels->setGlobalLastScore(9, false);
    EXPECT_EQ(levels->getGlobalLastScore(), 0) << "not saved";
    levels->setGlobalLastScore(9, true);
    EXPECT_EQ(levels->getGlobalLastScore(), 9);
    EXPECT_EQ(levels->getGlobalBestScore(), 9);
    // The list is exact and in call order, so it also shows that valid getters and the global
    // score calls log nothing.
    EXPECT_EQ(linesOf("SWLevelUp:"),
              (Lines{
                  "SWLevelUp: All levels are force opened.",
                  "SWLevelUp: Started level with index: 0.",
                  "SWLevelUp: Failed to start level with index: 0.",
                  "SWLevelUp: onLevelEnded call with incorrect level index.",
                  "SWLevelUp: Ended level with index: 0.",
                  "SWLevelUp: getLevelLastScore call with incorrect level index.",
                  "SWLevelUp: isLevelRunning call with incorrect level index.",
                  "SWLevelUp: getSlowestTime call with incorrect level index.",
                  "SWLevelUp: openLevel call with incorrect level index.",
              }));
}

TEST_F(ServiceWrappersTest, TheLaunchStartsEveryServiceStoresTheReferrerAndLogsNoSecret) {
    namespace s = moxalo::settings;
    // The real launch: the package keeps its state in the engine's store.
    auto* files = engine::FileUtils::getInstance();
    const std::string before = files->getWritablePath();
    // `mkdtemp` writes the final name over the X's, so this has to be a writable array and not a
    // pointer to a literal.
    char dir[] = "/tmp/moxalo-services-XXXXXX";
    ASSERT_NE(mkdtemp(dir), nullptr);
    files->setWritablePath(dir);
    // Drops the core that set-up tied to the in-memory storage, so that the launch creates its own
    // and the referrer can reach the file.
    releaseAll();
    gamemetadata::initZqServices();
    engine::KeyValueStore::destroyInstance();  // closed and opened again from the file
    EXPECT_EQ(engine::KeyValueStore::getInstance()->getStringForKey(services::Core::kReferrerKey),
              "Velbrook - Moxalo [Android]");
    EXPECT_TRUE(zq::SWHighway::shared()->getService().isInitialized());
    EXPECT_TRUE(zq::SWProfile::shared()->getProfile().isInitialized());
    EXPECT_TRUE(log.contains("SWLevelUp: All levels are force opened."));
    // The search covers the lines of every writer, not just those of the four wrappers.
    const std::string all = testing_support::joined(log.lines);
    for (const char* secret :
         {s::kStorageSecret, s::kOnlineGameKey, s::kOnlineEnvironmentKey, s::kTwitterConsumerKey,
          s::kTwitterConsumerSecret, s::kGoogleClientId})
        EXPECT_EQ(all.find(secret), std::string::npos) << secret;
    // The order matters: the services go before the store they write to, and the store closes
    // before its directory is deleted.
    releaseAll();
    engine::KeyValueStore::destroyInstance();
    files->setWritablePath(before);
    std::filesystem::remove_all(dir);
}

}  // namespace
