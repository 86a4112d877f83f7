package moxalo.host;

/**
 * Loads libmoxalo into this VM, so that the native methods of the host classes
 * (Helper, Ads, DesktopHost, Launcher) bind to its exported functions by name. A
 * program that embeds the VM calls load with the library's path; the Java launcher
 * loads it from java.library.path, as a phone's host app does.
 */
public final class NativeLibrary {
    private NativeLibrary() {}

    private static boolean loaded = false;

    /** Loads the library at this path; false, with a log line on stderr, when it cannot. */
    public static synchronized boolean load(String path) {
        if (loaded) return true;
        try {
            System.load(path);
        } catch (UnsatisfiedLinkError | SecurityException e) {
            System.err.println("Host: cannot load " + path + ": " + e.getMessage());
            return false;
        }
        loaded = true;
        return true;
    }

    /** Loads "moxalo" from java.library.path; throws when it is not there. */
    public static synchronized void loadByName() {
        if (loaded) return;
        System.loadLibrary("moxalo");
        loaded = true;
    }
}
