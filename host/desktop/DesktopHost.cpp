#include "desktop/DesktopHost.h"

#include <SDL.h>
#include <SDL_image.h>
#include <signal.h>
#include <unistd.h>

#include <atomic>
#include <cmath>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <iterator>
#include <mutex>
#include <sstream>
#include <thread>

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
#include "engine/scene/Scheduler.h"
#include "engine/storage/KeyValueStore.h"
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

// Whether a log line tells of a trouble: a warning or an error (the writers say
// so in their words: "cannot", "failed", "missing"...).
bool isTrouble(const std::string& line) {
    static const std::regex trouble(
        "cannot|can't|could not|couldn't|fail|error|warning|missing|invalid|refused|"
        "not found|no such|timed out|did not|crash|corrupt|unusable|unsafe|bad ",
        std::regex::icase);
    return std::regex_search(line, trouble);
}

// The log lines written while an `until log` waits; worker threads log too.
struct LogCapture {
    std::mutex mutex;
    std::atomic<bool> on{false};
    bool quiet = false;  // the terminal shows only the troubles (set before the game starts)
    std::vector<std::string> lines;

    static void sink(const std::string& line, void* self) {
        auto* capture = static_cast<LogCapture*>(self);
        if (capture->quiet && isTrouble(line)) fprintf(stderr, "%s\n", line.c_str());
        if (!capture->on) return;
        std::lock_guard<std::mutex> lock(capture->mutex);
        capture->lines.push_back(line);
    }
    void start() {
        std::lock_guard<std::mutex> lock(mutex);
        lines.clear();
        on = true;
    }
    void stop() {
        on = false;
        std::lock_guard<std::mutex> lock(mutex);
        lines.clear();
    }
    // The lines from `from` on.
    std::vector<std::string> since(size_t from) {
        std::lock_guard<std::mutex> lock(mutex);
        if (from >= lines.size()) return {};
        return std::vector<std::string>(lines.begin() + long(from), lines.end());
    }
};
LogCapture gLogCapture;

std::string quoted(const std::string& text) { return "\"" + text + "\""; }

// The game's own picture of its animals' house, centred on a transparent square of
// `side` pixels, for the window icon (and the installed icon); null when missing.
SDL_Surface* loadIcon(const std::string& assets, int side) {
    std::string path = assets + "/textures/home_screen/houses/Animals.png";
    SDL_Surface* picture = IMG_Load(path.c_str());
    if (!picture) {
        engine::log("Host: cannot load the window icon %s (%s)", path.c_str(), IMG_GetError());
        return nullptr;
    }
    SDL_Surface* icon = SDL_CreateRGBSurfaceWithFormat(0, side, side, 32, SDL_PIXELFORMAT_RGBA32);
    if (icon) {
        SDL_FillRect(icon, nullptr, SDL_MapRGBA(icon->format, 0, 0, 0, 0));
        float scale = std::min(float(side) / float(picture->w), float(side) / float(picture->h));
        int w = int(float(picture->w) * scale), h = int(float(picture->h) * scale);
        SDL_Rect to{(side - w) / 2, (side - h) / 2, w, h};
        SDL_SetSurfaceBlendMode(picture, SDL_BLENDMODE_NONE);
        SDL_BlitScaled(picture, nullptr, icon, &to);
    }
    SDL_FreeSurface(picture);
    return icon;
}
}  // namespace

DesktopHost::DesktopHost(HostOptions options) : _options(std::move(options)) {}

DesktopHost::~DesktopHost() {
    // Every way out of the game ends here: the store is flushed, its log folded
    // into the main file, and closed, so no -wal or -shm file is left behind.
    engine::KeyValueStore::destroyInstance();
    JniDesktopHost::setMessageBoxPresenter(nullptr);
    _dialog = nullptr;
    engine::setLogSink(nullptr, nullptr);
    director()->setEndGuard(nullptr);
    _touches.clear();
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
    // Without --verbose the terminal shows the warnings and errors only; the
    // --log file keeps every line.
    gLogCapture.quiet = !_options.verbose;
    engine::setLogToStderr(_options.verbose);
    engine::setLogSink(&LogCapture::sink, &gLogCapture);
    if (!_options.scriptPath.empty() && !readScript(error)) return 2;
    std::string assets =
        _options.assetsDir.empty() ? programDirectory() + "/../assets" : _options.assetsDir;
    if (!GameFolders::checkAssetTree(assets, error)) return GameFolders::kBadFolder;
    if (int status = _folders.takeDataDirectory(_options.dataDir, error); status != 0)
        return status;
    return startGame(error) ? 0 : 1;
}

