/*
 * Turns each request into a static JNI call on kClassName, found by method name and signature
 * string. Texts for people pass through HostText::logicalOrder on the way out, while links and
 * mail recipients go unchanged. Answers return through the two exported natives at the end, which
 * reach the same shared instance. A dialog spans both directions: showDialogBox stores the
 * callback, and onDialogBoxCallback runs it when the host reports a button.
 */
#include "platform/Helper.h"

#include "engine/base/ServiceRegistry.h"
#include "engine/platform/JniHelper.h"
#include "platform/HostText.h"

using engine::JniHelper;

namespace zq {
namespace {

// JNI signatures: this one takes one string and returns nothing, the next takes nothing and
// returns a boolean. A signature that differs from the host method's makes the lookup fail.
constexpr const char* kString = "(Ljava/lang/String;)V";
constexpr const char* kCheck = "()Z";
}  // namespace

// The constructor is private, so std::make_shared could not call it; the lambda can, being inside
// a member.
std::shared_ptr<Helper> Helper::shared() {
    return engine::ServiceRegistry::obtain<Helper>(
        [] { return std::shared_ptr<Helper>(new Helper()); });
}

// The pending dialog callback and the observers go with the instance. A dialog answered afterwards
// reaches a fresh instance with no callback, and the answer is dropped.
void Helper::releaseShared() { engine::ServiceRegistry::release<Helper>(); }

bool Helper::canSendEmail() {
    return JniHelper::callStaticBooleanMethod(kClassName, "sharedCanSendEmail", kCheck);
}

// The interface takes the message by value (callers hand over their copy).
void Helper::presentEmailComposer(EmailInfo info) {  // NOLINT(performance-unnecessary-value-param)
    // The arguments follow the signature, not the field order of EmailInfo: the array of other
    // recipients comes second. Subject and body are both plain strings, so swapping them would
    // still match the signature and go unnoticed.
    JniHelper::callStaticVoidMethod(
        kClassName, "sharedPresentEmailComposer",
        "(Ljava/lang/String;[Ljava/lang/String;Ljava/lang/String;Ljava/lang/String;)V",
        info.recipient, info.otherRecipients, HostText::logicalOrder(info.subject),
        HostText::logicalOrder(info.body));
}

// The link skips logicalOrder, which would reverse the whole of it if it held an Arabic letter.
void Helper::openUrl(const std::string& url) {
    JniHelper::callStaticVoidMethod(kClassName, "sharedOpenUrl", kString, url);
}

// The lookup uses the string's spelling, "Tablet", and not this method's own.
bool Helper::isDeviceTabled() {
    return JniHelper::callStaticBooleanMethod(kClassName, "sharedIsDeviceTablet", kCheck);
}

bool Helper::hasNetworkConnection() {
    return JniHelper::callStaticBooleanMethod(kClassName, "sharedHasNetworkConnection", kCheck);
}

void Helper::copyToClipboard(const std::string& text) {
    JniHelper::callStaticVoidMethod(kClassName, "sharedCopyToClipboard", kString,
                                    HostText::logicalOrder(text));
}

void Helper::scheduleDailyNotificationWithText(const std::string& text, const std::string& second,
                                               int first, int last) {
    // The two integers, II in the signature, are passed on without a range check.
    JniHelper::callStaticVoidMethod(kClassName, "sharedScheduleDailyNotificationWithText",
                                    "(Ljava/lang/String;Ljava/lang/String;II)V",
                                    HostText::logicalOrder(text), HostText::logicalOrder(second),
                                    first, last);
}

void Helper::unscheduleDailyNotificaton() {
    JniHelper::callStaticVoidMethod(kClassName, "sharedUnscheduleDailyNotification", "()V");
}

void Helper::nativeShareText(const std::string& text) {
    JniHelper::callStaticVoidMethod(kClassName, "sharedNativeShareText", kString,
                                    HostText::logicalOrder(text));
}

bool Helper::isWhatsAppInstalled() {
    return JniHelper::callStaticBooleanMethod(kClassName, "sharedIsWhatsAppInstalled", kCheck);
}

void Helper::nativeShareWhatsApp(const std::string& text) {
    JniHelper::callStaticVoidMethod(kClassName, "sharedNativeShareWhatsApp", kString,
                                    HostText::logicalOrder(text));
}

// Missing buttons become empty strings, so one host method serves all three forms: title "T",
// message "M" and button "OK" arrive as "T", "M", "OK", "", "".
void Helper::showDialogBox(std::string title, std::string message, std::string button1,
                           DialogBoxCallback callback) {
    showDialogBox(std::move(title), std::move(message), std::move(button1), "", "",
                  std::move(callback));
}

void Helper::showDialogBox(std::string title, std::string message, std::string button1,
                           std::string button2, DialogBoxCallback callback) {
    showDialogBox(std::move(title), std::move(message), std::move(button1), std::move(button2), "",
                  std::move(callback));
}

// The interface takes the texts by value, as the two shorter forms hand theirs on.
// NOLINTBEGIN(performance-unnecessary-value-param)
void Helper::showDialogBox(std::string title, std::string message, std::string button1,
                           std::string button2, std::string button3, DialogBoxCallback callback) {
    // NOLINTEND(performance-unnecessary-value-param)
    _dialogCallback = std::move(callback);
    // The callback is already stored here, so a host that answers within this synchronous call
    // finds the new one.
    JniHelper::callStaticVoidMethod(kClassName, "sharedShowDialogBox",
                                    "(Ljava/lang/String;Ljava/lang/String;Ljava/lang/String;Ljava/"
                                    "lang/String;Ljava/lang/String;)V",
                                    HostText::logicalOrder(title), HostText::logicalOrder(message),
                                    HostText::logicalOrder(button1),
                                    HostText::logicalOrder(button2),
                                    HostText::logicalOrder(button3));
}

// With no callback stored the report is ignored, since calling an empty std::function would throw.
void Helper::onDialogBoxCallback(DialogBoxButtons button) {
    if (!_dialogCallback) return;
    // A copy runs, so that a callback which opens the next dialog (replacing the
    // stored one) does not destroy itself while running.
    DialogBoxCallback callback = _dialogCallback;
    callback(button);
}

void Helper::setLastLocalNotificationText(std::string text) {
    _lastLocalNotificationText = std::move(text);
}

// Null is ignored and a repeated add changes nothing. The set holds plain pointers, so an observer
// must be removed before it is destroyed.
void Helper::addObserver(HelperObserver* observer) { _observers.add(observer); }

void Helper::removeObserver(HelperObserver* observer) { _observers.remove(observer); }

// The observers run on the caller's stack, before this returns.
void Helper::requestPermissionForLocalNotification() { onUserGavePermissionsForLocalNotificaion(); }

void Helper::onUserGavePermissionsForLocalNotificaion() {
    _observers.notify(
        [](HelperObserver* observer) { observer->onLocalNotificationPermissionGranted(); });
}

}  // namespace zq

// ---- exported natives of the host class ----

extern "C" JNIEXPORT void JNICALL
Java_com_velbrook_zqhelper_Helper_sharedOnDialogBoxCallback(JNIEnv*, jclass, jint button) {
    // The enum has int as its fixed underlying type, so the cast is defined for any value: 1
    // becomes Second, and 3 stays a value with no enumerator.
    zq::Helper::shared()->onDialogBoxCallback(static_cast<zq::Helper::DialogBoxButtons>(button));
}

// The VM binds this function by its name, built from package, class and method; renaming any part
// unbinds it.
extern "C" JNIEXPORT void JNICALL
Java_com_velbrook_zqhelper_Helper_sharedSetLastLocalNotificationText(JNIEnv* env, jclass,
                                                                     jstring text) {
    zq::Helper::shared()->setLastLocalNotificationText(JniHelper::toStdString(env, text));
}
