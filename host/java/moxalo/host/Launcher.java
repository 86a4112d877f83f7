package moxalo.host;

import com.velbrook.zqads.Ads;
import com.velbrook.zqhelper.Helper;
import java.io.ByteArrayOutputStream;
import java.io.File;
import java.io.IOException;
import java.io.InputStream;
import java.nio.channels.FileChannel;
import java.nio.channels.FileLock;
import java.nio.channels.OverlappingFileLockException;
import java.nio.charset.StandardCharsets;
import java.nio.file.Files;
import java.nio.file.Path;
import java.nio.file.Paths;
import java.nio.file.StandardOpenOption;
import java.util.concurrent.CountDownLatch;
import java.util.concurrent.TimeUnit;

/**
 * A host that owns the process the way a phone's host app does: it loads libmoxalo
 * with System.loadLibrary (java.library.path), calls the start-up hook, makes the view
 * and drives frames and input through the library's entry points (its own native
 * methods, bound by name). It plays the host classes' side itself: a script's
 * "host dialog N", "host push KEY VALUE" and interstitials are answered here, through
 * Helper's and Ads' native callbacks into the library.
 *
 * Runs without a window: java -Djava.library.path=DIR -cp moxalo-host.jar
 * moxalo.host.Launcher --headless --script FILE [options], with the options of
 * the moxalo program that make sense without a window.
 */
public final class Launcher {
    private Launcher() {}

    private static final float FRAME = 1.0f / 60.0f;
    private static final int RUNNING = -1;

    // SIGTERM and SIGINT: the frame loop ends as if the game had quit, so the store is
    // closed, and the VM's shutdown waits for that.
    private static volatile int exitStatus = 0;
    private static volatile boolean stopRequested = false;
    private static final CountDownLatch finished = new CountDownLatch(1);

    // Kept reachable: a lock whose channel is collected is given back.
    private static FileLock dataLock;

    private static native void nativeAppInit();
    private static native int nativeSetAssetsDir(String path);
    private static native void nativeSetWritableDir(String path);
    private static native void nativeSetLanguage(String code);
    private static native int nativeSetLog(String file, boolean verbose);
    private static native void nativeSetSeed(long seed);
    private static native void nativeUseFrameClock();
    private static native int nativeCreateView(int width, int height);
    private static native void nativeFrame(float dt);
    private static native boolean nativeHasEnded();
    private static native int nativeLoadScript(String text, String name);
    private static native int nativeStepScript(float dt);
    private static native boolean nativeWantsRealTime();
    private static native void nativeShutdown();

    static final class Options {
        int width = 1600, height = 800;
        boolean verbose = false, realtime = false;
        String script, log, dataDir, assets, language = "";
        Long seed;
    }

    static final class UsageError extends Exception {
        private static final long serialVersionUID = 1L;

        UsageError(String message) {
            super(message);
        }
    }

    static Options parse(String[] args) throws UsageError {
        Options o = new Options();
        for (int i = 0; i < args.length; ++i) {
            String arg = args[i];
            switch (arg) {
                case "--headless":
                case "--mute":
                case "--no-host":  // this launcher is the host; its classes are always here
                    break;
                case "--verbose": o.verbose = true; break;
                case "--realtime": o.realtime = true; break;
                case "--script": o.script = value(args, ++i, arg); break;
                case "--log": o.log = value(args, ++i, arg); break;
                case "--data-dir": o.dataDir = value(args, ++i, arg); break;
                case "--assets": o.assets = value(args, ++i, arg); break;
                case "--language":
                    o.language = value(args, ++i, arg);
                    if (o.language.length() != 2) {
                        throw new UsageError("--language wants a two-letter code such as en or de, not \"" + o.language + "\"");
                    }
                    break;
                case "--seed":
                    try {
                        o.seed = Long.parseLong(value(args, ++i, arg));
                    } catch (NumberFormatException e) {
                        throw new UsageError("--seed wants a whole number that fits 64 bits, not \"" + args[i] + "\"");
                    }
                    break;
                case "--window": {
                    String size = value(args, ++i, arg);
                    String[] parts = size.split("x", -1);
                    try {
                        if (parts.length != 2) throw new NumberFormatException();
                        o.width = Integer.parseInt(parts[0]);
                        o.height = Integer.parseInt(parts[1]);
                    } catch (NumberFormatException e) {
                        throw new UsageError("--window wants WIDTHxHEIGHT, e.g. 1600x800, not \"" + size + "\"");
                    }
                    if (o.width < 64 || o.height < 64 || o.width > 4096 || o.height > 4096) {
                        throw new UsageError("--window wants WIDTHxHEIGHT from 64x64 to 4096x4096, not \"" + size + "\"");
                    }
                    break;
                }
                default:
                    throw new UsageError("unknown option \"" + arg + "\" (the Java launcher runs without a window)");
            }
        }
        return o;
    }

    private static String value(String[] args, int i, String option) throws UsageError {
        if (i >= args.length) throw new UsageError(option + " wants a value");
        return args[i];
    }

    /** The folder of the jar this class came from, or "." when unknown. */
    private static File jarFolder() {
        try {
            File jar = new File(Launcher.class.getProtectionDomain().getCodeSource().getLocation().toURI());
            return jar.getParentFile();
        } catch (Exception e) {
            return new File(".");
        }
    }

    /** The asset tree: --assets, else next to the jar (build tree), else installed beside it. */
    private static String assetsFolder(Options o) {
        if (o.assets != null) return o.assets;
        File folder = jarFolder();
        File built = new File(folder, "../assets");
        if (built.isDirectory()) return built.getPath();
        return new File(folder, "assets").getPath();
    }

