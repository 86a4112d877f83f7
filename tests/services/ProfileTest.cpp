// The profile module: login states, requests and their events across frames.
#include "EventRecorder.h"
#include "services/Profile.h"
#include "support/EngineFixture.h"

using services::Profile;
using services::Provider;
using testing_support::EventRecorder;
using Seen = std::vector<std::string>;
namespace ev = services::events;

namespace {

class ProfileTest : public testing_support::EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        // Only the events in this list are recorded. One that is not listed can be fired without
        // any test here noticing, so a new kind of event has to be added before it can be checked.
        recorder = std::make_unique<EventRecorder>(std::vector<const char*>{
            ev::kProfileInitialized, ev::kLoginStarted, ev::kLoginFinished, ev::kLoginFailed,
            ev::kLoginCancelled, ev::kLogoutStarted, ev::kLogoutFinished, ev::kLogoutFailed,
            ev::kSocialActionStarted, ev::kSocialActionFinished, ev::kSocialActionFailed,
            ev::kUserProfileUpdated, ev::kGetFeedStarted, ev::kGetFeedFinished,
            ev::kGetContactsFailed});
        profile = std::make_unique<Profile>();
        // Addresses are collected instead of being opened.
        profile->setUrlOpener([this](const std::string& url) { opened.push_back(url); });
        // Facebook gets no entry because it needs no parameters; it can be logged in to all the
        // same.
        profile->initialize({{Provider::Twitter, {{"consumerKey", "k"}, {"consumerSecret", "s"}}},
                             {Provider::Google, {{"clientId", "c"}}}});
        // Drops the events of the set-up, so that each test starts with an empty record.
        recorder->take();
    }
    // A login is finished on the frame after the request, so one frame has to run before the state
    // can be relied on. The events of the login are then thrown away.
    void logIn(Provider p) {
        profile->login(p);
        frames(1);
        recorder->take();
    }
    std::unique_ptr<EventRecorder> recorder;
    std::unique_ptr<Profile> profile;
    std::vector<std::string> opened;
};

TEST_F(ProfileTest, ALoginStartsAtOnceAndFinishesOnTheNextFrame) {
    profile->login(Provider::Twitter, "p1");
    // The second request leaves no event at all, and the login that finishes below still carries
    // the payload p1.
    profile->login(Provider::Twitter, "p2");  // one login at a time
    EXPECT_EQ(recorder->take(), Seen{"login_started twitter payload=p1"});
    EXPECT_FALSE(profile->isLoggedIn(Provider::Twitter));
    frames(1);
    // The user profile is announced before the login is reported as finished, so a listener to the
    // latter can count on the profile being there.
    EXPECT_EQ(recorder->take(), (Seen{"user_profile_updated twitter user=local-twitter",
                                      "login_finished twitter payload=p1 user=local-twitter"}));
    EXPECT_TRUE(profile->isLoggedIn(Provider::Twitter));
    EXPECT_FALSE(profile->isLoggedIn(Provider::Facebook));

    // Neither a start nor a profile update is announced this time, but the answer still waits for
    // the next frame.
    profile->login(Provider::Twitter);  // logged in already: just the answer
    frames(1);
    EXPECT_EQ(recorder->take(), Seen{"login_finished twitter user=local-twitter"});
}

TEST_F(ProfileTest, LoginsFailWithoutParametersOrInitialisation) {
    // Initialising again replaces the earlier parameters: Google's clientId from SetUp is gone,
    // and Twitter is left without its consumerSecret.
    profile->initialize({{Provider::Twitter, {{"consumerKey", "k"}}}});
    recorder->take();
    profile->login(Provider::Twitter);
    profile->login(Provider::Google);
    profile->login(Provider::Facebook);  // needs nothing
    frames(1);
    // A start is announced at once, while failures wait for the frame. That is why Facebook's
    // start comes first although it was asked last; the answers then follow in the order of the
    // requests.
    EXPECT_EQ(recorder->take(),
              (Seen{"login_started facebook",
                    "login_failed twitter message=the provider parameter consumerSecret is missing",
                    "login_failed google message=the provider parameter clientId is missing",
                    "user_profile_updated facebook user=local-facebook",
                    "login_finished facebook user=local-facebook"}));
    Profile fresh;
    fresh.login(Provider::Facebook);
    frames(1);
    // The recorder hears this second profile too, because events travel through the shared
    // dispatcher and not through the profile object.
    EXPECT_EQ(recorder->take(),
              Seen{"login_failed facebook message=the profile module is not initialised"});
}

