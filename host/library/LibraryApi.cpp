// The library's entry points (moxalo.h): each forwards to the game session or the
// automation runner on the calling thread.
#include <dlfcn.h>

#include <cstdio>
#include <string>
#include <vector>

#include "automation/ScriptRunner.h"
#include "engine/base/Log.h"
#include "engine/platform/JniHelper.h"
#include "engine/scene/Director.h"
#include "library/GameSession.h"
#include "library/LogTap.h"
#include "library/moxalo.h"
#include "platform/HostBridge.h"

namespace {

host::GameSession& session() { return host::GameSession::shared(); }

// Built on first use and bound to the one session. The session is constructed first, as the
// argument, so it also outlives the runner at exit.
host::ScriptRunner& runner() {
    static host::ScriptRunner script(session());
    return script;
}

// Lets a host pass null for a string: it becomes "", which for the language means the one from the
// environment.
std::string text(const char* value) { return value ? value : ""; }

// The file this code was loaded from: the library itself, or the program that
// links the game in.
std::string ownPath() {
    Dl_info info{};
    // dladdr returns 0 on failure, unlike most calls. The empty path then makes loadLibraryIntoVm
    // give up before it calls into Java.
    if (dladdr(reinterpret_cast<void*>(&moxalo_app_init), &info) == 0 || !info.dli_fname) return {};
    return info.dli_fname;
}

// The host classes of the embedded VM find their natives here by name, once the
// VM has loaded this library into the classes' loader (System.load).
bool loadLibraryIntoVm() {
    std::string path = ownPath();
    if (path.empty()) return false;
    return engine::JniHelper::callStaticBooleanMethod("moxalo/host/NativeLibrary", "load",
                                                      "(Ljava/lang/String;)Z", path);
}

}  // namespace