    private static String dataFolder(Options o) {
        if (o.dataDir != null) return o.dataDir;
        String xdg = System.getenv("XDG_DATA_HOME");
        if (xdg != null && !xdg.isEmpty()) return Paths.get(xdg, "moxalo").toString();
        return Paths.get(System.getProperty("user.home"), ".local", "share", "moxalo").toString();
    }

    private static String readScript(String path) throws IOException {
        if (path.equals("-")) {
            InputStream in = System.in;
            ByteArrayOutputStream all = new ByteArrayOutputStream();
            in.transferTo(all);
            return all.toString(StandardCharsets.UTF_8);
        }
        Path file = Paths.get(path);
        if (Files.isDirectory(file)) throw new IOException("a folder");
        return new String(Files.readAllBytes(file), StandardCharsets.UTF_8);
    }

    private static int fail(String message, int status) {
        System.err.println("moxalo: " + message);
        return status;
    }

    /**
     * A command of the script that belongs to the host, as its words; true when this
     * host carried it out. The library does the rest (lifecycle events, clicks as taps).
     */
    static boolean hostCommand(String[] words) {
        if (words.length < 2 || !words[0].equals("host")) return false;
        switch (words[1]) {
            case "dialog":
                Helper.answerDialog(Integer.parseInt(words[2]));
                return true;
            case "push":
                Ads.receivePush(words[2], words[3]);
                return true;
            case "interstitial-show":
                Ads.presentInterstitial();
                return true;
            case "interstitial-dismiss":
                Ads.dismissInterstitial();
                return true;
            default:
                return false;
        }
    }

    static int run(Options o) {
        try {
            NativeLibrary.loadByName();
        } catch (UnsatisfiedLinkError e) {
            return fail("cannot load libmoxalo (" + e.getMessage() + "); give its folder with -Djava.library.path", 1);
        }
        System.setProperty("moxalo.headless", "true");
        if (nativeSetLog(o.log == null ? "" : o.log, o.verbose) != 0) {
            return fail("cannot write the log file " + o.log, 1);
        }
        // The log is the library's from here on: every way out shuts the game down, so
        // the log is flushed and a store opened meanwhile is closed.
        try {
            return play(o);
        } finally {
            nativeShutdown();
        }
    }

    private static int play(Options o) {
        if (o.script != null) {
            String text;
            try {
                text = readScript(o.script);
            } catch (IOException e) {
                return fail(o.script.equals("-") ? "cannot read the script from standard input"
                                                 : "cannot read the script " + o.script, 2);
            }
            int status = nativeLoadScript(text, o.script.equals("-") ? "<stdin>" : o.script);
            if (status != 0) return status;
        }
        String assets = assetsFolder(o);
        // The library judges the tree and says what is wrong with it.
        int assetStatus = nativeSetAssetsDir(assets);
        if (assetStatus != 0) return assetStatus;
        File data = new File(dataFolder(o)).getAbsoluteFile();
        if (!data.isDirectory() && !data.mkdirs()) {
            return fail("the data directory " + data + " is not a folder that can be made or used", 2);
        }
        // One game at a time on a data directory, whichever host runs it (moxalo takes
        // the same record lock): a second would share the store
        // and the voice packs mid-update. The lock is held until the process ends.
        try {
            FileChannel lockFile = FileChannel.open(new File(data, ".moxalo.lock").toPath(),
                    StandardOpenOption.CREATE, StandardOpenOption.WRITE);
            dataLock = lockFile.tryLock();
            if (dataLock == null) {
                lockFile.close();
                return fail("another copy of the game is running on " + data
                        + "; close it first, or give this one its own --data-dir", 4);
            }
        } catch (IOException | OverlappingFileLockException e) {
            return fail("the data directory " + data + " cannot be written (" + e.getMessage()
                    + "): choose another with --data-dir DIR", 2);
        }

        nativeSetWritableDir(data.getPath());
        nativeSetLanguage(o.language);
        if (o.seed != null) nativeSetSeed(o.seed);
        nativeUseFrameClock();
        nativeAppInit();
        if (nativeCreateView(o.width, o.height) != 0) return 1;

        int status = RUNNING;
        long frameNanos = (long) (FRAME * 1e9);
        long due = 0;
        boolean pacing = false;
        while (status == RUNNING && !stopRequested) {
            if (o.script != null) {
                status = nativeStepScript(FRAME);
                if (status != RUNNING) break;
            } else if (nativeHasEnded()) {
                status = 0;
                break;
            } else {
                nativeFrame(FRAME);
            }
            if (o.realtime || nativeWantsRealTime()) {
                long now = System.nanoTime();
                // A late frame does not make the next ones hurry: the count restarts from now.
                if (!pacing || now > due + 4 * frameNanos) due = now;
                pacing = true;
                due += frameNanos;
                long sleep = due - System.nanoTime();
                if (sleep > 0) {
                    try {
                        Thread.sleep(sleep / 1_000_000, (int) (sleep % 1_000_000));
                    } catch (InterruptedException e) {
                        break;
                    }
                }
            } else {
                pacing = false;
            }
        }
        return status == RUNNING ? 0 : status;
    }

    public static void main(String[] args) {
        Options options;
        try {
            options = parse(args);
        } catch (UsageError e) {
            System.exit(fail(e.getMessage(), 2));
            return;
        }
        Runtime.getRuntime().addShutdownHook(new Thread(() -> {
            stopRequested = true;
            try {
                finished.await(5, TimeUnit.SECONDS);
            } catch (InterruptedException e) {
                Thread.currentThread().interrupt();
            }
            // A stop ends as if the game had quit: the game's own status, as moxalo
            // gives it, not the signal's.
            if (finished.getCount() == 0) Runtime.getRuntime().halt(exitStatus);
        }));
        exitStatus = run(options);
        finished.countDown();
        if (!stopRequested) System.exit(exitStatus);
    }
}
