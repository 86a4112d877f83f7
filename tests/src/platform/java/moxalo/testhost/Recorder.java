package moxalo.testhost;

import java.io.File;
import java.net.MalformedURLException;
import java.net.URL;
import java.net.URLClassLoader;
import java.util.ArrayList;
import java.util.HashMap;
import java.util.List;
import java.util.Map;

/**
 * The recording host of the bridge tests: every host method of the recording classes
 * appends "method(arg, ...)" here, strings quoted, null written as null, arrays as
 * String[n]{...}, so a test sees exactly what arrived and in which order.
 */
public final class Recorder {
    private Recorder() {}

    private static final List<String> calls = new ArrayList<>();
    private static final Map<String, String> answers = new HashMap<>();

    public static void record(String method, Object... args) {
        StringBuilder out = new StringBuilder(method).append('(');
        for (int i = 0; i < args.length; ++i) {
            if (i > 0) out.append(", ");
            out.append(format(args[i]));
        }
        calls.add(out.append(')').toString());
    }

    private static String format(Object arg) {
        if (arg == null) return "null";
        if (arg instanceof String) return '"' + ((String) arg) + '"';
        if (arg instanceof String[]) {
            String[] items = (String[]) arg;
            StringBuilder out = new StringBuilder("String[" + items.length + "]{");
            for (int i = 0; i < items.length; ++i) out.append(i > 0 ? ", " : "").append(format(items[i]));
            return out.append('}').toString();
        }
        return arg.getClass().getSimpleName() + " " + arg;
    }

    /** The calls recorded since the last take, in order. */
    public static String[] take() {
        String[] out = calls.toArray(new String[0]);
        calls.clear();
        return out;
    }

    /** What the next queries of `method` answer (a boolean, float or string, as text). */
    public static void answer(String method, String value) {
        answers.put(method, value);
    }

    public static void clearAnswers() {
        answers.clear();
    }

    public static boolean booleanAnswer(String method) {
        return Boolean.parseBoolean(answers.getOrDefault(method, "false"));
    }

    public static float floatAnswer(String method) {
        return Float.parseFloat(answers.getOrDefault(method, "0"));
    }

    public static String stringAnswer(String method) {
        return answers.get(method);
    }

    /** A loader that sees only the given jar and nothing of the class path. */
    public static ClassLoader isolatedLoader(String jar) throws MalformedURLException {
        return new URLClassLoader(new URL[] {new File(jar).toURI().toURL()}, null);
    }

    // The host's side of the exported natives.
    public static void dialogAnswered(int button) {
        com.velbrook.zqhelper.Helper.sharedOnDialogBoxCallback(button);
    }

    public static void notificationText(String text) {
        com.velbrook.zqhelper.Helper.sharedSetLastLocalNotificationText(text);
    }

    public static void interstitialWillPresent() {
        com.velbrook.zqads.Ads.sharedOnWillPresentInterstitial();
    }

    public static void interstitialDismissed() {
        com.velbrook.zqads.Ads.sharedOnDidDismissInterstitial();
    }

    public static void videoReward(int network, int amount) {
        com.velbrook.zqads.Ads.sharedOnVideoRewardReceived(network, amount);
    }

    public static void pushKey(String key, String value) {
        com.velbrook.zqads.Ads.sharedOnPushKeyReceived(key, value);
    }
}
