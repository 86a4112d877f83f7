#include "desktop/DesktopHost.h"

#include <SDL.h>
#include <fcntl.h>
#include <signal.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <thread>

#include "desktop/WindowIcon.h"
#include "library/moxalo.h"

namespace host {

namespace {

// The whole of `fd` into `text`; false with the reason on a read error or when it
// is larger than a script may be.
bool readAll(int fd, std::string& text, std::string& why) {
    constexpr size_t kMaxScriptBytes = size_t(64) << 20;
    text.clear();
    char buffer[65536];
    for (;;) {
        ssize_t n = ::read(fd, buffer, sizeof buffer);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) {
            why = strerror(errno);
            return false;
        }
        if (n == 0) return true;
        if (text.size() + size_t(n) > kMaxScriptBytes) {
            why = "larger than " + std::to_string(kMaxScriptBytes >> 20) + " MiB";
            return false;
        }
        text.append(buffer, size_t(n));
    }
}

std::string programDirectory() {
    std::error_code error;
    auto self = std::filesystem::read_symlink("/proc/self/exe", error);
    return error ? std::string(".") : self.parent_path().string();
}

}  // namespace

DesktopHost::DesktopHost(HostOptions options) : _options(std::move(options)) {}

DesktopHost::~DesktopHost() {
    // Every way out of the game ends here: the library closes its store.
    if (_started) moxalo_shutdown();
    if (_window) SDL_DestroyWindow(_window);
    SDL_Quit();
}

int DesktopHost::setUp(std::string& error) {
    if (moxalo_set_log(_options.logPath.empty() ? nullptr : _options.logPath.c_str(),
                       _options.verbose) != 0) {
        error = "cannot write the log file " + _options.logPath;
        return 1;
    }
    _started = true;  // the log is the library's from here on
    if (!_options.scriptPath.empty()) {
        std::string text;
        if (!readScript(text, error)) return 2;
        if (int status = moxalo_script_load(text.c_str(), _scriptName.c_str()); status != 0)
            return status;
    }
    _assets = _options.assetsDir.empty() ? GameFolders::defaultAssetTree(programDirectory())
                                         : _options.assetsDir;
    // The library judges the tree and says what is wrong with it.
    if (moxalo_set_assets_dir(_assets.c_str()) != 0) return GameFolders::kBadFolder;
    if (int status = _folders.takeDataDirectory(_options.dataDir, error); status != 0)
        return status;
    return startGame(error) ? 0 : 1;
}

bool DesktopHost::readScript(std::string& text, std::string& error) {
    // A file, a pipe, a process substitution or standard input: read all of it as
    // bytes and check every line before anything runs. A read that fails part way
    // or a NUL byte stops it: the library would see only the text before either.
    const bool fromStdin = _options.scriptPath == "-";
    _scriptName = fromStdin ? "<stdin>" : _options.scriptPath;
    const std::string what =
        fromStdin ? "the script from standard input" : "the script " + _options.scriptPath;
    int fd = fromStdin ? STDIN_FILENO : open(_options.scriptPath.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) {
        error = "cannot read " + what + ": " + strerror(errno);
        return false;
    }
    std::string why;
    bool read = readAll(fd, text, why);
    if (!fromStdin) close(fd);
    if (!read) {
        error = "cannot read " + what + ": " + why;
        return false;
    }
    if (size_t nul = text.find('\0'); nul != std::string::npos) {
        size_t line = 1 + size_t(std::count(text.begin(), text.begin() + long(nul), '\n'));
        error = _scriptName + ":" + std::to_string(line) + ": a NUL byte (at byte " +
                std::to_string(nul) + "); a script is text";
        return false;
    }
    return true;
}

