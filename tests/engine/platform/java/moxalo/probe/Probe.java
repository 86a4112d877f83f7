package moxalo.probe;

import java.io.File;
import java.net.MalformedURLException;
import java.net.URL;
import java.net.URLClassLoader;

/** What the engine's JNI tests call: methods of every shape the bridge uses. */
public final class Probe {
    private Probe() {}

    private static String last = "";

    public static String last() {
        String value = last;
        last = "";
        return value;
    }

    /** Adds to what last() returns next: calls made in turn read back in their order. */
    public static void note(String s) {
        last = last + s;
    }

    /** The code points of a string, as hexadecimal numbers joined by spaces. */
    public static String codePoints(String s) {
        if (s == null) return "null";
        StringBuilder out = new StringBuilder();
        s.codePoints().forEach(cp -> out.append(out.length() == 0 ? "" : " ").append(Integer.toHexString(cp)));
        return out.toString();
    }

    public static void take(String text, String[] list, boolean flag, int number, float ratio) {
        StringBuilder out = new StringBuilder();
        out.append(codePoints(text)).append('|');
        if (list == null) {
            out.append("null");
        } else {
            out.append(list.length).append(':');
            for (String item : list) out.append('[').append(codePoints(item)).append(']');
        }
        out.append('|').append(flag).append('|').append(number).append('|').append(ratio);
        last = out.toString();
    }

    public static boolean yes() {
        return true;
    }

    public static float ratio(int a, int b) {
        return (float) a / b;
    }

    public static String echo(String s) {
        return s;
    }

    public static String nothing() {
        return null;
    }

    public static void fail() {
        throw new IllegalStateException("secret-argument");
    }

    public static boolean failBoolean() {
        throw new IllegalStateException("no");
    }

    public int instanceMethod() {
        return 1;
    }

    // Registered by the test.
    static native int twice(int value);

    public static int callTwice(int value) {
        return twice(value);
    }

    /** A loader that sees only the given jar, not the class path. */
    public static ClassLoader isolatedLoader(String jar) throws MalformedURLException {
        return new URLClassLoader(new URL[] {new File(jar).toURI().toURL()}, null);
    }
}
