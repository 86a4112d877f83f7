// The library's way to the operating system's services: dialogs, the e-mail composer,
// links, sharing, the clipboard, daily notifications, and the network and tablet
// checks. Each operation is one synchronous static call on the host class
// "com/velbrook/zqhelper/Helper"; with no host, or no such method, it does nothing
// (false for the checks). The host answers dialogs and reports the last local
// notification through two exported natives. Texts go to the host in logical order
// (HostText): the string table's Arabic is reversed back first.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/HelperObserver.h"
#include "platform/ObserverSet.h"

namespace zq {

class Helper {
public:
    // The button the host reports: its zero-based position among those given to
    // showDialogBox. Any other integer the host sends passes through unchanged.
    enum class DialogBoxButtons : int { First = 0, Second = 1, Third = 2 };

    struct EmailInfo {
        std::string recipient;
        std::string subject;
        std::string body;
        std::vector<std::string> otherRecipients;
    };

    using DialogBoxCallback = std::function<void(DialogBoxButtons)>;

    static constexpr const char* kClassName = "com/velbrook/zqhelper/Helper";

    // The one instance, created on first use; callers keep the pointer for one call.
    static std::shared_ptr<Helper> shared();
    // Drops the instance (tests); the next shared() starts afresh.
    static void releaseShared();

    bool canSendEmail();
    void presentEmailComposer(EmailInfo info);
    void openUrl(const std::string& url);
    bool isDeviceTabled();
    bool hasNetworkConnection();
    void copyToClipboard(const std::string& text);
    void scheduleDailyNotificationWithText(const std::string& text, const std::string& second,
                                           int first, int last);
    void unscheduleDailyNotificaton();
    void nativeShareText(const std::string& text);
    bool isWhatsAppInstalled();
    void nativeShareWhatsApp(const std::string& text);

    // The callback becomes the pending dialog callback (replacing the previous one)
    // before the host is asked; it stays stored after an answer. Empty button texts
    // are sent for the buttons not given; the host shows only non-empty ones.
    void showDialogBox(std::string title, std::string message, std::string button1,
                       DialogBoxCallback callback);
    void showDialogBox(std::string title, std::string message, std::string button1,
                       std::string button2, DialogBoxCallback callback);
    void showDialogBox(std::string title, std::string message, std::string button1,
                       std::string button2, std::string button3, DialogBoxCallback callback);

    // From the host (the exported natives).
    void onDialogBoxCallback(DialogBoxButtons button);
    void setLastLocalNotificationText(std::string text);
    const std::string& getLastLocalNotificationText() const { return _lastLocalNotificationText; }

    void addObserver(HelperObserver* observer);
    void removeObserver(HelperObserver* observer);
    // No permission is asked on this platform: the observers are told at once.
    void requestPermissionForLocalNotification();
    void onUserGavePermissionsForLocalNotificaion();

private:
    Helper() = default;

    DialogBoxCallback _dialogCallback;
    ObserverSet<HelperObserver> _observers;
    std::string _lastLocalNotificationText;
};

}  // namespace zq