bool DesktopHost::readScript(std::string& error) {
    // A file, a pipe, a process substitution or standard input: read all of it and
    // check every line before anything runs.
    std::string text;
    if (_options.scriptPath == "-") {
        _scriptName = "<stdin>";
        text.assign(std::istreambuf_iterator<char>(std::cin), std::istreambuf_iterator<char>());
        if (std::cin.bad()) {
            error = "cannot read the script from standard input";
            return false;
        }
    } else {
        _scriptName = _options.scriptPath;
        std::error_code ignored;
        std::ifstream in(_options.scriptPath, std::ios::binary);
        if (!in || std::filesystem::is_directory(_options.scriptPath, ignored)) {
            error = "cannot read the script " + _options.scriptPath;
            return false;
        }
        std::ostringstream all;
        all << in.rdbuf();
        if (in.bad()) {
            error = "cannot read the script " + _options.scriptPath;
            return false;
        }
        text = all.str();
    }
    return parseScript(text, _scriptName, _script, error);
}

bool DesktopHost::startGame(std::string& error) {
    auto* files = engine::FileUtils::getInstance();
    std::string assets =
        _options.assetsDir.empty() ? programDirectory() + "/../assets" : _options.assetsDir;
    files->setDefaultResourceRootPath(std::filesystem::weakly_canonical(assets).string());
    files->setWritablePath(_folders.dataDirectory());
    engine::Device::setLanguageCode(
        _options.language.empty() ? engine::Device::languageFromEnvironment() : _options.language);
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

    engine::Size start(float(_options.width), float(_options.height));
    if (_window) start = drawableSize();
    _view = engine::GLView::createWithRect("Moxalo", engine::Rect(engine::Vec2(0, 0), start));
    director()->setOpenGLView(_view);
    if (_options.noHost)
        zq::HostBridge::runWithoutHost();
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
    _window = SDL_CreateWindow("Moxalo", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                               _options.width, _options.height,
                               SDL_WINDOW_RESIZABLE | SDL_WINDOW_SHOWN | SDL_WINDOW_ALLOW_HIGHDPI |
                                   (_options.fullscreen ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0));
    if (!_window) {
        error = std::string("cannot open a window: ") + SDL_GetError();
        return false;
    }
    SDL_SetWindowMinimumSize(_window, kMinWindowWidth, kMinWindowHeight);
    std::string assets =
        _options.assetsDir.empty() ? programDirectory() + "/../assets" : _options.assetsDir;
    if (SDL_Surface* icon = loadIcon(assets, 256)) {
        SDL_SetWindowIcon(_window, icon);
        SDL_FreeSurface(icon);
    }
    SDL_DisableScreenSaver();
    _windowRenderer = engine::SdlRenderer::createForWindow(_window, true);
    if (!_windowRenderer) {
        error = "cannot draw into the window";
        return false;
    }
    director()->setRenderer(_windowRenderer.get());
    director()->setDeferSlowSceneChanges(true);  // the hand-over's build and draw in two frames
    SDL_RendererInfo info{};
    if (SDL_GetRendererInfo(SDL_GetRenderer(_window), &info) == 0)
        engine::log("Host: renderer %s, %s", info.name,
                    (info.flags & SDL_RENDERER_PRESENTVSYNC)
                        ? "presenting in step with the display"
                        : "no display sync: the loop sleeps to 60 frames a second");
    // Headless runs keep the recording backend, which plays nothing and logs every call.
    // Muted, the recording backend stays: nothing is heard, every call is logged.
    if (!_options.mute) engine::AudioEngine::getInstance()->useSdlMixer();
    engine::SystemMessageBox::setParentWindow(_window);
    // Host dialogs are drawn in the game window, with the frame loop running on.
    JniDesktopHost::setMessageBoxPresenter([this](const std::string& title,
                                                  const std::string& message,
                                                  const std::vector<std::string>& buttons) {
        return presentDialog(title, message, buttons);
    });
    return true;
}

