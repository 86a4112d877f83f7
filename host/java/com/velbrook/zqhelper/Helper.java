package com.velbrook.zqhelper;

import java.util.ArrayList;
import java.util.List;
import moxalo.host.DesktopHost;
import moxalo.host.HostLog;
import moxalo.host.Mailto;

/**
 * The helper host class in its desktop form. Every method writes one log line
 * "Host: <method> <arguments>". Dialogs show a real message box when there is a
 * window; in headless runs the dialog stays open until answerDialog (the automation
 * command "host dialog N") answers it.
 */
public final class Helper {
    private Helper() {}

    // The two calls into the library.
    public static native void sharedOnDialogBoxCallback(int button);
    public static native void sharedSetLastLocalNotificationText(String text);

    // Positions (0, 1, 2) of the buttons of the open dialog that carry a text; empty
    // when no dialog is open. Engine thread only, like every call of this class.
    private static final List<Integer> openDialogButtons = new ArrayList<>();

    public static boolean sharedCanSendEmail() {
        HostLog.call("sharedCanSendEmail");
        return DesktopHost.hasOpener();
    }

    public static void sharedPresentEmailComposer(String recipient, String[] otherRecipients, String subject,
            String body) {
        HostLog.call("sharedPresentEmailComposer", recipient, otherRecipients, subject, body);
        DesktopHost.openAddress(Mailto.build(recipient, otherRecipients, subject, body));
    }

    public static void sharedOpenUrl(String url) {
        HostLog.call("sharedOpenUrl", url);
        DesktopHost.openAddress(url);
    }

    public static boolean sharedIsDeviceTablet() {
        HostLog.call("sharedIsDeviceTablet");
        int[] size = DesktopHost.windowSize();
        return DesktopHost.isTabletShape(size[0], size[1]);
    }

    public static boolean sharedHasNetworkConnection() {
        HostLog.call("sharedHasNetworkConnection");
        return DesktopHost.hasNetworkConnection();
    }

    public static void sharedCopyToClipboard(String text) {
        HostLog.call("sharedCopyToClipboard", text);
        DesktopHost.setClipboardText(text);
    }

    public static void sharedScheduleDailyNotificationWithText(String text, String second, int first, int last) {
        HostLog.call("sharedScheduleDailyNotificationWithText", text, second, first, last);
    }

    public static void sharedUnscheduleDailyNotification() {
        HostLog.call("sharedUnscheduleDailyNotification");
    }

    public static void sharedNativeShareText(String text) {
        HostLog.call("sharedNativeShareText", text);
        DesktopHost.setClipboardText(text);
    }

    public static boolean sharedIsWhatsAppInstalled() {
        HostLog.call("sharedIsWhatsAppInstalled");
        return false;
    }

    public static void sharedNativeShareWhatsApp(String text) {
        HostLog.call("sharedNativeShareWhatsApp", text);
        DesktopHost.setClipboardText(text);
    }

    public static void sharedShowDialogBox(String title, String message, String button1, String button2,
            String button3) {
        HostLog.call("sharedShowDialogBox", title, message, button1, button2, button3);
        String[] given = {button1, button2, button3};
        openDialogButtons.clear();
        for (int i = 0; i < given.length; ++i) {
            if (given[i] != null && !given[i].isEmpty()) {
                openDialogButtons.add(i);
            }
        }
        // By position, empty where no button is: the window answers with a position.
        String[] byPosition = new String[given.length];
        for (int i = 0; i < given.length; ++i) byPosition[i] = given[i] == null ? "" : given[i];
        final int pressed = DesktopHost.showMessageBox(title, message, byPosition);
        if (openDialogButtons.contains(pressed)) {
            // A system box is modal, so the answer is handed back on the next frame
            // rather than from inside the library's own showDialogBox call. A box drawn
            // in the game window answers later through answerDialog, as headless.
            DesktopHost.runOnEngineThread(() -> answerDialog(pressed));
        }
    }

    /**
     * Answers the open dialog with the button at this position (0 is the first button
     * given), through the library's native callback. Ignored, with a log line, when no
     * dialog is open or the position holds no button.
     */
    public static void answerDialog(int position) {
        HostLog.call("answerDialog", position);
        if (!openDialogButtons.contains(position)) {
            HostLog.note(openDialogButtons.isEmpty() ? "no dialog is open" : "the dialog has no button " + position);
            return;
        }
        openDialogButtons.clear();
        sharedOnDialogBoxCallback(position);
    }
}