bool DesktopHost::startGame(std::string& error) {
    moxalo_set_writable_dir(_folders.dataDirectory().c_str());
    moxalo_set_language(_options.language.c_str());
    if (_options.seed) moxalo_set_seed(*_options.seed);
    moxalo_set_safe_margins(float(_options.safeTop), float(_options.safeRight),
                            float(_options.safeBottom), float(_options.safeLeft));
    if (_options.headless) moxalo_use_frame_clock();
    moxalo_set_stats_every(_options.statsEvery);

    if (_options.headless) {
        if (SDL_Init(0) != 0) {
            error = std::string("SDL: ") + SDL_GetError();
            return false;
        }
    } else if (!openWindow(error)) {
        return false;
    }
    _startedVm = moxalo_start_java_host(nullptr, _options.headless, _options.noHost) == 0;
    moxalo_app_init();
    // The library has written why when the game does not launch.
    return moxalo_create_view(_options.width, _options.height, _window, !_options.mute) == 0;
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
    std::string iconError;
    if (SDL_Surface* icon = loadWindowIcon(_assets, kIconSide, iconError)) {
        SDL_SetWindowIcon(_window, icon);
        SDL_FreeSurface(icon);
    } else {
        moxalo_log(("Host: " + iconError).c_str());
    }
    SDL_DisableScreenSaver();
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
        if (!error.empty()) fprintf(stderr, "moxalo: %s\n", error.c_str());
        return status;
    }
    bool scripted = !_options.scriptPath.empty();
    if (scripted) moxalo_script_set_handler(&DesktopHost::handleCommand, this);
    int status = MOXALO_SCRIPT_RUNNING;
    Uint64 last = SDL_GetPerformanceCounter();
    while (!gStopRequested) {
        if (_window && !pollWindowEvents()) break;
        float dt = kFrame;
        int frames = 1;
        if (_window) {
            Uint64 now = SDL_GetPerformanceCounter();
            float real = float(now - last) / float(SDL_GetPerformanceFrequency());
            last = now;
            // A stall (a window dragged) moves the game by 0.1 s at most; a rest
            // by the time rested. Scripted windows keep exact frames so that a
            // script behaves the same everywhere: after a rest they run the frames
            // rested one after the other.
            if (!scripted)
                dt = std::clamp(real, 0.0f, std::max(0.1f, float(_rested) + kFrame));
            else if (_restFrames > 0)
                frames = std::clamp(int(real / kFrame), 1, _restFrames);
        }
        if (scripted) {
            for (int i = 0; i < frames && status == MOXALO_SCRIPT_RUNNING; ++i)
                status = moxalo_script_step(dt);
            if (status != MOXALO_SCRIPT_RUNNING) break;
        } else {
            if (moxalo_has_ended()) break;
            moxalo_frame(dt);
        }
        if (_window)
            paceFrame(last, scripted);
        else if (_options.realtime || moxalo_script_wants_real_time())
            paceHeadless();
        else
            _pacing = false;
    }
    if (status == MOXALO_SCRIPT_RUNNING) status = 0;
    return status;
}

int DesktopHost::handleCommand(void* self, int argc, const char* const* argv) {
    auto* host = static_cast<DesktopHost*>(self);
    std::vector<std::string> words(argv, argv + argc);
    if (words.empty() || !host->_window) return 0;
    if (words[0] == "click" && words.size() == 3) {
        host->click(std::stof(words[1]), std::stof(words[2]));
        return 1;
    }
    if (words[0] == "window") return host->windowCommand(words) ? 1 : 0;
    return 0;  // host events: the library's embedded host classes answer them
}

