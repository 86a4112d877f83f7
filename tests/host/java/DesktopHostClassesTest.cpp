// The desktop host classes of moxalo-host.jar on a real VM, started the way the
// desktop host starts them (headless), with the game's bridge on the other side.
#include <gtest/gtest.h>
#include <moxalo/BuildSettings.h>

#include "engine/base/ServiceRegistry.h"
#include "engine/platform/JniHelper.h"
#include "engine/scene/Director.h"
#include "library/JniDesktopHost.h"
#include "platform/Ads.h"
#include "platform/GameMetadata.h"
#include "platform/Helper.h"
#include "platform/HostBridge.h"
#include "support/JniTestSupport.h"
#include "support/LinkedNatives.h"

using engine::JniHelper;
using testing_support::LogCapture;
using Button = zq::Helper::DialogBoxButtons;

namespace {

// What the library's own linking does by name: the game's six natives and the
// desktop class's, bound to the classes of the jar.
bool linkNatives() {
    using testing_support::nativeMethod;
    // Each entry pairs a Java method name and descriptor with the C++ function behind it. JNI
    // looks methods up by both, so a change to a native method's parameters in the jar has to be
    // repeated here, or registration fails. In the descriptors, a leading "[" marks an array, as
    // in "()[I" for a method that returns an int array.
    const JNINativeMethod desktop[] = {
        nativeMethod("nativeLog", "(Ljava/lang/String;)V",
                     reinterpret_cast<void*>(&Java_moxalo_host_DesktopHost_nativeLog)),
        nativeMethod("nativeShowMessageBox",
                     "(Ljava/lang/String;Ljava/lang/String;[Ljava/lang/String;)I",
                     reinterpret_cast<void*>(&Java_moxalo_host_DesktopHost_nativeShowMessageBox)),
        nativeMethod("nativeSetClipboardText", "(Ljava/lang/String;)Z",
                     reinterpret_cast<void*>(&Java_moxalo_host_DesktopHost_nativeSetClipboardText)),
        nativeMethod("nativeWindowSize", "()[I",
                     reinterpret_cast<void*>(&Java_moxalo_host_DesktopHost_nativeWindowSize)),
        nativeMethod(
            "nativeRunOnEngineThread", "(Ljava/lang/Runnable;)V",
            reinterpret_cast<void*>(&Java_moxalo_host_DesktopHost_nativeRunOnEngineThread)),
    };
    // The game's natives are bound first; if that fails, the desktop class is left alone and the
    // whole start reports failure.
    return testing_support::linkGameNatives() &&
           JniHelper::registerNatives(host::JniDesktopHost::kClassName, desktop,
                                      int(std::size(desktop)));
}

// The Java VM is started once for the whole suite, as a process can't simply create a second one,
// so the tests share one host. What must not leak between them is renewed for each test: the
// service registry is reset before and after, and the log capture is a member of the fixture,
// which gtest builds anew each time.
class DesktopHostClassesTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        // The VM starts in the background; asking whether the host is there waits for it.
        started = zq::HostBridge::startDesktopHost(MOXALO_DESKTOP_HOST_JAR, true, &linkNatives) &&
                  zq::HostBridge::isHostPresent();
    }
    void SetUp() override {
        // A fatal failure here keeps the test body from running, so no test calls into a host that
        // isn't there.
        ASSERT_TRUE(started) << "the desktop host did not start with " << MOXALO_DESKTOP_HOST_JAR;
        env = JniHelper::getEnv();
        engine::ServiceRegistry::reset();
    }
    void TearDown() override {
        // A Java exception left pending would upset later JNI calls in other tests, so it is
        // reported in the test that caused it.
        EXPECT_FALSE(env->ExceptionCheck());
        engine::ServiceRegistry::reset();
    }
    // The lines the host classes wrote.
    std::vector<std::string> hostLines() const {
        // Lines from the native side, such as those starting "HostBridge: ", are left out; the
        // prefix must stand at position 0.
        std::vector<std::string> out;
        for (const auto& line : log.lines)
            if (line.rfind("Host: ", 0) == 0) out.push_back(line);
        return out;
    }
    // Static because SetUpTestSuite runs before a fixture object exists.
    static bool started;
    // Fetched in SetUp, since a JNIEnv belongs to the thread that uses it.
    JNIEnv* env = nullptr;
    LogCapture log;
};
bool DesktopHostClassesTest::started = false;