TEST_F(ProfileTest, LoggingOutCancelsALoginUnderWay) {
    profile->login(Provider::Google, "x");
    profile->logout(Provider::Google);
    // Two frames give the completion of the abandoned login time to arrive, if it were still
    // pending. Only the cancellation may be seen, with the payload of the login it ended.
    frames(2);
    EXPECT_EQ(recorder->take(),
              (Seen{"login_started google payload=x", "login_cancelled google payload=x"}));
    EXPECT_FALSE(profile->isLoggedIn(Provider::Google));

    profile->logout(Provider::Google);
    frames(1);
    EXPECT_EQ(recorder->take(), Seen{"logout_failed google message=not logged in"});
    logIn(Provider::Google);
    profile->logout(Provider::Google);
    // The state changes within the call; only the finished event waits for the frame.
    EXPECT_FALSE(profile->isLoggedIn(Provider::Google));
    frames(1);
    EXPECT_EQ(recorder->take(), (Seen{"logout_started google", "logout_finished google"}));
}

TEST_F(ProfileTest, StoriesAndStatusesOpenTheSharingPageWithTheirTextsEncoded) {
    profile->updateStory(Provider::Twitter, "Hi & bye", "", "", "", "https://e.org/a?b=1", "",
                         "pay");
    frames(1);
    EXPECT_EQ(recorder->take(),
              Seen{"social_action_failed twitter payload=pay message=not logged in with twitter"});
    // The login is checked before the address is handed over, so a refused story opens nothing.
    EXPECT_TRUE(opened.empty());

    for (Provider p : {Provider::Facebook, Provider::Twitter, Provider::Google}) logIn(p);
    // The two bytes at the end are one letter in UTF-8 and are encoded byte by byte as %C3%BC. The
    // "&" has to become %26, or it would end the text parameter and begin another.
    profile->updateStory(Provider::Twitter, "Hi & bye \xC3\xBC", "", "", "", "https://e.org/a?b=1",
                         "", "pay");
    EXPECT_EQ(recorder->take(), Seen{"social_action_started twitter payload=pay"});
    frames(1);
    EXPECT_EQ(recorder->take(), Seen{"social_action_finished twitter payload=pay"});
    // Only the link reaches this address, as the parameter u. The picture and the last argument do
    // not appear in it.
    profile->updateStoryDialog(Provider::Facebook, "", "", "", "https://e.org/",
                               "https://e.org/p.png", "msg");
    profile->updateStatus(Provider::Google, "status text");
    // With neither text nor link the address has no query part, not even a question mark.
    profile->updateStatus(Provider::Facebook, "");
    EXPECT_EQ(opened, (std::vector<std::string>{
                          "https://twitter.com/intent/"
                          "tweet?text=Hi%20%26%20bye%20%C3%BC&url=https%3A%2F%2Fe.org%2Fa%3Fb%3D1",
                          "https://www.facebook.com/sharer/sharer.php?u=https%3A%2F%2Fe.org%2F",
                          "https://plus.google.com/share?text=status%20text",
                          "https://www.facebook.com/sharer/sharer.php",
                      }));
}

TEST_F(ProfileTest, WithoutAnOpenerASocialActionFails) {
    logIn(Provider::Twitter);
    profile->setUrlOpener(nullptr);
    profile->updateStatus(Provider::Twitter, "x");
    frames(1);
    // There is no started event: the missing opener is noticed before the action is announced.
    EXPECT_EQ(recorder->take(),
              Seen{"social_action_failed twitter message=no way to open the sharing page"});
}

TEST_F(ProfileTest, FeedAndContactsNeedALogin) {
    profile->getContacts(Provider::Facebook, "c");
    frames(1);
    EXPECT_EQ(recorder->take(),
              Seen{"get_contacts_failed facebook payload=c message=not logged in with facebook"});
    logIn(Provider::Facebook);
    profile->getFeed(Provider::Facebook, "f");
    frames(1);
    EXPECT_EQ(recorder->take(), (Seen{"get_feed_started facebook payload=f",
                                      "get_feed_finished facebook payload=f"}));
}

TEST_F(ProfileTest, CompletionsOfAProfileThatIsGoneAreDropped) {
    logIn(Provider::Twitter);
    profile->updateStatus(Provider::Twitter, "x");
    profile->login(Provider::Google);
    recorder->take();
    // Two completions are pending here, one for the status and one for the Google login. The
    // frames that follow must neither touch the destroyed profile nor announce anything for it.
    profile.reset();
    frames(2);
    EXPECT_TRUE(recorder->take().empty());
}

}  // namespace
