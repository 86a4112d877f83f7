// Runs the frame loop: the running scene, the scheduler, actions, events and drawing.
//
// mainLoop(dt) is one frame: posted work from other threads, then (unless the
// animation is stopped) schedules and actions (unless paused), the scene change
// asked for during the last frame, drawing when a renderer is attached, and the
// autorelease pool. A frame in which nothing drawn changed (Node::getDrawChanges)
// is not even recorded, and getIdleTime() tells a host how long it may sleep
// before the next frame has anything to do.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "engine/base/RefPtr.h"
#include "engine/math/Geometry.h"

namespace engine {

class ActionManager;
class EventDispatcher;
class FrameRecorder;
class GLView;
class Renderer;
class Scene;
class Scheduler;

class Director {
public:
    static Director* getInstance();
    ~Director();

    Scheduler* getScheduler() const { return _scheduler.get(); }
    ActionManager* getActionManager() const { return _actionManager.get(); }
    EventDispatcher* getEventDispatcher() const { return _eventDispatcher.get(); }

    // Window size in pixels; the scene's coordinate space.
    Size getWinSize() const { return _winSize; }
    Size getVisibleSize() const { return _winSize; }
    Vec2 getVisibleOrigin() const { return Vec2::ZERO; }
    void setWinSize(const Size& size);

    GLView* getOpenGLView() const { return _view.get(); }
    // The director owns the view from then on; a new view deletes the one before.
    void setOpenGLView(GLView* view);

    void runWithScene(Scene* scene);
    // Takes effect at the end of the current frame's update.
    void replaceScene(Scene* scene);
    Scene* getRunningScene() const { return _running; }

    void setAnimationInterval(double seconds) { _animationInterval = seconds; }
    double getAnimationInterval() const { return _animationInterval; }
    void stopAnimation() { _animating = false; }
    void startAnimation() { _animating = true; }
    bool isAnimating() const { return _animating; }

    // Holds schedules and actions (events and drawing go on).
    void pause() { _paused = true; }
    void resume() { _paused = false; }
    bool isPaused() const { return _paused; }

    void setDisplayStats(bool display) { _displayStats = display; }
    bool isDisplayStats() const { return _displayStats; }

    // Asks the host to finish the run. A guard that returns false refuses the request
    // (the host's automation uses it to keep a run going); the refusal is logged.
    void end();
    bool isEnded() const { return _ended; }
    void setEndGuard(std::function<bool()> guard) { _endGuard = std::move(guard); }

    // How long the last mainLoop took on the engine thread, in seconds: the update
    // (posted work, schedules, actions and a scene change), the draw submission
    // (the scene's visit, before the renderer presents), and the whole frame;
    // whether it drew into the renderer, and whether only where it changed.
    struct FrameTimes {
        double update = 0, draw = 0, frame = 0;
        bool drawn = false, partial = false;
    };
    const FrameTimes& getLastFrameTimes() const { return _lastFrame; }

    void mainLoop(float dt);
    // Draws the running scene into `renderer` (screenshots use their own).
    void drawScene(Renderer& renderer);
    // The renderer each frame draws into; null draws nothing.
    void setRenderer(Renderer* renderer) { _renderer = renderer; }
    Renderer* getRenderer() const { return _renderer; }
    unsigned long getTotalFrames() const { return _frames; }

    // Drawing on demand: each frame is recorded first, and a frame that would
    // draw exactly what the last drawn one did is neither drawn nor presented
    // (the update still runs). Where the renderer keeps its last picture, a frame
    // that changed only in places draws only the regions its changed draws
    // cover, old place and new. On by default.
    void setDrawOnDemand(bool on) { _drawOnDemand = on; }
    bool isDrawOnDemand() const { return _drawOnDemand; }
    // The next frame draws and presents even when nothing changed (the window was
    // exposed or its surface lost).
    void setNeedsRedraw() { _redrawRequested = true; }
    // When on, a frame whose update took over half the frame interval, or over a
    // quarter when it changed the scene (whose first drawing is dear), leaves its
    // drawing to the next frame, so that neither frame runs over the interval.
    // Off by default.
    void setDeferSlowFrames(bool on) { _deferSlowFrames = on; }
    // Frames drawn into the renderer (of them, those drawn only in the regions
    // that changed) and frames skipped as unchanged.
    unsigned long getDrawnFrames() const { return _drawnFrames; }
    unsigned long getPartialFrames() const { return _partialFrames; }
    unsigned long getSkippedFrames() const { return _skippedFrames; }
    // Of the skipped frames, those not even recorded: nothing drawn had changed.
    unsigned long getUnrecordedFrames() const { return _unrecordedFrames; }

    // The wake-up rule of a host that sleeps while nothing moves: the seconds of
    // real time after the last frame until the next one has anything to do.
    // 0 (a frame at the usual interval) while anything animates: an action, an
    // update that does not wait (Scheduler::getIdleTime), a transition, a scene
    // change, posted work, textures being prepared, a redraw asked for, or a
    // picture that changed in the last frame (what follows it may move next);
    // else until the first timer or waiting update is due; Scheduler::kForever
    // when only an event can change anything. A host that sleeps passes the time
    // it slept as the next frame's dt.
    float getIdleTime() const;

    // Drops the scenes and every listener and schedule, and restores defaults; for tests.
    void reset();

private:
    Director();
    void setNextScene();
    // The steps of a frame: the update (true when the scene changed); whether its
    // drawing waits for the next frame; drawing through the recorder, or straight
    // into the renderer.
    bool updateFrame(float dt);
    bool deferDrawing(double spent, bool changedScene);
    bool unchangedSinceDrawn() const;
    void drawOnDemand(FrameTimes& times);
    void submitFrame(FrameTimes& times);
    // Whether the frame just run left the picture as it was (getIdleTime).
    void noteSettled(const FrameTimes& times);

    std::unique_ptr<Scheduler> _scheduler;
    std::unique_ptr<ActionManager> _actionManager;
    std::unique_ptr<EventDispatcher> _eventDispatcher;
    Size _winSize{1600, 800};
    std::unique_ptr<GLView> _view;
    RefPtr<Scene> _running;
    RefPtr<Scene> _next;
    Renderer* _renderer = nullptr;
    double _animationInterval = 1.0 / 60;
    bool _animating = true, _paused = false, _displayStats = false, _ended = false;
    unsigned long _frames = 0;
    bool _drawOnDemand = true, _redrawRequested = true;
    bool _deferSlowFrames = false, _deferred = false;
    Renderer* _lastTarget = nullptr;
    unsigned long _drawnFrames = 0, _skippedFrames = 0, _partialFrames = 0, _unrecordedFrames = 0;
    // The change count and newest picture as of the last frame recorded.
    uint64_t _drawnChanges = 0;
    unsigned _drawnPixels = 0;
    // The same as of the end of the last frame, and whether that frame left the
    // picture as it was.
    uint64_t _frameEndChanges = 0;
    unsigned _frameEndPixels = 0;
    bool _settled = false;
    // This frame's recording and the last one drawn.
    std::unique_ptr<FrameRecorder> _recorder, _lastDrawn;
    std::vector<Rect> _regions;
    std::function<bool()> _endGuard;
    FrameTimes _lastFrame;
};

}  // namespace engine