extern "C" {

MOXALO_API int moxalo_set_assets_dir(const char* path) {
    std::string error;
    if (!session().setAssetsDirectory(text(path), error)) {
        fprintf(stderr, "moxalo: %s\n", error.c_str());
        return 2;
    }
    return 0;
}

MOXALO_API void moxalo_set_writable_dir(const char* path) {
    session().setWritableDirectory(text(path));
}

MOXALO_API void moxalo_set_language(const char* code) { session().setLanguage(text(code)); }

MOXALO_API int moxalo_set_log(const char* file, int verbose) {
    // A null file leaves the log file setting alone. When the file can't be set, the call ends
    // here, with the stderr setting and the tap unchanged.
    if (file && !engine::setLogFile(file)) return -1;
    engine::setLogToStderr(verbose != 0);
    host::LogTap::shared().install(verbose == 0);
    return 0;
}

// The line goes through "%s" so that a percent sign in the host's text is not read as a format.
MOXALO_API void moxalo_log(const char* line) { engine::log("%s", text(line).c_str()); }

MOXALO_API void moxalo_set_seed(long long seed) { session().setSeed(seed); }

MOXALO_API void moxalo_set_safe_margins(float top, float right, float bottom, float left) {
    session().setSafeMargins(top, right, bottom, left);
}

MOXALO_API void moxalo_use_frame_clock(void) { session().useFrameClock(); }

MOXALO_API void moxalo_set_stats_every(float seconds) { session().setStatsEvery(seconds); }

// Returns 0 only when the desktop host was started. -1 covers both a failed start and a run that
// asked for no host, so a caller that passed no_host must not take it as an error.
MOXALO_API int moxalo_start_java_host(const char* jar, int headless, int no_host) {
    if (no_host) {
        zq::HostBridge::runWithoutHost();
        return -1;
    }
    std::string jarPath = jar ? std::string(jar) : zq::HostBridge::defaultJarPath();
    return zq::HostBridge::startDesktopHost(jarPath, headless != 0, &loadLibraryIntoVm) ? 0 : -1;
}

// `window` is cast unchecked, so it must be an SDL_Window or null. With a window, the session
// replaces width and height by its drawable size; without one, `sound` has no effect.
MOXALO_API int moxalo_create_view(int width, int height, void* window, int sound) {
    std::string error;
    if (!session().createView(engine::Size(float(width), float(height)),
                              static_cast<SDL_Window*>(window), sound != 0, error)) {
        fprintf(stderr, "moxalo: %s\n", error.c_str());
        return -1;
    }
    return 0;
}

// Does nothing when the session has a window or a side is not positive. While a finger is down the
// new size waits until none is.
MOXALO_API void moxalo_resize_view(int width, int height) {
    session().resizeView(engine::Size(float(width), float(height)));
}

// Either pointer may be null when the caller wants one side only; fractions are cut off.
MOXALO_API void moxalo_view_size(int* width, int* height) {
    engine::Size size = session().sceneSize();
    if (width) *width = int(size.width);
    if (height) *height = int(size.height);
}

MOXALO_API void moxalo_redraw(void) { session().redraw(); }

MOXALO_API void moxalo_touch(int phase, int id, float x, float y) {
    switch (phase) {
        case MOXALO_TOUCH_BEGAN:
            session().touchBegan(x, y, id);
            break;
        case MOXALO_TOUCH_MOVED:
            session().touchMoved(x, y, id);
            break;
        case MOXALO_TOUCH_ENDED:
            // The position is passed on because the session first sends a move when the finger
            // lifts somewhere other than its last known place.
            session().touchEnded(id, engine::Vec2(x, y));
            break;
        case MOXALO_TOUCH_CANCELLED:
            session().touchCancelled(id);
            break;
        default:
            engine::log("Host: touch phase %d is none of began, moved, ended, cancelled", phase);
            break;
    }
}

MOXALO_API void moxalo_back_key(void) { session().backKey(); }

MOXALO_API void moxalo_enter_background(void) { session().enterBackground(); }

MOXALO_API void moxalo_enter_foreground(void) { session().enterForeground(); }

MOXALO_API void moxalo_frame(float dt) { session().frame(dt); }

MOXALO_API double moxalo_frame_interval(void) {
    return engine::Director::getInstance()->getAnimationInterval();
}

MOXALO_API double moxalo_idle_time(void) { return session().idleTime(); }

MOXALO_API int moxalo_has_ended(void) { return session().hasEnded() ? 1 : 0; }

// The order matters: the last figures are logged before the session goes, and the flush comes last
// so that it takes in what the shutdown itself logs.
MOXALO_API void moxalo_shutdown(void) {
    session().logFinalStats();
    session().shutdown();
    host::LogTap::shared().uninstall();
    engine::flushLog();  // a host may end with _exit, past the log's own flush at exit
}

MOXALO_API int moxalo_script_load(const char* script, const char* name) {
    std::string error;
    if (!runner().load(text(script), text(name), error)) {
        fprintf(stderr, "moxalo: %s\n", error.c_str());
        return 2;
    }
    return 0;
}

// The runner keeps `user` as a bare pointer until the handler is replaced, so it must stay valid
// that long. The Java launcher sets and clears the handler around each step, because its JNIEnv
// belongs to that call.
MOXALO_API void moxalo_script_set_handler(moxalo_command_handler handler, void* user) {
    // Null has to clear the handler here: wrapped in the lambda below, it would be called as a
    // function.
    if (!handler) {
        runner().setHandler(nullptr);
        return;
    }
    runner().setHandler([handler, user](const std::vector<std::string>& words) {
        // The pointers borrow from `words` and last only for this call, so a handler that keeps a
        // word must copy it. No null entry ends the array; argc gives its length.
        std::vector<const char*> argv;
        argv.reserve(words.size());
        for (const std::string& word : words) argv.push_back(word.c_str());
        return handler(user, int(argv.size()), argv.data()) != 0;
    });
}

MOXALO_API int moxalo_script_step(float dt) { return runner().step(dt); }

MOXALO_API int moxalo_script_wants_real_time(void) { return runner().wantsRealTime() ? 1 : 0; }

MOXALO_API double moxalo_script_idle_time(void) { return runner().idleTime(); }

}  // extern "C"
