#include "engine/scene/Director.h"

#include <algorithm>
#include <chrono>

#include "engine/actions/ActionManager.h"
#include "engine/base/AutoreleasePool.h"
#include "engine/base/Log.h"
#include "engine/base/ServiceRegistry.h"
#include "engine/events/EventDispatcher.h"
#include "engine/platform/GLView.h"
#include "engine/render/FrameRecorder.h"
#include "engine/render/Renderer.h"
#include "engine/render/Texture2D.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Scheduler.h"
#include "engine/scene/Transition.h"

namespace engine {

Director* Director::getInstance() {
    return ServiceRegistry::obtain<Director>(
               [] { return std::shared_ptr<Director>(new Director()); })
        .get();
}

Director::Director()
    : _scheduler(std::make_unique<Scheduler>()),
      _actionManager(std::make_unique<ActionManager>()),
      _eventDispatcher(std::make_unique<EventDispatcher>()) {
    ActionManager* actions = _actionManager.get();
    _scheduler->scheduleUpdate(
        actions, Scheduler::kSystemPriority, [actions](float dt) { actions->update(dt); },
        [actions] { return actions->getIdleTime(); });
}

// Torn down only by the service registry, last of what was built on it: the scene
// leaves the stage and the pool lets go before the scheduler and dispatcher do.
Director::~Director() { reset(); }

void Director::setWinSize(const Size& size) {
    _winSize = size;
    if (_running) _running->setContentSize(size);
}

void Director::setOpenGLView(GLView* view) {
    // The view does not know the director; the hook finds whichever one runs.
    GLView::setFrameSizeHook([](GLView* resized, const Size& size) {
        Director* director = Director::getInstance();
        if (director->getOpenGLView() == resized) director->setWinSize(size);
    });
    if (view != _view.get()) _view.reset(view);
    if (view) setWinSize(view->getFrameSize());
}

void Director::runWithScene(Scene* scene) { replaceScene(scene); }

void Director::replaceScene(Scene* scene) {
    if (!scene) return;
    // The last call before the swap wins; a scene set earlier is let go without having been
    // entered.
    _next = scene;
}

void Director::setNextScene() {
    RefPtr<Scene> next = std::move(_next);
    auto* runningTransition = dynamic_cast<TransitionScene*>(_running.get());
    bool finishingTransition = runningTransition && runningTransition->getInScene() == next;
    bool nextIsTransition = dynamic_cast<TransitionScene*>(next.get()) != nullptr;
    if (_running && !nextIsTransition) {
        // A finishing transition's exit ends the old scene and completes the new one's entry.
        if (!finishingTransition) _running->onExitTransitionDidStart();
        _running->onExit();
        _running->cleanup();
    }
    _running = std::move(next);
    Node::markDrawChanged();
    if (!finishingTransition) {
        _running->onEnter();
        _running->onEnterTransitionDidFinish();
    }
}

void Director::end() {
    if (_endGuard && !_endGuard()) {
        log("Director: end refused by the host");
        return;
    }
    // From here mainLoop returns at once, until reset clears the flag.
    _ended = true;
}

namespace {
using Steady = std::chrono::steady_clock;
double secondsBetween(Steady::time_point from, Steady::time_point to) {
    return std::chrono::duration<double>(to - from).count();
}
}  // namespace

void Director::mainLoop(float dt) {
    if (_ended) return;
    Steady::time_point start = Steady::now();
    _scheduler->runPostedFunctions();
    FrameTimes times;
    if (_animating) {
        bool changedScene = updateFrame(dt);
        Steady::time_point updated = Steady::now();
        times.update = secondsBetween(start, updated);
        if (deferDrawing(times.update, changedScene))
            ++_skippedFrames;
        else if (_renderer && _drawOnDemand)
            drawOnDemand(times);
        else if (_renderer)
            submitFrame(times);
        ++_frames;
    }
    AutoreleasePool::current().drain();
    flushLog();
    noteSettled(times);
    times.frame = secondsBetween(start, Steady::now());
    _lastFrame = times;
}

void Director::noteSettled(const FrameTimes& times) {
    uint64_t changes = Node::getDrawChanges();
    unsigned pixels = Texture2D::getLatestGeneration();
    bool moved = changes != _frameEndChanges || pixels != _frameEndPixels;
    _frameEndChanges = changes;
    _frameEndPixels = pixels;
    // Drawing on demand knows best: a frame skipped as unchanged changed nothing
    // that shows, whatever it touched (a layout placing its rows again).
    _settled = (_renderer && _drawOnDemand) ? !times.drawn && !_deferred : !moved;
}

float Director::getIdleTime() const {
    bool waiting = _next || (_renderer && (_redrawRequested || _deferred)) || !_settled ||
                   dynamic_cast<TransitionScene*>(_running.get()) ||
                   _scheduler->hasPostedFunctions() ||
                   TextureCache::getInstance()->hasPendingWork();
    if (waiting) return 0;
    if (!_animating || _paused) return Scheduler::kForever;
    return _scheduler->getIdleTime();
}

bool Director::updateFrame(float dt) {
    if (!_paused) _scheduler->update(dt);
    bool changedScene = _next != nullptr;
    if (_next) setNextScene();
    TextureCache::getInstance()->update(_renderer);
    return changedScene;
}

bool Director::deferDrawing(double spent, bool changedScene) {
    // A frame that spent much of the interval on its update is drawn in the
    // next one (once: what keeps changing slowly is still drawn every other
    // frame), so that neither frame runs over the display's interval.
    bool defer =
        _deferSlowFrames && !_deferred && _renderer &&
        (spent > _animationInterval / 2 || (changedScene && spent > _animationInterval / 4));
    _deferred = defer;
    return defer;
}

bool Director::unchangedSinceDrawn() const {
    // Nothing drawn changed since the last drawn frame: no node, picture or pose
    // (a transition's scenes show by its own steps, so it always counts as changed).
    return _lastDrawn && !_redrawRequested && _lastTarget == _renderer &&
           _drawnChanges == Node::getDrawChanges() &&
           _drawnPixels == Texture2D::getLatestGeneration() &&
           _lastDrawn->getTargetSize() == _renderer->getTargetSize() &&
           !dynamic_cast<TransitionScene*>(_running.get());
}

void Director::drawOnDemand(FrameTimes& times) {
    Steady::time_point begun = Steady::now();
    if (unchangedSinceDrawn()) {
        ++_skippedFrames;
        ++_unrecordedFrames;
        times.draw = secondsBetween(begun, Steady::now());
        return;
    }
    if (!_recorder) _recorder = std::make_unique<FrameRecorder>();
    _recorder->reset(_renderer->getTargetSize());
    _recorder->beginFrame(Color4B(0, 0, 0, 255));
    if (_running) _running->visit(*_recorder, AffineTransform::IDENTITY, DrawState{});
    _recorder->endFrame();
    // Taken after the visit: what it changed on the way is in this recording.
    uint64_t changes = Node::getDrawChanges();
    unsigned pixels = Texture2D::getLatestGeneration();
    bool whole = _redrawRequested || _lastTarget != _renderer || !_lastDrawn;
    bool same = !whole && _recorder->getFingerprint() == _lastDrawn->getFingerprint();
    // What changed is drawn again alone where the renderer kept the last
    // frame; the whole frame otherwise.
    if (!whole && !same)
        whole = !_renderer->canRedrawRegions() ||
                !_recorder->changedRegions(*_lastDrawn, _regions,
                                           std::max<size_t>(1, _renderer->maxRegions()));
    if (!whole && !same && _regions.empty()) same = true;
    _drawnChanges = changes;
    _drawnPixels = pixels;
    if (same) {
        ++_skippedFrames;
        times.draw = secondsBetween(begun, Steady::now());
        return;
    }
    if (whole) {
        _recorder->replay(*_renderer);
    } else {
        _recorder->replayRegions(*_renderer, _regions);
        ++_partialFrames;
        times.partial = true;
    }
    times.draw = secondsBetween(begun, Steady::now());
    _renderer->endFrame();
    _lastTarget = _renderer;
    _redrawRequested = false;
    ++_drawnFrames;
    times.drawn = true;
    std::swap(_recorder, _lastDrawn);
}

void Director::submitFrame(FrameTimes& times) {
    // Submission only: presenting may wait for the display.
    Steady::time_point begun = Steady::now();
    _renderer->beginFrame(Color4B(0, 0, 0, 255));
    if (_running) _running->visit(*_renderer, AffineTransform::IDENTITY, DrawState{});
    times.draw = secondsBetween(begun, Steady::now());
    _renderer->endFrame();
    ++_drawnFrames;
    times.drawn = true;
}

// Draws at once and in full, leaving the counters and the last recording alone, so drawing to a
// second renderer does not upset the comparison in mainLoop.
void Director::drawScene(Renderer& renderer) {
    renderer.beginFrame(Color4B(0, 0, 0, 255));
    if (_running) _running->visit(renderer, AffineTransform::IDENTITY, DrawState{});
    renderer.endFrame();
}

void Director::reset() {
    _next.reset();
    if (_running) {
        _running->onExitTransitionDidStart();
        _running->onExit();
        _running->cleanup();
        _running.reset();
    }
    _eventDispatcher->removeAllEventListeners();
    _eventDispatcher->setEnabled(true);
    AutoreleasePool::current().drain();
    _animating = true;
    _paused = _ended = _displayStats = false;
    _endGuard = nullptr;
    _lastFrame = {};
    _drawOnDemand = _redrawRequested = true;
    _deferSlowFrames = _deferred = false;
    _lastTarget = nullptr;
    _settled = false;
    _drawnFrames = _skippedFrames = _partialFrames = _unrecordedFrames = 0;
    _lastDrawn.reset();
    _scheduler->setTimeScale(1);
}

}  // namespace engine
