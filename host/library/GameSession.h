// The running game as a host drives it: the engine set up from the host's folders
// and choices, the view on the host's surface (and, on the desktop, its window: the
// renderer presenting into it, the scene fitted to its drawable, host dialogs drawn
// in it), the fingers down, and one frame at a time. One session per process; the
// library's entry points and the automation runner both go through it.
#pragma once

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/base/RefPtr.h"
#include "engine/events/EventDispatcher.h"
#include "engine/events/Touch.h"
#include "engine/math/Geometry.h"
#include "library/FrameStats.h"
#include "library/WindowDialog.h"

struct SDL_Window;

namespace engine {
class SdlRenderer;
class GLView;
}  // namespace engine

namespace host {

class GameSession {
public:
    static GameSession& shared();

    // Before the view.
    // False, with `error` saying why, when `path` is not the game's asset tree.
    bool setAssetsDirectory(const std::string& path, std::string& error);
    void setWritableDirectory(const std::string& path);
    void setLanguage(const std::string& code);  // "": from the environment
    void setSeed(long long seed);
    std::optional<long long> seed() const { return _seed; }
    void useFrameClock();
    void setStatsEvery(float seconds) { _statsEvery = seconds; }

    // Creates the view and launches the game; false with `error` set.
    bool createView(engine::Size size, SDL_Window* window, bool sound, std::string& error);
    void resizeView(engine::Size size);
    // Controls keep this far (scene pixels) from the edges; open screens follow.
    void setSafeMargins(float top, float right, float bottom, float left);
    engine::Size sceneSize() const;
    void redraw();

    void touchBegan(float x, float y, int finger = 0);
    void touchMoved(float x, float y, int finger = 0);
    void touchEnded(int finger = 0);
    // Lifted at `at`: a finger that got there without a move moves there first.
    void touchEnded(int finger, engine::Vec2 at);
    void touchCancelled(int finger = 0);
    void endAllTouches();
    void backKey();
    void enterBackground();
    void enterForeground();

    // One frame of `dt` seconds, then the window's fit and the dialog kept on top.
    void frame(float dt);
    // Seconds until the next frame has anything to do (moxalo_idle_time).
    double idleTime() const;
    bool hasEnded() const;
    void logStats();
    // The last figures of a run with --stats-every, when frames ran since the last line.
    void logFinalStats();
    // Draws the scene offscreen into a PNG file; false when it cannot.
    bool screenshot(const std::string& path);

    // The host dialog drawn in the window, if one is open: presses its button.
    bool pressDialogButton(int position);

    void shutdown();

private:
    GameSession() = default;
    // Offers the game a window of a new shape after a frame, and scales the scene
    // into the window with its proportions kept while the game keeps its size.
    void fitSceneToWindow();
    // A size the game was offered while a finger was down, taken when none is.
    void applyPendingSize();
    engine::Size drawableSize() const;
    bool presentDialog(const std::string& title, const std::string& message,
                       const std::vector<std::string>& buttons);
    void keepDialogOnTop();
    void dispatch(int phase, const engine::RefPtr<engine::Touch>& touch);
    // The finger goes, ended or cancelled; nothing when it is not down.
    void lift(int finger, engine::TouchPhase phase);

    std::optional<long long> _seed;
    bool _frameClock = false;
    float _statsEvery = 0;
    FrameStats _stats;
    long _framesSinceStats = 0;
    long _framesRun = 0;

    SDL_Window* _window = nullptr;
    std::unique_ptr<engine::SdlRenderer> _windowRenderer;
    std::unique_ptr<engine::SdlRenderer> _offscreen;
    std::map<int, engine::RefPtr<engine::Touch>> _touches;  // the fingers down, by id
    engine::RefPtr<WindowDialog> _dialog;                   // the host dialog in the window
    engine::Size _dialogSize;
    engine::Size _fitted;  // the drawable and scene sizes last fitted and logged
    engine::Size _fittedScene;
    std::optional<engine::Size> _pendingSize;
};

}  // namespace host
