// Runs the game on the desktop over libmoxalo: settles the folders from the options,
// opens the window (or none, headless), starts the embedded Java host, calls the
// library's start-up hook and drives it through its entry points only: frames in a
// window (60 per second while anything moves; asleep until input or the game's next
// timer while nothing does) or headless (exact 1/60 s frames as fast as possible, or
// paced at real time with --realtime and while an `until` waits), mouse and keys as
// touches and the back key, and the automation script, whose window commands
// (click, window size, fullscreen) come back here.
#pragma once

#include <chrono>
#include <cstdint>
#include <string>
#include <vector>

#include "desktop/GameFolders.h"
#include "desktop/HostOptions.h"

struct SDL_Window;

namespace host {

class DesktopHost {
public:
    explicit DesktopHost(HostOptions options);
    ~DesktopHost();
    // The process exit status: 0 after the script's last line (or when the game
    // ends), 1 on a failure while running, 2 for a bad script or option, 3 when an
    // `until` timed out.
    int run();
    // Whether an embedded VM was started: the process must then end with _exit once
    // the host is gone (moxalo.h, moxalo_start_java_host).
    bool startedVm() const { return _startedVm; }

    static constexpr float kFrame = 1.0f / 60.0f;

private:
    // 0 when the game runs; otherwise the exit status, with `error` set (empty when
    // the library has said why already).
    int setUp(std::string& error);
    bool startGame(std::string& error);
    bool readScript(std::string& text, std::string& error);
    bool openWindow(std::string& error);
    // After a frame: sleeps to the end of its interval, or, when the game (or the
    // script's wait) has nothing to do for longer, until input or then.
    void paceFrame(uint64_t frameStart, bool scripted);
    void waitForEvents(double seconds);  // returns early when an event is queued
    // Holds headless frames to 1/60 s of real time each.
    void paceHeadless();
    bool pollWindowEvents();  // false when the window was closed
    void setFullscreen(bool on);
    // The script's commands for the window; false when there is no window.
    bool windowCommand(const std::vector<std::string>& words);
    // A mouse click at window point x,y (top-left origin), through the window's events.
    void click(float x, float y);
    static int handleCommand(void* self, int argc, const char* const* argv);

    HostOptions _options;
    std::string _scriptName;  // the path, or "<stdin>"
    std::string _assets;      // the asset tree, found once in setUp
    GameFolders _folders;     // the data directory stays locked while the host lives
    bool _started = false;    // the library has a game to shut down
    bool _startedVm = false;

    using Steady = std::chrono::steady_clock;
    // Headless pacing: when the next frame is due.
    Steady::time_point _nextFrameDue;
    bool _pacing = false;

    SDL_Window* _window = nullptr;
    bool _mouseDown = false;
    // The last rest: its length, and for a script the frames it may run after it.
    double _rested = 0;
    int _restFrames = 0;
};

}  // namespace host
