/* libmoxalo: the game as a library that a host program loads.
 *
 * The one header a host includes: plain C, nothing of the game or the engine behind
 * it. Everything runs on the thread that calls these functions (the engine's thread);
 * none of them may be called from two threads.
 *
 * A host's order of calls:
 *   1. where things are: moxalo_set_assets_dir, moxalo_set_writable_dir, and as it
 *      needs moxalo_set_language, moxalo_set_log, moxalo_set_seed,
 *      moxalo_use_frame_clock, moxalo_set_stats_every;
 *   2. the Java host classes: a host that loaded the library into its VM
 *      (System.loadLibrary) has them already; a program embeds a VM with
 *      moxalo_start_java_host, or runs without one;
 *   3. the start-up hook moxalo_app_init, then moxalo_create_view, which launches
 *      the game on a surface of the given size;
 *   4. a frame at a time: touches, the back key and lifecycle changes as they come,
 *      then moxalo_frame (or moxalo_script_step for an automation run), until
 *      moxalo_has_ended; last moxalo_shutdown.
 *
 * The library also exports JNI_OnLoad (a VM that loads it hands over itself and its
 * class loader there) and the native methods of the host classes under their JNI
 * names; the VM finds those by name, no registration is needed.
 */
#ifndef MOXALO_LIBRARY_H
#define MOXALO_LIBRARY_H