namespace {
// Set by SIGTERM and SIGINT; the frame loop then ends as if the game had quit, so
// the store is closed and the exit status is 0.
volatile sig_atomic_t gStopRequested = 0;

void requestStop(int) { gStopRequested = 1; }

void catchStopSignals() {
    struct sigaction action {};
    action.sa_handler = requestStop;
    sigemptyset(&action.sa_mask);
    sigaction(SIGTERM, &action, nullptr);
    sigaction(SIGINT, &action, nullptr);
}
}  // namespace

int DesktopHost::run() {
    catchStopSignals();
    std::string error;
    if (int status = setUp(error); status != 0) {
        fprintf(stderr, "moxalo: %s\n", error.c_str());
        return status;
    }
    bool scripted = !_options.scriptPath.empty();
    Uint64 last = SDL_GetPerformanceCounter();
    while (!_quit && !director()->isEnded() && !gStopRequested) {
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
        if (_active) beforeFrame();
        frame(dt);
        if (_window) fitSceneToWindow();
        if (_dialog) keepDialogOnTop();
        if (_active) afterFrame();
        if (_window)
            paceFrame(last);
        else if (_options.realtime || (_active && _active->kind == Kind::Until))
            paceHeadless();
        else
            _pacing = false;
    }
    if (_active && _active->kind == Kind::Until && director()->isEnded()) {
        // What the script waited for can no longer happen: that is a failure too.
        std::string message = _scriptName + ":" + std::to_string(_active->line) +
                              ": the game ended during until " + _active->words[0] + " " +
                              quoted(_active->words[1]);
        engine::log("Host: %s", message.c_str());
        fprintf(stderr, "moxalo: %s\n", message.c_str());
        _status = 3;
    }
    if (_options.statsEvery > 0 && _stats.frames() > 0) logStats();
    return _status;
}

void DesktopHost::paceHeadless() {
    Steady::time_point now = Steady::now();
    auto frameLength =
        std::chrono::duration_cast<Steady::duration>(std::chrono::duration<double>(kFrame));
    // A late frame does not make the next ones hurry: the count restarts from now.
    if (!_pacing || now > _nextFrameDue + 4 * frameLength) _nextFrameDue = now;
    _pacing = true;
    _nextFrameDue += frameLength;
    std::this_thread::sleep_until(_nextFrameDue);
}

void DesktopHost::beforeFrame() {
    if (_active->kind == Kind::Drag) {
        const auto& n = _active->numbers;
        float t = float(_framesTotal - _framesLeft + 1) / float(_framesTotal);
        touchMoved(n[0] + (n[2] - n[0]) * t, n[1] + (n[3] - n[1]) * t);
    } else if (_active->kind == Kind::Fingers && _active->numbers.size() == 7) {
        const auto& n = _active->numbers;
        float t = float(_framesTotal - _framesLeft + 1) / float(_framesTotal);
        touchMoved(n[2] + (n[4] - n[2]) * t, n[3] + (n[5] - n[3]) * t, 1);
    } else if (_active->kind == Kind::Monkey) {
        engine::Size size = director()->getWinSize();
        for (const MonkeyStep& step : _monkey->stepsFor(_monkeyFrame, size.width, size.height))
            runMonkeyStep(step);
    }
}

void DesktopHost::afterFrame() {
    switch (_active->kind) {
        case Kind::Until: {
            double waited = std::chrono::duration<double>(Steady::now() - _untilStart).count();
            const std::string what = "until " + _active->words[0] + " " + quoted(_active->words[1]);
            if (conditionHolds()) {
                engine::log("Host: %s after %.2f s", what.c_str(), waited);
                gLogCapture.stop();
                _active = nullptr;
            } else if (waited >= _active->numbers[0]) {
                char timeout[32];
                snprintf(timeout, sizeof timeout, "%g", double(_active->numbers[0]));
                std::string message = _scriptName + ":" + std::to_string(_active->line) + ": " +
                                      what + " did not happen within " + timeout + " s";
                engine::log("Host: %s", message.c_str());
                fprintf(stderr, "moxalo: %s\n", message.c_str());
                gLogCapture.stop();
                _active = nullptr;
                _status = 3;
                _quit = true;
            }
            break;
        }
        case Kind::Monkey:
            if (_monkey->done(++_monkeyFrame)) {
                engine::log("Monkey: done, %ld gestures", _monkey->gestures());
                for (auto it = _touches.begin(); it != _touches.end();) touchEnded((it++)->first);
                director()->setEndGuard(nullptr);
                _monkey.reset();
                _active = nullptr;
            }
            break;
        default:
            if (--_framesLeft <= 0) finishTimedCommand();
            break;
    }
}

