package com.velbrook.zqads;

import java.util.HashSet;
import java.util.Set;
import moxalo.host.HostLog;

/**
 * The ads host class in its desktop form: it logs every call ("Host: <method>
 * <arguments>", network keys hidden) and never shows an ad. The automation methods
 * presentInterstitial, dismissInterstitial and receivePush play the host's part of an
 * interstitial and of a push message through the library's native callbacks.
 */
public final class Ads {
    private Ads() {}

    // The four calls into the library.
    public static native void sharedOnWillPresentInterstitial();
    public static native void sharedOnDidDismissInterstitial();
    public static native void sharedOnVideoRewardReceived(int network, int amount);
    public static native void sharedOnPushKeyReceived(String key, String value);

    // Keys the library asked to hear about (listenForPushKey).
    private static final Set<String> watchedPushKeys = new HashSet<>();

    public static void sharedInitAdMob(String firstAdUnit, String secondAdUnit, boolean firstFlag, boolean secondFlag) {
        HostLog.call("sharedInitAdMob", HostLog.hidden(firstAdUnit), HostLog.hidden(secondAdUnit), firstFlag, secondFlag);
    }

    public static void sharedInitChartboost(String first, String second) {
        HostLog.call("sharedInitChartboost", HostLog.hidden(first), HostLog.hidden(second));
    }

    public static void sharedInitAppLovin(String key) {
        HostLog.call("sharedInitAppLovin", HostLog.hidden(key));
    }

    public static void sharedInitAdColony(String first, String second) {
        HostLog.call("sharedInitAdColony", HostLog.hidden(first), HostLog.hidden(second));
    }

    public static void sharedInitTapJoy(String first, String second) {
        HostLog.call("sharedInitTapJoy", HostLog.hidden(first), HostLog.hidden(second));
    }

    public static void sharedInitFlurry(String apiKey) {
        HostLog.call("sharedInitFlurry", HostLog.hidden(apiKey));
    }

    public static void sharedInitGoogleAnalytics(String trackingId) {
        HostLog.call("sharedInitGoogleAnalytics", HostLog.hidden(trackingId));
    }

    public static void sharedInitUnityAds(String key) {
        HostLog.call("sharedInitUnityAds", HostLog.hidden(key));
    }

    public static void sharedInitAmazonViaAdMob(String key, boolean flag) {
        HostLog.call("sharedInitAmazonViaAdMob", HostLog.hidden(key), flag);
    }

    public static void sharedSetMinDelayBetweenEvents(int delay) {
        HostLog.call("sharedSetMinDelayBetweenEvents", delay);
    }

    public static void sharedSetDelayBetweenAdRequestsAfterFail(int delay) {
        HostLog.call("sharedSetDelayBetweenAdRequestsAfterFail", delay);
    }

    public static void sharedShowBanner(int network) {
        HostLog.call("sharedShowBanner", network);
    }

    public static void sharedHideBanner(int network) {
        HostLog.call("sharedHideBanner", network);
    }

    public static float sharedGetBannerHeight(int network) {
        HostLog.call("sharedGetBannerHeight", network);
        return 0f;
    }

    public static void sharedAddNetworkToEvent(int network, String event) {
        HostLog.call("sharedAddNetworkToEvent", network, event);
    }

    public static void sharedOnEvent(String event, int flag) {
        HostLog.call("sharedOnEvent", event, flag);
    }

    public static void sharedShowRewardedVideo(int network) {
        HostLog.call("sharedShowRewardedVideo", network);
    }

    public static boolean sharedIsRewardedVideoAvailable(int network) {
        HostLog.call("sharedIsRewardedVideoAvailable", network);
        return false;
    }

    public static void sharedLogFlurry(String text) {
        HostLog.call("sharedLogFlurry", text);
    }

    public static void sharedListenForPushKey(String key) {
        HostLog.call("sharedListenForPushKey", key);
        watchedPushKeys.add(key);
    }

    public static String sharedGetAdvertisingID() {
        HostLog.call("sharedGetAdvertisingID");
        return "";
    }

    /** An interstitial is about to cover the game. */
    public static void presentInterstitial() {
        HostLog.call("presentInterstitial");
        sharedOnWillPresentInterstitial();
    }

    /** The interstitial was closed. */
    public static void dismissInterstitial() {
        HostLog.call("dismissInterstitial");
        sharedOnDidDismissInterstitial();
    }

    /** A push message arrived; only keys the library listens for are handed on. */
    public static void receivePush(String key, String value) {
        HostLog.call("receivePush", key, value);
        if (!watchedPushKeys.contains(key)) {
            HostLog.note("push key " + HostLog.format(key) + " is not listened for");
            return;
        }
        sharedOnPushKeyReceived(key, value);
    }
}