#ifdef __cplusplus
extern "C" {
#endif

#if defined(__GNUC__)
#define MOXALO_API __attribute__((visibility("default")))
#else
#define MOXALO_API
#endif

/* ---- start-up ---- */

/* The start-up hook: logs "main: moxalo_app_init" and creates the game's application
 * delegate. Called once, after the settings below and before moxalo_create_view. */
MOXALO_API void moxalo_app_init(void);

/* The folder of the asset tree the game reads (its "textures/", "sound/", ...).
 * 0, or 2 when `path` is not such a tree (no folder there, or no "data/",
 * "localized/" and "textures/" in it): the reason is then on stderr and nothing is
 * set. */
MOXALO_API int moxalo_set_assets_dir(const char* path);
/* The folder the game may write: its store, installed voice packs, downloads. */
MOXALO_API void moxalo_set_writable_dir(const char* path);
/* The device language as a two-letter code ("en", "de"); NULL or "" takes it from
 * the environment (LANGUAGE, LC_ALL, LC_MESSAGES, LANG). */
MOXALO_API void moxalo_set_language(const char* code);
/* Where log lines go: every line to `file` when not NULL, and to standard error all
 * of them when `verbose`, else only those that tell of a trouble. 0, or -1 when the
 * file cannot be written. */
MOXALO_API int moxalo_set_log(const char* file, int verbose);
/* Writes one line of the host's own into the game's log, in order with the game's
 * lines ("Host: ..." by convention). */
MOXALO_API void moxalo_log(const char* line);
/* A fixed seed for the game's random choices (and the automation monkey's). */
MOXALO_API void moxalo_set_seed(long long seed);
/* Time is frame time from now on: the clock starts at the current second and moves
 * by each frame's dt, so a run without a window behaves the same at any speed. */
MOXALO_API void moxalo_use_frame_clock(void);
/* A frame-figures line ("Stats: ...") every `seconds` of game time; 0: none. */
MOXALO_API void moxalo_set_stats_every(float seconds);

/* For a program that has no VM of its own: starts one inside the process with the
 * jar of host classes (NULL: the jar installed with the program), and the host
 * classes then load this library into it by its path to find their natives.
 * `headless`: the host classes show and open nothing. `no_host` set: no VM, the game
 * runs without host classes (every host call does nothing). The VM starts on a
 * thread of its own while the first frames run; the game's calls to the host wait
 * for it, in order, and a run on the frame clock waits for it before its second
 * frame. 0 when a VM is starting or running (if it then fails, one log line says so
 * and the game runs without it); -1 when the game runs without one (one line says
 * why). A program that started one should end with _exit after moxalo_shutdown:
 * the VM is never destroyed, and its threads outlive the library's statics. */
MOXALO_API int moxalo_start_java_host(const char* jar, int headless, int no_host);

/* ---- the view ---- */

/* Creates the view on a surface of width x height pixels and launches the game (its
 * splash screen runs from the next frame). `window` is the program's window when it
 * has one (on the desktop an SDL_Window*), whose drawable the game then follows and
 * presents into; NULL: no window, pictures are drawn only for screenshots. With a
 * window and `sound` set the game plays through the audio device; otherwise sound
 * is only logged. 0, or -1 when the game did not launch (one line on stderr). */
MOXALO_API int moxalo_create_view(int width, int height, void* window, int sound);
/* The surface has a new size: the game is laid out again for it when it can (no
 * finger down), else it keeps its size and is drawn scaled into the surface. */
MOXALO_API void moxalo_resize_view(int width, int height);
/* The parts of the surface that rounded corners, a notch or a browser's bars cover,
 * in scene pixels from each edge: controls keep out of them, backgrounds still fill
 * the whole surface. The screens open now are laid out again at once. Negative
 * values count as 0; all 0 (the default) on a plain desktop window. */
MOXALO_API void moxalo_set_safe_margins(float top, float right, float bottom, float left);
/* The size the scene is laid out for, in pixels (touch positions are given in it). */
MOXALO_API void moxalo_view_size(int* width, int* height);
/* The surface lost its picture: the next frame is drawn in full. */
MOXALO_API void moxalo_redraw(void);

/* ---- input and lifecycle ---- */

enum moxalo_touch_phase {
    MOXALO_TOUCH_BEGAN = 0,
    MOXALO_TOUCH_MOVED = 1,
    MOXALO_TOUCH_ENDED = 2,
    MOXALO_TOUCH_CANCELLED = 3
};
/* A finger `id` at x, y in scene pixels, origin at the bottom-left. A second Began of
 * a finger that is down ends it first; Moved, Ended and Cancelled of a finger that is
 * not down do nothing. */
MOXALO_API void moxalo_touch(int phase, int id, float x, float y);
/* The back key, pressed and released. */
MOXALO_API void moxalo_back_key(void);
/* The application went to the background / comes back to the foreground. */
MOXALO_API void moxalo_enter_background(void);
MOXALO_API void moxalo_enter_foreground(void);

/* ---- frames ---- */

/* Runs one frame: schedules, actions and events move by `dt` seconds, then the
 * frame is drawn when there is a window. */
MOXALO_API void moxalo_frame(float dt);
/* The game's frame interval in seconds (1/60), for hosts that pace frames. */
MOXALO_API double moxalo_frame_interval(void);
/* For a host that sleeps while nothing moves: the seconds after the last frame
 * until the next one has anything to do. 0 while anything animates (the next frame
 * comes at the usual interval); HUGE_VAL when only input can change anything. The
 * host waits for input at most that long, and passes the time it waited as the
 * next frame's dt. With a window, work that the game's other threads hand to the
 * frame thread pushes an event into SDL's queue, so that a waiting host wakes. */
MOXALO_API double moxalo_idle_time(void);
/* 1 once the game has ended (its close flow finished), else 0. */
MOXALO_API int moxalo_has_ended(void);
/* Flushes and closes the store and lets go of the view. The last call. */
MOXALO_API void moxalo_shutdown(void);

/* ---- automation scripts ---- */

/* The running statuses of moxalo_script_step; every other value is the exit status
 * of the run: 0 after the last line or when the game ended, 1 after a failing
 * command, 3 when an `until` timed out or could no longer happen. */
#define MOXALO_SCRIPT_RUNNING (-1)

/* Reads a whole script (the language is in docs/AUTOMATION.md), `name` being its file name
 * for messages. 0, or 2 when a line is bad (the message is on stderr). */
MOXALO_API int moxalo_script_load(const char* text, const char* name);

/* The commands that belong to the host: "host EVENT ARGS..." (dialog N, push KEY
 * VALUE, interstitial-show, interstitial-dismiss, background, foreground),
 * "click X Y" (window point, top-left origin) and "window W H" / "window fullscreen"
 * / "window windowed", as their words. The handler returns 1 when it carried the
 * command out, 0 to leave it to the library: a dialog drawn in the window, then the
 * embedded host classes, answer "host"; headless, a click is a tap; with no window
 * "window" only logs. A dialog drawn in the window answers "host dialog N" before
 * the handler is asked. */
typedef int (*moxalo_command_handler)(void* user, int argc, const char* const* argv);
MOXALO_API void moxalo_script_set_handler(moxalo_command_handler handler, void* user);

/* Runs the commands due now and one frame of `dt` seconds; MOXALO_SCRIPT_RUNNING
 * while the script goes on, else the exit status. */
MOXALO_API int moxalo_script_step(float dt);
/* 1 while an `until` waits on something outside the game (a download, a log line):
 * the host then paces frames at real time. */
MOXALO_API int moxalo_script_wants_real_time(void);
/* moxalo_idle_time for an automation run in a window: while a `wait` counts frames
 * in which the game has nothing to do, the seconds of them (0 otherwise). The host
 * may wait that long and then run the frames it waited, each of the usual length,
 * one after the other, so that the script sees the same frames as ever. */
MOXALO_API double moxalo_script_idle_time(void);

#ifdef __cplusplus
}
#endif

#endif