// Plain words are written bare. Text with spaces, a line break or a comma is quoted, with the
// break written as \n, and empty text appears as "", so that it keeps its place in the line. Lists
// stand in brackets: the quotes around "e, f" show that it is one entry and not two.
TEST_F(DesktopHostClassesTest, EveryCallWritesOneLineThatReadsBackUnambiguously) {
    auto helper = zq::Helper::shared();
    helper->openUrl("https://example.org/x");
    helper->copyToClipboard("two words\nand a line");
    helper->presentEmailComposer({"a@b.org", "Hi", "", {"c@d.org", "e, f"}});
    helper->scheduleDailyNotificationWithText("Play", "", 9, 30);
    EXPECT_FALSE(helper->isWhatsAppInstalled());
    zq::Ads::shared()->onEvent("Event 1", false);
    zq::Ads::shared()->hideBanner(zq::BannerNetworks::AdMob);
    // The whole list is compared, so an additional line from one of the calls fails the test as
    // well.
    EXPECT_EQ(hostLines(), (std::vector<std::string>{
                               "Host: sharedOpenUrl https://example.org/x",
                               R"(Host: sharedCopyToClipboard "two words\nand a line")",
                               R"(Host: sharedPresentEmailComposer a@b.org [c@d.org,"e, f"] Hi "")",
                               R"(Host: sharedScheduleDailyNotificationWithText Play "" 9 30)",
                               "Host: sharedIsWhatsAppInstalled",
                               R"(Host: sharedOnEvent "Event 1" 0)",
                               "Host: sharedHideBanner 0",
                           }));
}

TEST_F(DesktopHostClassesTest, OnlyWebAndMailAddressesAreOpened) {
    const char* refused[] = {"file:///etc/passwd",     "javascript:alert(1)",     "",
                             "-n https://example.org", "https://example.org/a b", "intent://x"};
    // The scheme is matched without regard to case, hence the capitals.
    const char* accepted[] = {"https://example.org/x", "HTTP://example.org",
                              "mailto:a@b.org?subject=Hi"};
    for (const char* url : refused) {
        // Cleared for each address, so the counts below belong to a single call.
        log.lines.clear();
        zq::Helper::shared()->openUrl(url);
        // A refused call leaves two lines, the call itself and the refusal; an accepted one leaves
        // just the first. ASSERT guards the index on the next line.
        ASSERT_EQ(hostLines().size(), 2u) << url;
        EXPECT_NE(hostLines()[1].find("not opening"), std::string::npos) << url;
    }
    for (const char* url : accepted) {
        log.lines.clear();
        zq::Helper::shared()->openUrl(url);
        EXPECT_EQ(hostLines().size(), 1u) << url;
    }
}

// In the first case the empty entry between the two copies is skipped, the line break becomes
// %0D%0A, and the two UTF-8 bytes of the umlaut become %C3%BC. Empty fields leave no trace, down
// to a bare "mailto:". In the last case "?" and "=" in the recipient are encoded, which keeps them
// part of the address instead of starting a new field.
TEST_F(DesktopHostClassesTest, TheMailAddressCarriesEveryFieldEncoded) {
    struct Case {
        const char* recipient;
        std::vector<std::string> others;
        const char* subject;
        const char* body;
        const char* address;
    } cases[] = {
        {"to@x.org",
         {"c@d.org", "", "e@f.org"},
         "Hi & bye",
         "Line 1\nLine 2 \xC3\xBC",
         "mailto:to@x.org?cc=c@d.org,e@f.org&subject=Hi%20%26%20bye&body=Line%201%0D%0ALine%202%20%"
         "C3%BC"},
        {"", {}, "", "", "mailto:"},
        {"", {}, "s", "", "mailto:?subject=s"},
        // Nothing inside a field can add a field or a recipient.
        {"a@b.org?bcc=evil@x.org",
         {},
         "x&bcc=evil@x.org",
         "<p>\"q\"</p>",
         "mailto:a@b.org%3Fbcc%3Devil@x.org?subject=x%26bcc%3Devil%40x.org&body=%3Cp%3E%22q%22%3C%"
         "2Fp%3E"},
    };
    for (const Case& c : cases) {
        // The Java method is called directly, so the address is tested without a mail program
        // being opened. The descriptor lists a string, a string array and two strings, in the
        // order of the arguments after it.
        std::string address = JniHelper::callStaticStringMethod(
            "moxalo/host/Mailto", "build",
            "(Ljava/lang/String;[Ljava/lang/String;Ljava/lang/String;Ljava/lang/String;)Ljava/lang/"
            "String;",
            std::string(c.recipient), c.others, std::string(c.subject), std::string(c.body));
        EXPECT_EQ(address, c.address);
    }
}

// Buttons are counted from 0, so answer 1 arrives as Button::Second. An answer out of range is
// logged and leaves the dialog open, which is why the answer after it still counts; the callback
// runs once in all.
TEST_F(DesktopHostClassesTest, AHeadlessDialogWaitsForTheAutomationAnswer) {
    std::vector<Button> answers;
    auto helper = zq::Helper::shared();
    helper->showDialogBox("Get the voices?", "German", "Yes", "No",
                          [&](Button b) { answers.push_back(b); });
    // showDialogBox returns without waiting for a choice, so nothing has been answered yet.
    EXPECT_TRUE(answers.empty());
    zq::HostBridge::answerDialog(2);  // only two buttons
    zq::HostBridge::answerDialog(1);
    zq::HostBridge::answerDialog(0);  // answered already: the dialog is closed
    EXPECT_EQ(answers, std::vector<Button>{Button::Second});
    EXPECT_EQ(hostLines(), (std::vector<std::string>{
                               R"(Host: sharedShowDialogBox "Get the voices?" German Yes No "")",
                               "Host: answerDialog 2",
                               "Host: the dialog has no button 2",
                               "Host: answerDialog 1",
                               "Host: answerDialog 0",
                               "Host: no dialog is open",
                           }));
}

