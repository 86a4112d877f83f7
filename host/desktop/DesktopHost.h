// Runs the game on the desktop: sets up the engine from the options, starts the
// library through its start-up hook, then drives frames in a window (60 per
// second) or headless (exact 1/60 s frames as fast as possible), feeding mouse,
// keys and the automation script in through the real dispatch path.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "desktop/AutomationScript.h"
#include "desktop/HostOptions.h"
#include "engine/events/Touch.h"

struct SDL_Window;

namespace engine {
class SdlRenderer;
class Touch;
class GLView;
}  // namespace engine

namespace host {

class DesktopHost {
public:
    explicit DesktopHost(HostOptions options);
    ~DesktopHost();
    // The process exit status: 0 after the script's last line (or when the game
    // ends), 1 on a failure while running, 2 for a bad script or option.
    int run();

    static constexpr float kFrame = 1.0f / 60.0f;

private:
    // 0 when the game runs; otherwise the exit status, with `error` set.
    int setUp(std::string& error);
    bool startGame(std::string& error);
    void paceFrame(uint64_t frameStart);
    bool openWindow(std::string& error);
    void frame(float dt);
    // Script: starts the next commands until one takes time; false when done.
    bool advanceScript();
    bool startCommand(const ScriptCommand& command);
    void finishTimedCommand();
    bool pollWindowEvents();  // false when the window was closed

    void touchBegan(float x, float y);
    void touchMoved(float x, float y);
    void touchEnded();
    void backKey();
    bool screenshot(const std::string& path);
    void hostEvent(const std::vector<std::string>& words);

    HostOptions _options;
    std::vector<ScriptCommand> _script;
    size_t _nextCommand = 0;
    const ScriptCommand* _active = nullptr;
    int _framesLeft = 0, _framesTotal = 0;
    bool _quit = false;
    int _status = 0;

    SDL_Window* _window = nullptr;
    std::unique_ptr<engine::SdlRenderer> _windowRenderer;
    std::unique_ptr<engine::SdlRenderer> _offscreen;
    engine::GLView* _view = nullptr;
    engine::RefPtr<engine::Touch> _touch;  // while a finger is down
    bool _mouseDown = false;
};

}  // namespace host
