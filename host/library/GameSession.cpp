#include "library/GameSession.h"

#include <SDL.h>

#include <cmath>
#include <cstdio>
#include <filesystem>

#include "engine/audio/AudioEngine.h"
#include "engine/base/Clock.h"
#include "engine/base/Log.h"
#include "engine/events/EventDispatcher.h"
#include "engine/platform/Application.h"
#include "engine/platform/BackgroundVmStart.h"
#include "engine/platform/Device.h"
#include "engine/platform/FileUtils.h"
#include "engine/platform/GLView.h"
#include "engine/platform/SystemMessageBox.h"
#include "engine/render/SdlRenderer.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Scheduler.h"
#include "engine/storage/KeyValueStore.h"
#include "library/JniDesktopHost.h"
#include "platform/HostBridge.h"
#include "ui/ScreenLayout.h"

namespace host {

namespace {
engine::Director* director() { return engine::Director::getInstance(); }
}  // namespace

GameSession& GameSession::shared() {
    static GameSession session;
    return session;
}

bool GameSession::setAssetsDirectory(const std::string& path, std::string& error) {
    namespace fs = std::filesystem;
    std::error_code ec;
    if (!fs::is_directory(path, ec)) {
        error = "the asset tree " + path + " does not exist (build it, or give --assets DIR)";
        return false;
    }
    for (const char* needed : {"data", "localized", "textures"}) {
        if (!fs::is_directory(fs::path(path) / needed, ec)) {
            error = "the folder " + path + " is not an asset tree of the game (it has no " +
                    needed + "/)";
            return false;
        }
    }
    engine::FileUtils::getInstance()->setDefaultResourceRootPath(
        fs::weakly_canonical(path).string());
    return true;
}

void GameSession::setWritableDirectory(const std::string& path) {
    engine::FileUtils::getInstance()->setWritablePath(path);
}

void GameSession::setLanguage(const std::string& code) {
    engine::Device::setLanguageCode(code.empty() ? engine::Device::languageFromEnvironment()
                                                 : code);
}

void GameSession::setSeed(long long seed) {
    _seed = seed;
    engine::Clock::setStartupSeed(long(seed));
}

void GameSession::useFrameClock() {
    // The clock starts at the real time and moves by each frame's dt.
    _frameClock = true;
    engine::Clock::setNowForTesting(std::floor(engine::Clock::now()));
}

bool GameSession::createView(engine::Size size, SDL_Window* window, bool sound,
                             std::string& error) {
    if (window) {
        _window = window;
        _windowRenderer = engine::SdlRenderer::createForWindow(_window, true);
        if (!_windowRenderer) {
            error = "cannot draw into the window";
            return false;
        }
        director()->setRenderer(_windowRenderer.get());
        director()->setDeferSlowFrames(true);  // a slow build and its first draw in two frames
        SDL_RendererInfo info{};
        if (SDL_GetRendererInfo(SDL_GetRenderer(_window), &info) == 0)
            engine::log("Host: renderer %s, %s", info.name,
                        (info.flags & SDL_RENDERER_PRESENTVSYNC)
                            ? "presenting in step with the display"
                            : "no display sync: the loop sleeps to 60 frames a second");
        // Without the device the recording backend stays: nothing is heard, every
        // call is logged.
        if (sound) engine::AudioEngine::getInstance()->useSdlMixer();
        engine::SystemMessageBox::setParentWindow(_window);
        // Work posted from other threads wakes a host that waits for the window's
        // events (moxalo_idle_time).
        static const Uint32 kWakeEvent = SDL_RegisterEvents(1);
        director()->getScheduler()->setWakeHook([] {
            SDL_Event wake{};
            wake.type = kWakeEvent;
            SDL_PushEvent(&wake);
        });
        // Host dialogs are drawn in the game window, with the frame loop running on.
        JniDesktopHost::setMessageBoxPresenter([this](const std::string& title,
                                                      const std::string& message,
                                                      const std::vector<std::string>& buttons) {
            return presentDialog(title, message, buttons);
        });
        size = drawableSize();
    }
    director()->setOpenGLView(
        engine::GLView::createWithRect("Moxalo", engine::Rect(engine::Vec2(0, 0), size)));
    engine::Application* app = engine::Application::getInstance();
    if (!app) {
        error = "the game did not create its application delegate";
        return false;
    }
    app->initGLContextAttrs();
    if (!app->applicationDidFinishLaunching()) {
        error = "the game did not finish launching";
        return false;
    }
    return true;
}

void GameSession::resizeView(engine::Size size) {
    if (_window || size.width <= 0 || size.height <= 0) return;  // a window is followed itself
    if (size == director()->getWinSize()) {
        _pendingSize.reset();
        return;
    }
    // A finger down keeps the layout it started on; the new one comes when it lifts.
    _pendingSize = size;
    applyPendingSize();
}

void GameSession::setSafeMargins(float top, float right, float bottom, float left) {
    Game::ScreenLayout::setSafeMargins({left, right, top, bottom});
    if (top > 0 || right > 0 || bottom > 0 || left > 0)
        engine::log("Host: safe margins %.0f %.0f %.0f %.0f (top, right, bottom, left)",
                    double(top), double(right), double(bottom), double(left));
    if (engine::Scene* running = director()->getRunningScene())
        Game::ScreenLayout::layOutTree(running);
}

void GameSession::applyPendingSize() {
    if (!_pendingSize || !_touches.empty()) return;
    // The game may keep its layout for now (a scene sliding in): it is asked again
    // after the next frame.
    auto* app = engine::Application::getInstance();
    if (!app || app->applicationScreenSizeChanged(*_pendingSize)) _pendingSize.reset();
}

engine::Size GameSession::sceneSize() const { return director()->getWinSize(); }

void GameSession::redraw() { director()->setNeedsRedraw(); }

void GameSession::dispatch(int phase, const engine::RefPtr<engine::Touch>& touch) {
    director()->getEventDispatcher()->dispatchTouchEvent(static_cast<engine::TouchPhase>(phase),
                                                         touch);
}

void GameSession::touchBegan(float x, float y, int finger) {
    if (_touches.count(finger)) touchEnded(finger);
    engine::RefPtr<engine::Touch> touch = engine::Touch::create(finger, engine::Vec2(x, y));
    _touches[finger] = touch;
    dispatch(int(engine::TouchPhase::Began), touch);
}

void GameSession::touchMoved(float x, float y, int finger) {
    auto it = _touches.find(finger);
    if (it == _touches.end()) return;
    engine::RefPtr<engine::Touch> touch = it->second;
    touch->moveTo(engine::Vec2(x, y));
    dispatch(int(engine::TouchPhase::Moved), touch);
}

void GameSession::lift(int finger, engine::TouchPhase phase) {
    auto it = _touches.find(finger);
    if (it == _touches.end()) return;
    engine::RefPtr<engine::Touch> touch = std::move(it->second);
    _touches.erase(it);
    dispatch(int(phase), touch);
}

void GameSession::touchEnded(int finger) { lift(finger, engine::TouchPhase::Ended); }

void GameSession::touchEnded(int finger, engine::Vec2 at) {
    auto it = _touches.find(finger);
    if (it == _touches.end()) return;
    if (it->second->getLocation() != at) touchMoved(at.x, at.y, finger);
    touchEnded(finger);
}

void GameSession::touchCancelled(int finger) { lift(finger, engine::TouchPhase::Cancelled); }

void GameSession::endAllTouches() {
    for (auto it = _touches.begin(); it != _touches.end();) touchEnded((it++)->first);
}

void GameSession::backKey() {
    if (_dialog) return;  // a dialog in the window is answered by its buttons only
    auto* dispatcher = director()->getEventDispatcher();
    dispatcher->dispatchKeyboardEvent(engine::KeyCode::KEY_BACK, true);
    dispatcher->dispatchKeyboardEvent(engine::KeyCode::KEY_BACK, false);
}

void GameSession::enterBackground() {
    if (auto* app = engine::Application::getInstance()) app->applicationDidEnterBackground();
}

void GameSession::enterForeground() {
    if (auto* app = engine::Application::getInstance()) app->applicationWillEnterForeground();
}

void GameSession::frame(float dt) {
    // The host may still be starting; a run on the frame clock waits for it before
    // its second frame, so the host answers at the same frame however fast it starts.
    zq::HostBridge::beforeFrame(_frameClock && _framesRun > 0);
    ++_framesRun;
    if (_frameClock) engine::Clock::advance(dt);
    director()->mainLoop(dt);
    _stats.add(director()->getLastFrameTimes());
    if (_statsEvery > 0 &&
        ++_framesSinceStats >= std::max(1, int(std::lround(_statsEvery / (1.0f / 60.0f)))))
        logStats();
    if (_window) fitSceneToWindow();
    applyPendingSize();
    if (_dialog) keepDialogOnTop();
}

double GameSession::idleTime() const {
    // The host's start and a size offered while a finger was down are looked at
    // after every frame.
    if (engine::BackgroundVmStart::pending() || _pendingSize) return 0;
    return double(director()->getIdleTime());
}

bool GameSession::hasEnded() const { return director()->isEnded(); }

void GameSession::logStats() {
    engine::log("%s", _stats.takeLine().c_str());
    _framesSinceStats = 0;
}

void GameSession::logFinalStats() {
    if (_statsEvery > 0 && _stats.frames() > 0) logStats();
}

bool GameSession::screenshot(const std::string& path) {
    engine::Size size = director()->getWinSize();
    int width = int(size.width), height = int(size.height);
    if (!_offscreen || _offscreen->getTargetSize() != size)
        _offscreen = engine::SdlRenderer::createOffscreen(width, height);
    if (!_offscreen) return false;
    director()->drawScene(*_offscreen);
    if (!_offscreen->savePng(path)) return false;
    engine::log("Host: screenshot %s", path.c_str());
    return true;
}

engine::Size GameSession::drawableSize() const {
    int w = 0, h = 0;
    if (SDL_Renderer* renderer = SDL_GetRenderer(_window))
        SDL_GetRendererOutputSize(renderer, &w, &h);
    if (w <= 0 || h <= 0) SDL_GetWindowSize(_window, &w, &h);
    return engine::Size(float(w), float(h));
}

void GameSession::fitSceneToWindow() {
    // The open screens are laid out again for the window's new shape when the game
    // can (no finger down, no scene sliding in); until then the scene keeps its
    // size and is drawn scaled into the window, centred, between black bands, and
    // mouse positions are mapped through the same scale.
    engine::Size drawable = drawableSize();
    if (drawable != director()->getWinSize() && _touches.empty())
        engine::Application::getInstance()->applicationScreenSizeChanged(drawable);
    engine::Size scene = director()->getWinSize();
    if (drawable == _fitted && scene == _fittedScene) return;
    _fitted = drawable;
    _fittedScene = scene;
    _windowRenderer->setLogicalSize(scene);
    director()->setNeedsRedraw();  // the same scene, drawn at a new scale
    int w = 0, h = 0;
    SDL_GetWindowSize(_window, &w, &h);
    float scale = std::min(drawable.width / scene.width, drawable.height / scene.height);
    engine::log("Host: window %dx%d, drawable %.0fx%.0f, scene %.0fx%.0f at scale %.3f%s", w, h,
                double(drawable.width), double(drawable.height), double(scene.width),
                double(scene.height), double(scale),
                (SDL_GetWindowFlags(_window) & SDL_WINDOW_FULLSCREEN) ? ", fullscreen" : "");
}

bool GameSession::presentDialog(const std::string& title, const std::string& message,
                                const std::vector<std::string>& buttons) {
    if (_dialog || !director()->getRunningScene()) return false;
    WindowDialog* dialog = WindowDialog::create(title, message, buttons, [this](int position) {
        engine::log("Host: dialog answered with button %d", position);
        // After this touch: the dialog goes, then the bridge answers, as a host would.
        director()->getScheduler()->performFunctionInEngineThread([this, position] {
            if (_dialog) _dialog->removeFromParent();
            _dialog = nullptr;
            zq::HostBridge::answerDialog(position);
        });
    });
    if (!dialog) return false;
    _dialog = dialog;
    _dialogSize = director()->getWinSize();
    keepDialogOnTop();
    engine::log("Host: dialog in the window: %s", title.c_str());
    return true;
}

void GameSession::keepDialogOnTop() {
    engine::Scene* running = director()->getRunningScene();
    if (!running) return;
    if (_dialog->getParent() != running) {
        if (_dialog->getParent()) _dialog->removeFromParentAndCleanup(false);
        running->addChild(_dialog.get(), 1 << 20);
    }
    if (_dialogSize != director()->getWinSize()) {
        _dialogSize = director()->getWinSize();
        _dialog->layOut();
    }
}

bool GameSession::pressDialogButton(int position) { return _dialog && _dialog->press(position); }

void GameSession::shutdown() {
    // Every way out of the game ends here: the store is flushed, its log folded
    // into the main file, and closed, so no -wal or -shm file is left behind.
    engine::KeyValueStore::destroyInstance();
    JniDesktopHost::setMessageBoxPresenter(nullptr);
    _dialog = nullptr;
    director()->setEndGuard(nullptr);
    director()->getScheduler()->setWakeHook(nullptr);
    _touches.clear();
    _offscreen.reset();
    _windowRenderer.reset();
    _window = nullptr;
}

}  // namespace host