TEST_F(DesktopHostClassesTest, TheAdsLaunchLogsNoKey) {
    namespace s = moxalo::settings;
    gamemetadata::initZqAds();
    // Joins the complete capture and not just the host's lines, so a key written by the native
    // side would be found too.
    const std::string all = testing_support::joined(log.lines);
    for (const char* secret : {s::kFlurryApiKey, s::kTapJoyKey1, s::kTapJoyKey2, s::kAdMobAdUnit1,
                               s::kAdMobAdUnit2, s::kAnalyticsTrackingId})
        EXPECT_EQ(all.find(secret), std::string::npos) << secret;
    // A marker stands in the place of each key, so the log still shows that the call was made and
    // with how many arguments.
    EXPECT_TRUE(log.contains("Host: sharedInitFlurry <hidden:20>"));
    EXPECT_TRUE(log.contains("Host: sharedInitAdMob <hidden:38> <hidden:38> false false"));
}

// Writes the three kinds of callback into one list, so their order relative to each other can be
// checked.
struct PushObserver : zq::AdsObserver {
    std::vector<std::string> seen;
    void onWillPresentInterstitial() override { seen.push_back("present"); }
    void onDidDismissInterstitial() override { seen.push_back("dismiss"); }
    void onPushKeyReceived(std::string key, std::string value) override {
        seen.push_back(key + "=" + value);
    }
};

TEST_F(DesktopHostClassesTest, AutomationPlaysTheHostsPartOfInterstitialsAndPushes) {
    PushObserver observer;
    zq::Ads::shared()->addObserver(&observer);
    // A push for a key that nobody listens for is dropped, not kept: "early" must not turn up
    // after listenForPushKey.
    zq::HostBridge::receivePush("watched_key", "early");  // not listened for yet
    zq::Ads::shared()->listenForPushKey("watched_key");
    zq::HostBridge::receivePush("watched_key", "https://example.org/x");
    zq::HostBridge::receivePush("other_key", "x");
    zq::HostBridge::presentInterstitial();
    zq::HostBridge::dismissInterstitial();
    EXPECT_EQ(observer.seen, (std::vector<std::string>{"watched_key=https://example.org/x",
                                                       "present", "dismiss"}));
    EXPECT_TRUE(log.contains("Host: push key other_key is not listened for"));
    // The observer was registered by address and lives on this function's stack, so it has to be
    // removed before the function ends. The registry reset in TearDown comes after that.
    zq::Ads::shared()->removeObserver(&observer);
}

// The limit lies between 1280x800, a ratio of 1.6 that counts as a tablet, and 1280x720, about
// 1.78, which doesn't. 768x1024 shows that an upright window is judged like its sideways twin.
TEST_F(DesktopHostClassesTest, TheTabletCheckFollowsTheWindowsShape) {
    auto* director = engine::Director::getInstance();
    // The director is shared by the whole process, so its size is saved here and put back at the
    // end for the tests that follow.
    const engine::Size before = director->getWinSize();
    struct Case {
        float width, height;
        bool tablet;
    } cases[] = {{1600, 800, false},
                 {1280, 720, false},
                 {1024, 768, true},
                 {1280, 800, true},
                 {768, 1024, true}};
    for (const Case& c : cases) {
        director->setWinSize(engine::Size(c.width, c.height));
        EXPECT_EQ(zq::Helper::shared()->isDeviceTabled(), c.tablet) << c.width << "x" << c.height;
    }
    director->setWinSize(before);
}

// This test leaves the process without a host, and SetUpTestSuite won't start it again. Tests that
// need the host therefore belong above it.
TEST_F(DesktopHostClassesTest, AMissingJarMeansNoHost) {
    EXPECT_FALSE(
        zq::HostBridge::startDesktopHost("/nonexistent/moxalo-host.jar", true, &linkNatives));
    EXPECT_FALSE(zq::HostBridge::isHostPresent());
    EXPECT_TRUE(log.contains(
        "HostBridge: no host is present (no host classes at /nonexistent/moxalo-host.jar)"));
    // Emptied so that the comparison below sees what runWithoutHost writes and nothing from the
    // failed start.
    log.lines.clear();
    zq::HostBridge::runWithoutHost();
    EXPECT_EQ(
        log.lines,
        (std::vector<std::string>{
            "HostBridge: no host is present (started without a host); host calls do nothing"}));
}

}  // namespace
