// Runs the game on the desktop: sets up the engine from the options, starts the
// library through its start-up hook, then drives frames in a window (60 per
// second) or headless (exact 1/60 s frames as fast as possible, or paced at real
// time with --realtime and while an `until` waits), feeding mouse, keys and the
// automation script in through the real dispatch path.
#pragma once

#include <chrono>
#include <cstdint>
#include <map>
#include <memory>
#include <regex>
#include <string>
#include <vector>

#include "desktop/AutomationScript.h"
#include "desktop/FrameStats.h"
#include "desktop/GameFolders.h"
#include "desktop/HostOptions.h"
#include "desktop/Monkey.h"
#include "desktop/WindowDialog.h"
#include "engine/base/RefPtr.h"
#include "engine/events/Touch.h"

struct SDL_Window;

namespace engine {
class SdlRenderer;
class GLView;
}  // namespace engine

namespace host {

class DesktopHost {
public:
    explicit DesktopHost(HostOptions options);
    ~DesktopHost();
    // The process exit status: 0 after the script's last line (or when the game
    // ends), 1 on a failure while running, 2 for a bad script or option, 3 when an
    // `until` timed out.
    int run();

    static constexpr float kFrame = 1.0f / 60.0f;

private:
    // 0 when the game runs; otherwise the exit status, with `error` set.
    int setUp(std::string& error);
    bool startGame(std::string& error);
    bool readScript(std::string& error);
    void paceFrame(uint64_t frameStart);
    // Holds headless frames to 1/60 s of real time each.
    void paceHeadless();
    bool openWindow(std::string& error);
    void frame(float dt);
    // Script: starts the next commands until one takes time; false when done.
    bool advanceScript();
    bool startCommand(const ScriptCommand& command);
    // The work of an active command before and after each frame.
    void beforeFrame();
    void afterFrame();
    void finishTimedCommand();
    bool pollWindowEvents();  // false when the window was closed
    // The window's drawable in pixels (more than its points on a high-DPI display).
    engine::Size drawableSize() const;
    // After a frame: offers the game a window of a new shape and scales the scene
    // into the window with its proportions kept while the game keeps its size.
    void fitSceneToWindow();
    void setFullscreen(bool on);
    // Shows a host dialog in the window (see WindowDialog); false when it cannot.
    bool presentDialog(const std::string& title, const std::string& message,
                       const std::vector<std::string>& buttons);
    // Keeps the open dialog on top of whatever scene runs, laid out for its size.
    void keepDialogOnTop();
    void windowCommand(const ScriptCommand& command);
    // A mouse click at window point x,y (top-left origin), through the window's events.
    void click(float x, float y);

    // until: whether its condition holds now.
    bool conditionHolds();
    void startMonkey(const ScriptCommand& command);
    void runMonkeyStep(const MonkeyStep& step);
    // Whether a finger at x,y would start on the way out of the game.
    bool onExitPath(float x, float y);
    // The class of the running scene's first child: the screen shown.
    std::string screenType();
    void logStats();

    void touchBegan(float x, float y, int finger = 0);
    void touchMoved(float x, float y, int finger = 0);
    void touchEnded(int finger = 0);
    void backKey();
    bool screenshot(const std::string& path);
    void hostEvent(const std::vector<std::string>& words);

    HostOptions _options;
    std::string _scriptName;  // the path, or "<stdin>"
    GameFolders _folders;     // the data directory stays locked while the host lives
    std::vector<ScriptCommand> _script;
    size_t _nextCommand = 0;
    const ScriptCommand* _active = nullptr;
    int _framesLeft = 0, _framesTotal = 0;
    bool _quit = false;
    int _status = 0;

    using Steady = std::chrono::steady_clock;
    // until
    Steady::time_point _untilStart;
    std::regex _untilPattern;
    size_t _logSeen = 0;  // captured log lines already matched against
    // Headless pacing: when the next frame is due.
    Steady::time_point _nextFrameDue;
    bool _pacing = false;
    // monkey
    std::unique_ptr<Monkey> _monkey;
    long _monkeyFrame = 0;
    bool _monkeyMayQuit = false;
    std::string _monkeyHome;  // the screen the monkey started on
    // frame figures
    FrameStats _stats;
    long _framesSinceStats = 0;

    SDL_Window* _window = nullptr;
    std::unique_ptr<engine::SdlRenderer> _windowRenderer;
    std::unique_ptr<engine::SdlRenderer> _offscreen;
    engine::GLView* _view = nullptr;
    std::map<int, engine::RefPtr<engine::Touch>> _touches;  // the fingers down, by id
    bool _mouseDown = false;
    engine::RefPtr<WindowDialog> _dialog;  // the host dialog open in the window
    engine::Size _dialogSize;
    engine::Size _fitted;  // the drawable and scene sizes last fitted and logged
    engine::Size _fittedScene;
};

}  // namespace host
