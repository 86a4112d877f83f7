#include "desktop/DesktopHost.h"

#include <SDL.h>
#include <SDL_image.h>
#include <unistd.h>

#include <cmath>
#include <filesystem>

#include "app/AppInit.h"
#include "desktop/JniDesktopHost.h"
#include "desktop/SceneDump.h"
#include "engine/audio/AudioEngine.h"
#include "engine/base/Clock.h"
#include "engine/base/Log.h"
#include "engine/events/EventDispatcher.h"
#include "engine/events/Touch.h"
#include "engine/platform/Application.h"
#include "engine/platform/Device.h"
#include "engine/platform/FileUtils.h"
#include "engine/platform/GLView.h"
#include "engine/platform/SystemMessageBox.h"
#include "engine/render/SdlRenderer.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "platform/HostBridge.h"

namespace host {

namespace {
using Kind = ScriptCommand::Kind;

std::string programDirectory() {
    std::error_code error;
    auto self = std::filesystem::read_symlink("/proc/self/exe", error);
    return error ? std::string(".") : self.parent_path().string();
}

int framesFor(float seconds) { return int(std::lround(seconds / DesktopHost::kFrame)); }

engine::Director* director() { return engine::Director::getInstance(); }
}  // namespace

DesktopHost::DesktopHost(HostOptions options) : _options(std::move(options)) {}

DesktopHost::~DesktopHost() {
    _touch.reset();
    _offscreen.reset();
    _windowRenderer.reset();
    if (_window) SDL_DestroyWindow(_window);
    SDL_Quit();
}

int DesktopHost::setUp(std::string& error) {
    if (!_options.logPath.empty() && !engine::setLogFile(_options.logPath)) {
        error = "cannot write the log file " + _options.logPath;
        return 1;
    }
    if (!_options.scriptPath.empty()) {
        std::error_code missing;
        if (!std::filesystem::is_regular_file(_options.scriptPath, missing)) {
            error = "cannot read the script " + _options.scriptPath;
            return 2;
        }
        std::string text = engine::FileUtils::getInstance()->getStringFromFile(
            std::filesystem::absolute(_options.scriptPath).string());
        if (!parseScript(text, _options.scriptPath, _script, error)) return 2;
    }
    return startGame(error) ? 0 : 1;
}

bool DesktopHost::startGame(std::string& error) {

    auto* files = engine::FileUtils::getInstance();
    std::string assets = _options.assetsDir.empty() ? programDirectory() + "/../assets" : _options.assetsDir;
    if (!std::filesystem::is_directory(assets))
        engine::log("Host: asset tree %s not found; images will show the error image", assets.c_str());
    files->setDefaultResourceRootPath(std::filesystem::weakly_canonical(assets).string());
    if (!_options.dataDir.empty()) files->setWritablePath(std::filesystem::absolute(_options.dataDir).string());
    engine::Device::setLanguageCode(_options.language.empty() ? engine::Device::languageFromEnvironment()
                                                              : _options.language);
    if (_options.seed) engine::Clock::setStartupSeed(*_options.seed);
    // Headless time is frame time: the clock starts at the real time and moves 1/60 s a frame.
    if (_options.headless) engine::Clock::setNowForTesting(std::floor(engine::Clock::now()));

    if (_options.headless) {
        if (SDL_Init(0) != 0) {
            error = std::string("SDL: ") + SDL_GetError();
            return false;
        }
    } else if (!openWindow(error)) {
        return false;
    }

    _view = engine::GLView::createWithRect("Moxalo", engine::Rect(0, 0, float(_options.width), float(_options.height)));
    director()->setOpenGLView(_view);
    if (_options.noHost) zq::HostBridge::runWithoutHost();
    else
        zq::HostBridge::startDesktopHost(zq::HostBridge::defaultJarPath(), _options.headless,
                                         &JniDesktopHost::registerNatives);
    moxalo_app_init();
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

bool DesktopHost::openWindow(std::string& error) {
    if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
        error = std::string("cannot open a window: ") + SDL_GetError() + " (try --headless)";
        return false;
    }
    _window = SDL_CreateWindow("Moxalo", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, _options.width,
                               _options.height, SDL_WINDOW_RESIZABLE | SDL_WINDOW_SHOWN);
    if (!_window) {
        error = std::string("cannot open a window: ") + SDL_GetError();
        return false;
    }
    SDL_DisableScreenSaver();
    _windowRenderer = engine::SdlRenderer::createForWindow(_window, true);
    if (!_windowRenderer) {
        error = "cannot draw into the window";
        return false;
    }
    director()->setRenderer(_windowRenderer.get());
    // Headless runs keep the recording backend, which plays nothing and logs every call.
    engine::AudioEngine::getInstance()->useSdlMixer();
    engine::SystemMessageBox::setParentWindow(_window);
    return true;
}

int DesktopHost::run() {
    std::string error;
    if (int status = setUp(error); status != 0) {
        fprintf(stderr, "moxalo: %s\n", error.c_str());
        return status;
    }
    bool scripted = !_options.scriptPath.empty();
    Uint64 last = SDL_GetPerformanceCounter();
    while (!_quit && !director()->isEnded()) {
        if (_window && !pollWindowEvents()) break;
        if (scripted && !_active && !advanceScript()) break;
        if (_quit) break;
        float dt = kFrame;
        if (_window) {
            Uint64 now = SDL_GetPerformanceCounter();
            float real = float(now - last) / float(SDL_GetPerformanceFrequency());
            last = now;
            // Scripted windows keep exact frames so that a script behaves the same everywhere.
            if (!scripted) dt = std::clamp(real, 0.0f, 0.1f);
        }
        if (_active && _active->kind == Kind::Drag) {
            const auto& n = _active->numbers;
            float t = float(_framesTotal - _framesLeft + 1) / float(_framesTotal);
            touchMoved(n[0] + (n[2] - n[0]) * t, n[1] + (n[3] - n[1]) * t);
        }
        frame(dt);
        if (_active && --_framesLeft <= 0) finishTimedCommand();
        if (_window) paceFrame(last);
    }
    return _status;
}

void DesktopHost::paceFrame(uint64_t frameStart) {
    // Vsync usually holds the loop at the display's rate; this covers renderers without it.
    double spent = double(SDL_GetPerformanceCounter() - frameStart) / double(SDL_GetPerformanceFrequency());
    double interval = director()->getAnimationInterval();
    if (spent < interval) SDL_Delay(Uint32((interval - spent) * 1000));
}

void DesktopHost::frame(float dt) {
    if (_options.headless) engine::Clock::advance(dt);
    director()->mainLoop(dt);
}

bool DesktopHost::advanceScript() {
    while (!_active && !_quit) {
        if (_nextCommand >= _script.size()) return false;
        if (!startCommand(_script[_nextCommand++])) {
            _status = 1;
            return false;
        }
    }
    return true;
}

bool DesktopHost::startCommand(const ScriptCommand& command) {
    const auto& n = command.numbers;
    switch (command.kind) {
        case Kind::Wait:
            _framesLeft = _framesTotal = framesFor(n[0]);
            if (_framesLeft > 0) _active = &command;
            return true;
        case Kind::Tap:
            touchBegan(n[0], n[1]);
            touchEnded();
            return true;
        case Kind::Press:
        case Kind::Drag:
            touchBegan(n[0], n[1]);
            _framesLeft = _framesTotal = framesFor(n.back());
            if (_framesLeft > 0) {
                _active = &command;
            } else {
                if (command.kind == Kind::Drag) touchMoved(n[2], n[3]);
                touchEnded();
            }
            return true;
        case Kind::Key:
            backKey();
            return true;
        case Kind::Screenshot:
            return screenshot(command.words[0]);
        case Kind::Dump:
            for (const std::string& line : dumpScene(director()->getRunningScene())) engine::log("%s", line.c_str());
            return true;
        case Kind::Host:
            hostEvent(command.words);
            return true;
        case Kind::Quit:
            _quit = true;
            return true;
    }
    return true;
}

void DesktopHost::finishTimedCommand() {
    const ScriptCommand* command = _active;
    _active = nullptr;
    if (command->kind == Kind::Press || command->kind == Kind::Drag) touchEnded();
}

void DesktopHost::touchBegan(float x, float y) {
    if (_touch) touchEnded();
    _touch = engine::Touch::create(0, engine::Vec2(x, y));
    director()->getEventDispatcher()->dispatchTouchEvent(engine::TouchPhase::Began, _touch);
}

void DesktopHost::touchMoved(float x, float y) {
    if (!_touch) return;
    _touch->moveTo(engine::Vec2(x, y));
    director()->getEventDispatcher()->dispatchTouchEvent(engine::TouchPhase::Moved, _touch);
}

void DesktopHost::touchEnded() {
    if (!_touch) return;
    engine::RefPtr<engine::Touch> touch = std::move(_touch);
    director()->getEventDispatcher()->dispatchTouchEvent(engine::TouchPhase::Ended, touch);
}

void DesktopHost::backKey() {
    auto* dispatcher = director()->getEventDispatcher();
    dispatcher->dispatchKeyboardEvent(engine::KeyCode::KEY_BACK, true);
    dispatcher->dispatchKeyboardEvent(engine::KeyCode::KEY_BACK, false);
}

bool DesktopHost::screenshot(const std::string& path) {
    engine::Size size = director()->getWinSize();
    int width = int(size.width), height = int(size.height);
    if (!_offscreen || _offscreen->getTargetSize() != size) _offscreen = engine::SdlRenderer::createOffscreen(width, height);
    if (!_offscreen) return false;
    director()->drawScene(*_offscreen);
    if (!_offscreen->savePng(path)) return false;
    engine::log("Host: screenshot %s", path.c_str());
    return true;
}

void DesktopHost::hostEvent(const std::vector<std::string>& words) {
    engine::Application* app = engine::Application::getInstance();
    if (words[0] == "background") {
        app->applicationDidEnterBackground();
    } else if (words[0] == "foreground") {
        app->applicationWillEnterForeground();
    } else if (words[0] == "dialog") {
        zq::HostBridge::answerDialog(std::stoi(words[1]));
    } else if (words[0] == "interstitial-show") {
        zq::HostBridge::presentInterstitial();
    } else if (words[0] == "interstitial-dismiss") {
        zq::HostBridge::dismissInterstitial();
    } else if (words[0] == "push") {
        zq::HostBridge::receivePush(words[1], words[2]);
    }
}

bool DesktopHost::pollWindowEvents() {
    SDL_Event event;
    int height = _options.height;
    if (_view) height = int(_view->getFrameSize().height);
    while (SDL_PollEvent(&event)) {
        switch (event.type) {
            case SDL_QUIT:
                return false;
            case SDL_MOUSEBUTTONDOWN:
                if (event.button.button == SDL_BUTTON_LEFT) {
                    _mouseDown = true;
                    touchBegan(float(event.button.x), float(height - event.button.y));
                }
                break;
            case SDL_MOUSEMOTION:
                if (_mouseDown) touchMoved(float(event.motion.x), float(height - event.motion.y));
                break;
            case SDL_MOUSEBUTTONUP:
                if (event.button.button == SDL_BUTTON_LEFT && _mouseDown) {
                    _mouseDown = false;
                    touchMoved(float(event.button.x), float(height - event.button.y));
                    touchEnded();
                }
                break;
            case SDL_KEYDOWN:
                if (!event.key.repeat &&
                    (event.key.keysym.sym == SDLK_ESCAPE || event.key.keysym.sym == SDLK_BACKSPACE))
                    backKey();
                break;
            case SDL_WINDOWEVENT:
                if (event.window.event == SDL_WINDOWEVENT_SIZE_CHANGED && _view) {
                    int w = 0, h = 0;
                    SDL_GetRendererOutputSize(SDL_GetRenderer(_window), &w, &h);
                    _view->setFrameSize(float(w), float(h));
                    height = h;
                } else if (event.window.event == SDL_WINDOWEVENT_MINIMIZED) {
                    engine::Application::getInstance()->applicationDidEnterBackground();
                } else if (event.window.event == SDL_WINDOWEVENT_RESTORED) {
                    engine::Application::getInstance()->applicationWillEnterForeground();
                }
                break;
            default:
                break;
        }
    }
    return true;
}

}  // namespace host
