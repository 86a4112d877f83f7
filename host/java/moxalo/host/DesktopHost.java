package moxalo.host;

import java.io.File;
import java.io.IOException;
import java.net.NetworkInterface;
import java.net.SocketException;
import java.net.URI;
import java.net.URISyntaxException;
import java.util.Collections;
import java.util.Locale;

/**
 * What the desktop offers the two host classes: the engine's log, a message box,
 * the clipboard, the window's size and the engine thread (natives registered by the
 * engine), and the desktop's opener for addresses. A native that is not registered
 * (a VM without the engine) falls back to doing nothing, or to stderr for the log.
 *
 * The system property "moxalo.headless" marks a run without a window: nothing is
 * shown or opened, every call is only logged.
 */
public final class DesktopHost {
    private DesktopHost() {}

    private static native void nativeLog(String line);
    private static native int nativeShowMessageBox(String title, String message, String[] buttons);
    private static native boolean nativeSetClipboardText(String text);
    private static native int[] nativeWindowSize();
    private static native void nativeRunOnEngineThread(Runnable task);

    public static boolean isHeadless() {
        return Boolean.getBoolean("moxalo.headless");
    }

    static void writeLog(String line) {
        try {
            nativeLog(line);
        } catch (UnsatisfiedLinkError e) {
            System.err.println(line);
        }
    }

    /** The index of the pressed button, or -1 when nothing can be shown or none was pressed. */
    public static int showMessageBox(String title, String message, String[] buttons) {
        if (isHeadless()) return -1;
        try {
            return nativeShowMessageBox(title, message, buttons);
        } catch (UnsatisfiedLinkError e) {
            return -1;
        }
    }

    public static boolean setClipboardText(String text) {
        if (isHeadless()) return false;
        try {
            return nativeSetClipboardText(text);
        } catch (UnsatisfiedLinkError e) {
            return false;
        }
    }

    /** Width and height of the window in pixels, or {0, 0} when unknown. */
    public static int[] windowSize() {
        try {
            int[] size = nativeWindowSize();
            if (size != null && size.length == 2) return size;
        } catch (UnsatisfiedLinkError e) {
            // no engine behind this VM
        }
        return new int[] {0, 0};
    }

    /**
     * Runs the task on the engine thread at the start of the next frame, the way a
     * device host posts results of its own UI back to the game.
     */
    public static void runOnEngineThread(Runnable task) {
        try {
            nativeRunOnEngineThread(task);
        } catch (UnsatisfiedLinkError e) {
            task.run();
        }
    }

    /** Tablet shape: the window's long side at most 1.6 times its short side (4:3 up to 16:10). */
    public static boolean isTabletShape(int width, int height) {
        int longSide = Math.max(width, height);
        int shortSide = Math.min(width, height);
        return shortSide > 0 && longSide * 10 <= shortSide * 16;
    }

    /** Whether an interface other than loopback is up and has an address. */
    public static boolean hasNetworkConnection() {
        try {
            for (NetworkInterface nic : Collections.list(NetworkInterface.getNetworkInterfaces())) {
                if (nic.isUp() && !nic.isLoopback() && nic.getInetAddresses().hasMoreElements()) return true;
            }
        } catch (SocketException | NullPointerException e) {
            return false;
        }
        return false;
    }

    /** Whether the desktop's opener exists on PATH. */
    public static boolean hasOpener() {
        String path = System.getenv("PATH");
        if (path == null) return false;
        for (String dir : path.split(File.pathSeparator)) {
            if (!dir.isEmpty() && new File(dir, "xdg-open").canExecute()) return true;
        }
        return false;
    }

    /** Whether the address is one the desktop may open: a well-formed http, https or mailto address. */
    public static boolean isOpenable(String address) {
        if (address == null || address.isEmpty()) return false;
        try {
            String scheme = new URI(address).getScheme();
            if (scheme == null) return false;
            scheme = scheme.toLowerCase(Locale.ROOT);
            return scheme.equals("http") || scheme.equals("https") || scheme.equals("mailto");
        } catch (URISyntaxException e) {
            return false;
        }
    }

    /**
     * Opens an http, https or mailto address with the desktop's opener, never through a
     * shell. Anything else is refused with a log line. Headless runs open nothing.
     */
    public static void openAddress(String address) {
        if (!isOpenable(address)) {
            HostLog.note("not opening " + HostLog.format(address) + ": only http, https and mailto addresses are opened");
            return;
        }
        if (isHeadless()) return;
        try {
            new ProcessBuilder("xdg-open", address)
                    .redirectOutput(ProcessBuilder.Redirect.DISCARD)
                    .redirectError(ProcessBuilder.Redirect.DISCARD)
                    .start();
        } catch (IOException e) {
            HostLog.note("could not start xdg-open: " + e.getMessage());
        }
    }
}
