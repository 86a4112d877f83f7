#include "engine/scene/Director.h"

#include <chrono>

#include "engine/actions/ActionManager.h"
#include "engine/base/AutoreleasePool.h"
#include "engine/base/Log.h"
#include "engine/events/EventDispatcher.h"
#include "engine/platform/GLView.h"
#include "engine/render/FrameRecorder.h"
#include "engine/render/Renderer.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Scheduler.h"
#include "engine/scene/Transition.h"

namespace engine {

Director* Director::getInstance() {
    static Director* director = new Director();  // lives as long as the process
    return director;
}

Director::Director()
    : _scheduler(std::make_unique<Scheduler>()),
      _actionManager(std::make_unique<ActionManager>()),
      _eventDispatcher(std::make_unique<EventDispatcher>()) {
    ActionManager* actions = _actionManager.get();
    _scheduler->scheduleUpdate(actions, Scheduler::kSystemPriority,
                               [actions](float dt) { actions->update(dt); });
}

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
    _view = view;
    if (view) setWinSize(view->getFrameSize());
}

void Director::runWithScene(Scene* scene) { replaceScene(scene); }

void Director::replaceScene(Scene* scene) {
    if (!scene) return;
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
    _ended = true;
}

void Director::mainLoop(float dt) {
    using Steady = std::chrono::steady_clock;
    auto seconds = [](Steady::time_point from, Steady::time_point to) {
        return std::chrono::duration<double>(to - from).count();
    };
    if (_ended) return;
    Steady::time_point start = Steady::now();
    _scheduler->runPostedFunctions();
    Steady::time_point updated = start, drawn = start;
    bool drewFrame = false, drewPart = false;
    if (_animating) {
        if (!_paused) _scheduler->update(dt);
        bool changedScene = _next != nullptr;
        if (_next) setNextScene();
        TextureCache::getInstance()->update(_renderer);
        updated = drawn = Steady::now();
        // A frame that spent much of the interval on its update is drawn in the
        // next one (once: what keeps changing slowly is still drawn every other
        // frame), so that neither frame runs over the display's interval.
        double spent = seconds(start, updated);
        bool defer =
            _deferSlowFrames && !_deferred && _renderer &&
            (spent > _animationInterval / 2 || (changedScene && spent > _animationInterval / 4));
        _deferred = defer;
        if (defer) {
            ++_skippedFrames;
        } else if (_renderer && _drawOnDemand) {
            if (!_recorder) _recorder = std::make_unique<FrameRecorder>();
            _recorder->reset(_renderer->getTargetSize());
            _recorder->beginFrame(Color4B(0, 0, 0, 255));
            if (_running) _running->visit(*_recorder, AffineTransform::IDENTITY, DrawState{});
            _recorder->endFrame();
            bool whole = _redrawRequested || _lastTarget != _renderer || !_lastDrawn;
            bool same = !whole && _recorder->getFingerprint() == _lastDrawn->getFingerprint();
            // What changed is drawn again alone where the renderer kept the last
            // frame; the whole frame otherwise.
            if (!whole && !same)
                whole = !_renderer->canRedrawRegions() ||
                        !_recorder->changedRegions(*_lastDrawn, _regions);
            if (!whole && !same && _regions.empty()) same = true;
            if (same) {
                ++_skippedFrames;
                drawn = Steady::now();
            } else {
                if (whole) {
                    _recorder->replay(*_renderer);
                } else {
                    _recorder->replayRegions(*_renderer, _regions);
                    ++_partialFrames;
                    drewPart = true;
                }
                drawn = Steady::now();
                _renderer->endFrame();
                _lastTarget = _renderer;
                _redrawRequested = false;
                ++_drawnFrames;
                drewFrame = true;
                std::swap(_recorder, _lastDrawn);
            }
        } else if (_renderer) {
            // Submission only: presenting may wait for the display.
            _renderer->beginFrame(Color4B(0, 0, 0, 255));
            if (_running) _running->visit(*_renderer, AffineTransform::IDENTITY, DrawState{});
            drawn = Steady::now();
            _renderer->endFrame();
            ++_drawnFrames;
            drewFrame = true;
        }
        ++_frames;
    } else {
        updated = drawn = Steady::now();
    }
    AutoreleasePool::current().drain();
    flushLog();
    _lastFrame = {seconds(start, updated), seconds(updated, drawn), seconds(start, Steady::now()),
                  drewFrame, drewPart};
}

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
    _drawnFrames = _skippedFrames = _partialFrames = 0;
    _lastDrawn.reset();
    _scheduler->setTimeScale(1);
}

}  // namespace engine
