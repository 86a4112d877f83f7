// zq::Helper against the recording host class on a real VM.
#include <functional>

#include "RecordingHost.h"
#include "core/Localized.h"
#include "platform/Helper.h"

using engine::JniHelper;
using engine::JniMethodInfo;
using testing_support::LocalRefAudit;
using testing_support::RecordingHost;
using zq::Helper;
using Button = zq::Helper::DialogBoxButtons;
using Calls = std::vector<std::string>;

namespace {

class HelperTest : public RecordingHost {
protected:
    // Answers a dialog from the Java side. The call runs through to the stored callback before it
    // returns, so tests can check the result on the next line. The number becomes the Button
    // value.
    void hostPresses(int button) {
        JniHelper::callStaticVoidMethod(kRecorder, "dialogAnswered", "(I)V", button);
    }
};

// Checks the exact arguments each operation sends. The host's order can differ from the C++ one:
// the e-mail's address list is the last field of the struct but arrives second. An empty list
// arrives as an array of length 0, and dialog buttons that were not given arrive as empty strings.
// Hour and minute style numbers such as -30 are passed on unchanged.
TEST_F(HelperTest, EveryOperationReachesItsHostMethodWithItsArgumentsInOrder) {
    struct Case {
        std::function<void(Helper&)> call;
        std::string arrived;
    } cases[] = {
        {[](Helper& h) {
             h.presentEmailComposer({"a@b.org", "Hi", "<b>x</b>", {"c@d.org", "e@f.org"}});
         },
         R"(sharedPresentEmailComposer("a@b.org", String[2]{"c@d.org", "e@f.org"}, "Hi", "<b>x</b>"))"},
        {[](Helper& h) {
             h.presentEmailComposer({"", "", "", {}});
         },
         R"(sharedPresentEmailComposer("", String[0]{}, "", ""))"},
        {[](Helper& h) { h.openUrl("https://example.org/a?b=c"); },
         R"(sharedOpenUrl("https://example.org/a?b=c"))"},
        {[](Helper& h) { h.openUrl(""); }, R"(sharedOpenUrl(""))"},
        {[](Helper& h) { h.copyToClipboard("Katze \xF0\x9F\x90\xB1"); },
         "sharedCopyToClipboard(\"Katze \xF0\x9F\x90\xB1\")"},
        {[](Helper& h) { h.scheduleDailyNotificationWithText("Play!", "later", 18, -30); },
         R"(sharedScheduleDailyNotificationWithText("Play!", "later", Integer 18, Integer -30))"},
        {[](Helper& h) { h.unscheduleDailyNotificaton(); }, "sharedUnscheduleDailyNotification()"},
        {[](Helper& h) { h.nativeShareText("share me"); }, R"(sharedNativeShareText("share me"))"},
        {[](Helper& h) { h.nativeShareWhatsApp("wa"); }, R"(sharedNativeShareWhatsApp("wa"))"},
        {[](Helper& h) { h.showDialogBox("T", "M", "OK", [](Button) {}); },
         R"(sharedShowDialogBox("T", "M", "OK", "", ""))"},
        {[](Helper& h) { h.showDialogBox("T", "M", "Yes", "No", [](Button) {}); },
         R"(sharedShowDialogBox("T", "M", "Yes", "No", ""))"},
        {[](Helper& h) { h.showDialogBox("T", "M", "1", "2", "3", [](Button) {}); },
         R"(sharedShowDialogBox("T", "M", "1", "2", "3"))"},
    };
    for (const Case& c : cases) {
        // The e-mail call makes an array and several strings, and each of these references has to
        // be released by the time the call returns.
        LocalRefAudit audit(env);
        c.call(*Helper::shared());
        EXPECT_EQ(audit.live(), 0u) << c.arrived;
        // Expects just this round's call, since reading the record also clears it.
        EXPECT_EQ(calls(), Calls{c.arrived});
    }
}

TEST_F(HelperTest, ChecksReturnTheHostsAnswer) {
    struct Case {
        std::function<bool(Helper&)> check;
        // The host's method name is listed separately because it is not always the C++ name with a
        // prefix: isDeviceTabled asks sharedIsDeviceTablet.
        const char* method;
    } cases[] = {
        {[](Helper& h) { return h.canSendEmail(); }, "sharedCanSendEmail"},
        {[](Helper& h) { return h.isDeviceTabled(); }, "sharedIsDeviceTablet"},
        {[](Helper& h) { return h.hasNetworkConnection(); }, "sharedHasNetworkConnection"},
        {[](Helper& h) { return h.isWhatsAppInstalled(); }, "sharedIsWhatsAppInstalled"},
    };
    for (const Case& c : cases) {
        // With no answer prepared the host says false. The same check then has to turn true, so a
        // result kept from the first query would fail here.
        EXPECT_FALSE(c.check(*Helper::shared())) << c.method;
        answer(c.method, "true");
        EXPECT_TRUE(c.check(*Helper::shared())) << c.method;
        // Two entries confirm that the host was asked both times.
        EXPECT_EQ(calls(), (Calls{std::string(c.method) + "()", std::string(c.method) + "()"}));
    }
}

TEST_F(HelperTest, WithoutHostMethodsEveryOperationDoesNothing) {
    useSparseHost();
    auto helper = Helper::shared();
    bool called = false;
    // Created after the switch of host, so references made by the switch itself are not counted.
    LocalRefAudit audit(env);
    EXPECT_FALSE(helper->canSendEmail());
    EXPECT_FALSE(helper->isDeviceTabled());
    EXPECT_FALSE(helper->hasNetworkConnection());
    EXPECT_FALSE(helper->isWhatsAppInstalled());
    helper->presentEmailComposer({"a@b.org", "s", "b", {"c@d.org"}});
    helper->openUrl("https://example.org");
    helper->copyToClipboard("x");
    helper->scheduleDailyNotificationWithText("a", "b", 1, 2);
    helper->unscheduleDailyNotificaton();
    helper->nativeShareText("x");
    helper->nativeShareWhatsApp("x");
    helper->showDialogBox("T", "M", "OK", [&](Button) { called = true; });
    // Failed lookups must not leave references behind either.
    EXPECT_EQ(audit.live(), 0u);
    EXPECT_FALSE(env->ExceptionCheck());
    // Resets the class loader before the record is read, so that the check runs without the sparse
    // host in place.
    JniHelper::setClassLoader(nullptr);
    EXPECT_TRUE(calls().empty());
    // A dialog that cannot be shown gives no answer; its callback is not called with some default
    // button.
    EXPECT_FALSE(called);
}

// There is one callback slot, and showing a dialog overwrites it. Both answers below therefore go
// to the second dialog, and the first is never told.
TEST_F(HelperTest, TheHostsAnswerReachesTheNewestDialogCallback) {
    auto helper = Helper::shared();
    hostPresses(0);  // no dialog was ever shown: nothing happens

    std::vector<std::string> answers;
    helper->showDialogBox("Download?", "", "Yes", "No",
                          [&](Button b) { answers.push_back("first " + std::to_string(int(b))); });
    helper->showDialogBox("Sure?", "", "Yes", "No",
                          [&](Button b) { answers.push_back("second " + std::to_string(int(b))); });
    hostPresses(1);
    // The callback stays stored after an answer.
    hostPresses(0);
    EXPECT_EQ(answers, (std::vector<std::string>{"second 1", "second 0"}));
}

// Replaces the stored callback while it is running.
TEST_F(HelperTest, ACallbackMayOpenTheNextDialog) {
    auto helper = Helper::shared();
    std::vector<int> answers;
    std::function<void(Button)> next = [&](Button b) { answers.push_back(10 + int(b)); };
    // The closure holds its own copy of next and a reference to answers. If storing the second
    // callback destroyed this closure during its run, the push of 100 would use captures that no
    // longer exist, so the helper has to keep the running one alive.
    helper->showDialogBox("One", "", "OK", [&, next](Button b) {
        answers.push_back(int(b));
        Helper::shared()->showDialogBox("Two", "", "OK", next);  // replaces the running callback
        answers.push_back(100);
    });
    hostPresses(0);
    hostPresses(2);
    // The first press gives 0 and then 100. The second press, with 2, reaches the new callback,
    // which adds 10 and gives 12.
    EXPECT_EQ(answers, (std::vector<int>{0, 100, 12}));
}

TEST_F(HelperTest, TheHostRecordsTheLastLocalNotificationText) {
    EXPECT_EQ(Helper::shared()->getLastLocalNotificationText(), "");
    // The last four bytes are one character outside the basic plane. Java holds it as two UTF-16
    // units, and JNI's modified UTF-8 would turn it into six bytes, so the text needs a true UTF-8
    // conversion.
    JniHelper::callStaticVoidMethod(kRecorder, "notificationText", "(Ljava/lang/String;)V",
                                    std::string("Time to play \xF0\x9F\x90\xB6"));
    EXPECT_EQ(Helper::shared()->getLastLocalNotificationText(), "Time to play \xF0\x9F\x90\xB6");
    // A null Java string arrives as an empty text.
    JniMethodInfo info;
    // The null has to be passed through JNI directly, as the helper call above takes a
    // std::string.
    ASSERT_TRUE(JniHelper::getStaticMethodInfo(info, kRecorder, "notificationText",
                                               "(Ljava/lang/String;)V"));
    env->CallStaticVoidMethod(info.classID, info.methodID, nullptr);
    ASSERT_FALSE(env->ExceptionCheck());
    env->DeleteLocalRef(info.classID);
    // The null replaces the earlier text instead of leaving it in place.
    EXPECT_EQ(Helper::shared()->getLastLocalNotificationText(), "");
}

// Counts first and acts second, so the count is right even when the action removes the observer.
struct CountingObserver : zq::HelperObserver {
    int granted = 0;
    std::function<void()> onGranted;
    void onLocalNotificationPermissionGranted() override {
        ++granted;
        if (onGranted) onGranted();
    }
};

// Lets observers leave and join during a notification. The list being walked must cope with both.
TEST_F(HelperTest, PermissionNotifiesEachObserverOnceWhileTheyComeAndGo) {
    auto helper = Helper::shared();
    helper->requestPermissionForLocalNotification();  // no observers: nothing happens

    CountingObserver observers[3];
    for (auto& o : observers) helper->addObserver(&o);
    helper->addObserver(&observers[0]);  // present already: changes nothing
    CountingObserver late;
    for (auto& o : observers) {
        // The pointer is captured by value because the loop variable is gone by the time the
        // action runs.
        o.onGranted = [&, self = &o] {
            helper->removeObserver(self);
            helper->addObserver(&late);  // joins for the next notification only
        };
    }
    helper->requestPermissionForLocalNotification();
    for (auto& o : observers) EXPECT_EQ(o.granted, 1);
    // All three actions added the late observer during the notification, yet it was not called in
    // it.
    EXPECT_EQ(late.granted, 0);

    // An observer removed by an earlier one before its turn is not called.
    CountingObserver a, b;
    // Observers are called in pointer order, and the order of two locals in memory is not fixed.
    // Sorting them tells which is called first, and that one must do the removing.
    CountingObserver* first = &a < &b ? &a : &b;
    CountingObserver* second = first == &a ? &b : &a;
    // The late observer is still registered from the first part and would otherwise take part in
    // this round.
    helper->removeObserver(&late);
    helper->addObserver(first);
    helper->addObserver(second);
    first->onGranted = [&] { helper->removeObserver(second); };
    helper->requestPermissionForLocalNotification();
    EXPECT_EQ(first->granted, 1);
    EXPECT_EQ(second->granted, 0);
    // The second one was already removed by the first, so this leaves no observer of this test
    // registered.
    helper->removeObserver(first);
}

}  // namespace

// The string table holds Arabic reversed for the engine's labels; the host lays text
// out itself, so it must get the logical order back, and nothing else is touched.
TEST_F(HelperTest, TextsReachTheHostInLogicalOrder) {
    // These are in logical order, the form the host is expected to receive.
    const std::string message = "هل تريد تنزيل أصوات هذه اللغة؟", ok = "موافق";
    const std::string lines = "سطر أول\nسطر ثان";  // reversed as a whole, last line first
    // Builds the form found in the string table, so each text below starts out reversed.
    auto visual = [](const std::string& text) {
        return zq::localized::getReversedUtf8String(text);
    };
    auto helper = Helper::shared();

    // Each argument is judged by itself: the Arabic texts are turned back while "Later" stays as
    // it is.
    helper->showDialogBox("", visual(message), visual(ok), "Later", [](Button) {});
    helper->presentEmailComposer({"a@b.org", visual(ok), visual(lines), {}});
    // A text with Arabic in it is turned as a whole, including the part added here. The trailing "
    // 42" therefore moves to the front and reads "24 ".
    helper->nativeShareText(visual(message) + " 42");
    helper->nativeShareWhatsApp("Katze");
    helper->copyToClipboard(visual(ok));
    helper->scheduleDailyNotificationWithText(visual(ok), "Play", 1, 2);
    helper->openUrl("https://example.org/?q=1");
    // Read once after all seven calls, so this checks their order as well.
    EXPECT_EQ(calls(),
              (Calls{
                  "sharedShowDialogBox(\"\", \"" + message + "\", \"" + ok + "\", \"Later\", \"\")",
                  "sharedPresentEmailComposer(\"a@b.org\", String[0]{}, \"" + ok + "\", \"" +
                      lines + "\")",
                  "sharedNativeShareText(\"24 " + message + "\")",
                  "sharedNativeShareWhatsApp(\"Katze\")",
                  "sharedCopyToClipboard(\"" + ok + "\")",
                  "sharedScheduleDailyNotificationWithText(\"" + ok +
                      "\", \"Play\", Integer 1, Integer 2)",
                  "sharedOpenUrl(\"https://example.org/?q=1\")",
              }));
}