bool DesktopHost::windowCommand(const std::vector<std::string>& words) {
    if (words.size() == 2 && (words[1] == "fullscreen" || words[1] == "windowed")) {
        setFullscreen(words[1] == "fullscreen");
        return true;
    }
    if (words.size() != 3) return false;
    setFullscreen(false);
    SDL_SetWindowSize(_window, std::stoi(words[1]), std::stoi(words[2]));
    return true;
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

void DesktopHost::paceFrame(uint64_t frameStart, bool scripted) {
    // Presenting waits for the display where the renderer is synchronised to it, and
    // then the frame has used its interval already. Otherwise (no vsync, or a frame
    // that presented nothing) the loop sleeps to the end of the interval, measured
    // from the frame's start, so the game runs at 60 frames a second. When nothing
    // moves it sleeps until input or the game's next timer instead.
    double interval = moxalo_frame_interval();
    double spent =
        double(SDL_GetPerformanceCounter() - frameStart) / double(SDL_GetPerformanceFrequency());
    double idle = scripted ? moxalo_script_idle_time() : moxalo_idle_time();
    _rested = 0;
    _restFrames = 0;
    if (idle > interval) {
        _rested = idle;
        if (scripted) _restFrames = int(idle / double(kFrame) + 1e-3);
        waitForEvents(idle - spent);
        return;
    }
    if (spent >= interval) return;
    std::this_thread::sleep_for(std::chrono::duration<double>(interval - spent));
}

void DesktopHost::waitForEvents(double seconds) {
    // In slices, so that a stop signal (which does not end SDL's wait) is seen
    // within a quarter of a second.
    constexpr double kSlice = 0.25;
    while (!gStopRequested && seconds > 0) {
        double slice = std::min(seconds, kSlice);
        if (SDL_WaitEventTimeout(nullptr, std::max(1, int(std::ceil(slice * 1000)))) == 1) return;
        seconds -= slice;
    }
}

void DesktopHost::setFullscreen(bool on) {
    if (SDL_SetWindowFullscreen(_window, on ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0) != 0)
        moxalo_log(
            ("Host: cannot " + std::string(on ? "go" : "leave") + " fullscreen: " + SDL_GetError())
                .c_str());
}

void DesktopHost::click(float x, float y) {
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

bool DesktopHost::pollWindowEvents() {
    SDL_Event event;
    // Mouse positions arrive in the scene's coordinates (the renderer maps the
    // window's points through its scale, bands and pixel density), y from the top.
    int width = 0, height = 0;
    moxalo_view_size(&width, &height);
    while (SDL_PollEvent(&event)) {
        switch (event.type) {
            case SDL_QUIT:
                return false;
            case SDL_MOUSEBUTTONDOWN:
                if (event.button.button == SDL_BUTTON_LEFT) {
                    _mouseDown = true;
                    moxalo_touch(MOXALO_TOUCH_BEGAN, 0, float(event.button.x),
                                 float(height - event.button.y));
                }
                break;
            case SDL_MOUSEMOTION:
                if (_mouseDown)
                    moxalo_touch(MOXALO_TOUCH_MOVED, 0, float(event.motion.x),
                                 float(height - event.motion.y));
                break;
            case SDL_MOUSEBUTTONUP:
                if (event.button.button == SDL_BUTTON_LEFT && _mouseDown) {
                    _mouseDown = false;
                    // The last motion may not have reached the finger: it moves, then lifts.
                    moxalo_touch(MOXALO_TOUCH_MOVED, 0, float(event.button.x),
                                 float(height - event.button.y));
                    moxalo_touch(MOXALO_TOUCH_ENDED, 0, float(event.button.x),
                                 float(height - event.button.y));
                }
                break;
            case SDL_KEYDOWN:
                if (event.key.repeat) break;
                if (event.key.keysym.sym == SDLK_ESCAPE || event.key.keysym.sym == SDLK_BACKSPACE)
                    moxalo_back_key();
                else if (event.key.keysym.sym == SDLK_F11 ||
                         ((event.key.keysym.sym == SDLK_RETURN ||
                           event.key.keysym.sym == SDLK_KP_ENTER) &&
                          (event.key.keysym.mod & KMOD_ALT)))
                    setFullscreen(!(SDL_GetWindowFlags(_window) & SDL_WINDOW_FULLSCREEN));
                break;
            case SDL_RENDER_TARGETS_RESET:
            case SDL_RENDER_DEVICE_RESET:
                moxalo_redraw();  // the kept picture was lost
                break;
            case SDL_WINDOWEVENT:
                if (event.window.event == SDL_WINDOWEVENT_SIZE_CHANGED) {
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
                    moxalo_redraw();  // the window's picture was lost
                } else if (event.window.event == SDL_WINDOWEVENT_MINIMIZED) {
                    moxalo_enter_background();
                } else if (event.window.event == SDL_WINDOWEVENT_RESTORED) {
                    moxalo_enter_foreground();
                }
                break;
            default:
                break;
        }
    }
    return true;
}

}  // namespace host