bool DesktopHost::conditionHolds() {
    const std::string& condition = _active->words[0];
    const std::string& text = _active->words[1];
    if (condition == "log") {
        std::vector<std::string> fresh = gLogCapture.since(_logSeen);
        _logSeen += fresh.size();
        for (const std::string& line : fresh)
            if (std::regex_search(line, _untilPattern)) return true;
        return false;
    }
    bool found = false;
    for (const DumpEntry& entry : dumpEntries(director()->getRunningScene())) {
        if (entry.type.find(text) != std::string::npos ||
            entry.texture.find(text) != std::string::npos ||
            entry.text.find(text) != std::string::npos) {
            found = true;
            break;
        }
    }
    return condition == "node" ? found : !found;
}

void DesktopHost::startMonkey(const ScriptCommand& command) {
    // The run's seed and the line make the monkey's choices, so a run replays exactly.
    uint64_t seed = _options.seed ? uint64_t(*_options.seed) : uint64_t(std::time(nullptr));
    seed = seed * 1000003u + uint64_t(command.line);
    long frames = framesFor(command.numbers[0]);
    bool mayQuit = _monkeyMayQuit = !command.words.empty();
    engine::log("Monkey: %.2f s, seed %lld%s", double(command.numbers[0]),
                static_cast<long long>(seed), mayQuit ? ", may quit" : "");
    _monkey = std::make_unique<Monkey>(seed, frames);
    _monkeyHome = screenType();
    _monkeyFrame = 0;
    // The monkey keeps the run going whatever it taps, unless the script lets it quit.
    if (!mayQuit) director()->setEndGuard([] { return false; });
    _active = &command;
}

void DesktopHost::runMonkeyStep(const MonkeyStep& step) {
    switch (step.kind) {
        case MonkeyStep::Kind::Down:
            if (_monkeyMayQuit || !onExitPath(step.x, step.y)) {
                touchBegan(step.x, step.y, step.finger);
            } else {
                // Its moves and lift find no finger and do nothing.
                engine::log("Monkey: not on the close button");
            }
            break;
        case MonkeyStep::Kind::Move:
            touchMoved(step.x, step.y, step.finger);
            break;
        case MonkeyStep::Kind::Up:
            touchEnded(step.finger);
            break;
        case MonkeyStep::Kind::Back:
            backKey();
            break;
        case MonkeyStep::Kind::Host:
            hostEvent({step.event});
            break;
    }
}

std::string DesktopHost::screenType() {
    for (const DumpEntry& entry : dumpEntries(director()->getRunningScene()))
        if (entry.depth == 1) return entry.type;
    return "";
}

bool DesktopHost::onExitPath(float x, float y) {
    // The way out of the game starts at the close button of the screen the monkey
    // started on (the home screen), unless a popup or a screen opened over it (a
    // later node of the same level) covers the button. Other scenes' close buttons
    // lead back and stay in play.
    std::vector<DumpEntry> entries = dumpEntries(director()->getRunningScene());
    engine::Vec2 point(x, y);
    bool onClose = false, home = false;
    for (const DumpEntry& entry : entries) {
        if (entry.depth == 1) home = entry.type == _monkeyHome;
        if (!home || entry.depth != 2 || !entry.visible || !entry.box.containsPoint(point))
            continue;
        std::string picture = entry.texture.substr(entry.texture.rfind('/') + 1);
        onClose = entry.type.find("Button") != std::string::npos && picture.rfind("close", 0) == 0;
    }
    return onClose;
}

void DesktopHost::logStats() {
    engine::log("%s", _stats.takeLine().c_str());
    _framesSinceStats = 0;
}

void DesktopHost::paceFrame(uint64_t frameStart) {
    // Presenting waits for the display where the renderer is synchronised to it, and
    // then the frame has used its interval already. Otherwise (no vsync, or a frame
    // that presented nothing) the loop sleeps to the end of the interval, measured
    // from the frame's start, so the game runs at 60 frames a second and idles.
    double interval = director()->getAnimationInterval();
    double spent =
        double(SDL_GetPerformanceCounter() - frameStart) / double(SDL_GetPerformanceFrequency());
    if (spent >= interval) return;
    std::this_thread::sleep_for(std::chrono::duration<double>(interval - spent));
}

