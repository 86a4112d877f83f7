package com.velbrook.zqhelper;

import moxalo.testhost.Recorder;

/** Recording stand-in of the helper host class: the method names and signatures of the host contract. */
public final class Helper {
    private Helper() {}

    public static native void sharedOnDialogBoxCallback(int button);
    public static native void sharedSetLastLocalNotificationText(String text);

    public static boolean sharedCanSendEmail() {
        Recorder.record("sharedCanSendEmail");
        return Recorder.booleanAnswer("sharedCanSendEmail");
    }

    public static void sharedPresentEmailComposer(String recipient, String[] others, String subject, String body) {
        Recorder.record("sharedPresentEmailComposer", recipient, others, subject, body);
    }

    public static void sharedOpenUrl(String url) {
        Recorder.record("sharedOpenUrl", url);
    }

    public static boolean sharedIsDeviceTablet() {
        Recorder.record("sharedIsDeviceTablet");
        return Recorder.booleanAnswer("sharedIsDeviceTablet");
    }

    public static boolean sharedHasNetworkConnection() {
        Recorder.record("sharedHasNetworkConnection");
        return Recorder.booleanAnswer("sharedHasNetworkConnection");
    }

    public static void sharedCopyToClipboard(String text) {
        Recorder.record("sharedCopyToClipboard", text);
    }

    public static void sharedScheduleDailyNotificationWithText(String text, String second, int a, int b) {
        Recorder.record("sharedScheduleDailyNotificationWithText", text, second, a, b);
    }

    public static void sharedUnscheduleDailyNotification() {
        Recorder.record("sharedUnscheduleDailyNotification");
    }

    public static void sharedNativeShareText(String text) {
        Recorder.record("sharedNativeShareText", text);
    }

    public static boolean sharedIsWhatsAppInstalled() {
        Recorder.record("sharedIsWhatsAppInstalled");
        return Recorder.booleanAnswer("sharedIsWhatsAppInstalled");
    }

    public static void sharedNativeShareWhatsApp(String text) {
        Recorder.record("sharedNativeShareWhatsApp", text);
    }

    public static void sharedShowDialogBox(String title, String message, String b1, String b2, String b3) {
        Recorder.record("sharedShowDialogBox", title, message, b1, b2, b3);
    }
}