engine::Size DesktopHost::drawableSize() const {
    int w = 0, h = 0;
    if (SDL_Renderer* renderer = SDL_GetRenderer(_window))
        SDL_GetRendererOutputSize(renderer, &w, &h);
    if (w <= 0 || h <= 0) SDL_GetWindowSize(_window, &w, &h);
    return engine::Size(float(w), float(h));
}

void DesktopHost::fitSceneToWindow() {
    // The home screen is laid out again for the window's new shape when the game
    // can (nothing opened over it, no finger down); until then the screen keeps its
    // size and is drawn scaled into the window, centred, between black bands, and
    // mouse positions are mapped through the same scale.
    engine::Size drawable = drawableSize();
    if (drawable != director()->getWinSize() && _touches.empty() && !_mouseDown)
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

bool DesktopHost::presentDialog(const std::string& title, const std::string& message,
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

void DesktopHost::keepDialogOnTop() {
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

void DesktopHost::setFullscreen(bool on) {
    if (SDL_SetWindowFullscreen(_window, on ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0) != 0)
        engine::log("Host: cannot %s fullscreen: %s", on ? "go" : "leave", SDL_GetError());
}

void DesktopHost::windowCommand(const ScriptCommand& command) {
    if (!_window) {
        engine::log("Host: no window to change");
        return;
    }
    const std::string& what = command.words[0];
    if (what == "fullscreen" || what == "windowed") {
        setFullscreen(what == "fullscreen");
        return;
    }
    setFullscreen(false);
    SDL_SetWindowSize(_window, std::stoi(command.words[0]), std::stoi(command.words[1]));
}

void DesktopHost::click(float x, float y) {
    if (!_window) {
        // Headless the window is the scene, one pixel a point.
        float height = director()->getWinSize().height;
        touchBegan(x, height - y);
        touchEnded();
        return;
    }
    // Pushed as the window system would send them, so the same mapping applies.
    for (Uint32 type : {SDL_MOUSEBUTTONDOWN, SDL_MOUSEBUTTONUP}) {
        SDL_Event event{};
        event.type = type;
        event.button.windowID = SDL_GetWindowID(_window);
        event.button.button = SDL_BUTTON_LEFT;
        event.button.state = type == SDL_MOUSEBUTTONDOWN ? SDL_PRESSED : SDL_RELEASED;
        event.button.clicks = 1;
        event.button.x = int(std::lround(x));
        event.button.y = int(std::lround(y));
        SDL_PushEvent(&event);
    }
}

void DesktopHost::frame(float dt) {
    if (_options.headless) engine::Clock::advance(dt);
    director()->mainLoop(dt);
    _stats.add(director()->getLastFrameTimes());
    if (_options.statsEvery > 0 &&
        ++_framesSinceStats >= std::max(1, framesFor(_options.statsEvery)))
        logStats();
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
        case Kind::Fingers:
            touchBegan(n[0], n[1], 0);
            touchBegan(n[2], n[3], 1);
            _framesLeft = _framesTotal = framesFor(n.back());
            if (_framesLeft > 0) {
                _active = &command;
            } else {
                if (n.size() == 7) touchMoved(n[4], n[5], 1);
                touchEnded(1);
                touchEnded(0);
            }
            return true;
        case Kind::Key:
            backKey();
            return true;
        case Kind::Screenshot:
            return screenshot(command.words[0]);
        case Kind::Dump:
            for (const std::string& line : dumpScene(director()->getRunningScene()))
                engine::log("%s", line.c_str());
            return true;
        case Kind::Host:
            hostEvent(command.words);
            return true;
        case Kind::Quit:
            _quit = true;
            return true;
        case Kind::Until:
            _untilStart = Steady::now();
            if (command.words[0] == "log") {
                _untilPattern = std::regex(command.words[1]);
                _logSeen = 0;
                gLogCapture.start();
            }
            _active = &command;
            // A node that is there already (or already gone) needs no frame.
            if (command.words[0] != "log" && conditionHolds()) {
                engine::log("Host: until %s %s at once", command.words[0].c_str(),
                            quoted(command.words[1]).c_str());
                _active = nullptr;
            }
            return true;
        case Kind::Stats:
            logStats();
            return true;
        case Kind::Click:
            click(n[0], n[1]);
            return true;
        case Kind::Window:
            windowCommand(command);
            return true;
        case Kind::Monkey:
            if (framesFor(n[0]) > 0) startMonkey(command);
            return true;
    }
    return true;
}

void DesktopHost::finishTimedCommand() {
    const ScriptCommand* command = _active;
    _active = nullptr;
    if (command->kind == Kind::Press || command->kind == Kind::Drag) touchEnded();
    if (command->kind == Kind::Fingers) {
        touchEnded(1);  // the second finger lifts first
        touchEnded(0);
    }
}

void DesktopHost::touchBegan(float x, float y, int finger) {
    if (_touches.count(finger)) touchEnded(finger);
    engine::RefPtr<engine::Touch> touch = engine::Touch::create(finger, engine::Vec2(x, y));
    _touches[finger] = touch;
    director()->getEventDispatcher()->dispatchTouchEvent(engine::TouchPhase::Began, touch);
}

void DesktopHost::touchMoved(float x, float y, int finger) {
    auto it = _touches.find(finger);
    if (it == _touches.end()) return;
    engine::RefPtr<engine::Touch> touch = it->second;
    touch->moveTo(engine::Vec2(x, y));
    director()->getEventDispatcher()->dispatchTouchEvent(engine::TouchPhase::Moved, touch);
}

void DesktopHost::touchEnded(int finger) {
    auto it = _touches.find(finger);
    if (it == _touches.end()) return;
    engine::RefPtr<engine::Touch> touch = std::move(it->second);
    _touches.erase(it);
    director()->getEventDispatcher()->dispatchTouchEvent(engine::TouchPhase::Ended, touch);
}

void DesktopHost::backKey() {
    if (_dialog) return;  // a dialog in the window is answered by its buttons only
    auto* dispatcher = director()->getEventDispatcher();
    dispatcher->dispatchKeyboardEvent(engine::KeyCode::KEY_BACK, true);
    dispatcher->dispatchKeyboardEvent(engine::KeyCode::KEY_BACK, false);
}

bool DesktopHost::screenshot(const std::string& path) {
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

void DesktopHost::hostEvent(const std::vector<std::string>& words) {
    engine::Application* app = engine::Application::getInstance();
    if (words[0] == "background") {
        app->applicationDidEnterBackground();
    } else if (words[0] == "foreground") {
        app->applicationWillEnterForeground();
    } else if (words[0] == "dialog") {
        // The dialog in the window answers as its button would; else the host's.
        if (!_dialog || !_dialog->press(std::stoi(words[1])))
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
    // Mouse positions arrive in the scene's coordinates (the renderer maps the
    // window's points through its scale, bands and pixel density), y from the top.
    int height = int(director()->getWinSize().height);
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
                if (event.key.repeat) break;
                if (event.key.keysym.sym == SDLK_ESCAPE || event.key.keysym.sym == SDLK_BACKSPACE)
                    backKey();
                else if (event.key.keysym.sym == SDLK_F11 ||
                         ((event.key.keysym.sym == SDLK_RETURN ||
                           event.key.keysym.sym == SDLK_KP_ENTER) &&
                          (event.key.keysym.mod & KMOD_ALT)))
                    setFullscreen(!(SDL_GetWindowFlags(_window) & SDL_WINDOW_FULLSCREEN));
                break;
            case SDL_RENDER_TARGETS_RESET:
            case SDL_RENDER_DEVICE_RESET:
                director()->setNeedsRedraw();  // the kept picture was lost
                break;
            case SDL_WINDOWEVENT:
                if (event.window.event == SDL_WINDOWEVENT_SIZE_CHANGED && _view) {
                    // Made narrower than 4:3, the window widens back (another change
                    // follows); fullscreen on a narrow display it cannot, and the scene
                    // is then laid out for the display as it is.
                    if (event.window.data1 < minWindowWidthFor(event.window.data2) &&
                        !(SDL_GetWindowFlags(_window) & SDL_WINDOW_FULLSCREEN)) {
                        SDL_SetWindowSize(_window, minWindowWidthFor(event.window.data2),
                                          event.window.data2);
                        break;
                    }
                    // The scene is fitted to the new drawable after the next frame.
                } else if (event.window.event == SDL_WINDOWEVENT_EXPOSED) {
                    director()->setNeedsRedraw();  // the window's picture was lost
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
