// moxalo for the web: the page's game. The browser calls frame() once per display
// frame; the page (host.js) has mounted the store's folder, read the settings from
// the address and the device, and calls the moxalo_web_* functions below for what
// only it sees (the browser's back button, the page hidden or shown).
#include <SDL.h>
#include <emscripten.h>
#include <jni.h>

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <map>
#include <sstream>
#include <string>

#include "library/moxalo.h"

// The page's host classes (engine/platform/HostCallsWeb.cpp) and the native the
// host calls when a push link arrives.
extern "C" void moxalo_web_host_calls();
extern "C" JNIEnv* moxalo_web_java_env();
extern "C" jstring moxalo_web_java_string(const char* text);
extern "C" void moxalo_web_java_delete(jobject object);
extern "C" void Java_com_velbrook_zqads_Ads_sharedOnPushKeyReceived(JNIEnv*, jclass, jstring,
                                                                    jstring);

extern "C" void Java_com_velbrook_zqhelper_Helper_sharedOnDialogBoxCallback(JNIEnv*, jclass, jint);

namespace {

constexpr const char* kAssets = "/assets";
constexpr const char* kData = "/data";
constexpr const char* kScript = "/tmp/script.txt";
// Touches from the mouse are finger 0; real fingers count up from 1.
constexpr int kMouse = 0;

struct WebHost {
    SDL_Window* window = nullptr;
    bool scripted = false;
    bool mouseDown = false;
    bool ended = false;
    double last = 0;
    std::map<SDL_FingerID, int> fingers;
    int nextFinger = 1;
};
WebHost gHost;

std::string pageText(const char* js) {
    char* text = static_cast<char*>(emscripten_run_script_string(js));
    return text ? text : "";
}

// Window points (top-left origin) to scene pixels (bottom-left origin), through the
// renderer's scale and bands, as SDL does for the mouse.
void windowToScene(float x, float y, float* sceneX, float* sceneY) {
    int width = 0, height = 0;
    moxalo_view_size(&width, &height);
    SDL_Renderer* renderer = SDL_GetRenderer(gHost.window);
    float lx = x, ly = y;
    if (renderer) SDL_RenderWindowToLogical(renderer, int(x), int(y), &lx, &ly);
    *sceneX = lx;
    *sceneY = float(height) - ly;
}

void touch(int phase, int id, float x, float y) {
    float sx = 0, sy = 0;
    windowToScene(x, y, &sx, &sy);
    moxalo_touch(phase, id, sx, sy);
}

void fingerEvent(const SDL_TouchFingerEvent& event) {
    int w = 0, h = 0;
    SDL_GetWindowSize(gHost.window, &w, &h);
    float x = event.x * float(w), y = event.y * float(h);
    if (event.type == SDL_FINGERDOWN) {
        int id = gHost.nextFinger++;
        gHost.fingers[event.fingerId] = id;
        touch(MOXALO_TOUCH_BEGAN, id, x, y);
        return;
    }
    auto found = gHost.fingers.find(event.fingerId);
    if (found == gHost.fingers.end()) return;
    if (event.type == SDL_FINGERMOTION) {
        touch(MOXALO_TOUCH_MOVED, found->second, x, y);
    } else {
        touch(MOXALO_TOUCH_MOVED, found->second, x, y);
        touch(MOXALO_TOUCH_ENDED, found->second, x, y);
        gHost.fingers.erase(found);
        if (gHost.fingers.empty()) gHost.nextFinger = 1;
    }
}

void pollEvents() {
    int width = 0, height = 0;
    moxalo_view_size(&width, &height);
    SDL_Event event;
    while (SDL_PollEvent(&event)) {
        switch (event.type) {
            // Mouse positions arrive mapped to the scene already; touches come as
            // fingers, so the mouse copies SDL makes of them are dropped.
            case SDL_MOUSEBUTTONDOWN:
                if (event.button.which == SDL_TOUCH_MOUSEID ||
                    event.button.button != SDL_BUTTON_LEFT)
                    break;
                gHost.mouseDown = true;
                moxalo_touch(MOXALO_TOUCH_BEGAN, kMouse, float(event.button.x),
                             float(height - event.button.y));
                break;
            case SDL_MOUSEMOTION:
                if (event.motion.which == SDL_TOUCH_MOUSEID || !gHost.mouseDown) break;
                moxalo_touch(MOXALO_TOUCH_MOVED, kMouse, float(event.motion.x),
                             float(height - event.motion.y));
                break;
            case SDL_MOUSEBUTTONUP:
                if (event.button.which == SDL_TOUCH_MOUSEID || !gHost.mouseDown ||
                    event.button.button != SDL_BUTTON_LEFT)
                    break;
                gHost.mouseDown = false;
                moxalo_touch(MOXALO_TOUCH_MOVED, kMouse, float(event.button.x),
                             float(height - event.button.y));
                moxalo_touch(MOXALO_TOUCH_ENDED, kMouse, float(event.button.x),
                             float(height - event.button.y));
                break;
            case SDL_FINGERDOWN:
            case SDL_FINGERMOTION:
            case SDL_FINGERUP:
                fingerEvent(event.tfinger);
                break;
            case SDL_KEYDOWN:
                if (event.key.repeat) break;
                if (event.key.keysym.sym == SDLK_ESCAPE || event.key.keysym.sym == SDLK_BACKSPACE)
                    moxalo_back_key();
                break;
            case SDL_RENDER_TARGETS_RESET:
            case SDL_RENDER_DEVICE_RESET:
                moxalo_redraw();
                break;
            case SDL_WINDOWEVENT:
                if (event.window.event == SDL_WINDOWEVENT_EXPOSED) moxalo_redraw();
                break;
            default:
                break;
        }
    }
}

void finish(int status) {
    if (gHost.ended) return;
    gHost.ended = true;
    emscripten_cancel_main_loop();
    moxalo_shutdown();
    EM_ASM({ Module.moxaloEnded&& Module.moxaloEnded($0); }, status);
}

void frame() {
    if (gHost.ended) return;
    pollEvents();
    double now = emscripten_get_now();
    float dt = std::clamp(float((now - gHost.last) / 1000.0), 0.0f, 0.1f);
    gHost.last = now;
    if (gHost.scripted) {
        // Scripts keep exact frames so that a script behaves the same everywhere.
        int status = moxalo_script_step(float(moxalo_frame_interval()));
        if (status != MOXALO_SCRIPT_RUNNING) finish(status);
        return;
    }
    if (moxalo_has_ended()) {
        finish(0);
        return;
    }
    moxalo_frame(dt);
}

std::string readFile(const char* path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return in ? text.str() : std::string();
}

}  // namespace

extern "C" {

// The browser's back button, as the back key.
EMSCRIPTEN_KEEPALIVE void moxalo_web_back() {
    if (!gHost.ended) moxalo_back_key();
}

// The page was hidden (another tab, the phone locked) or shown again.
EMSCRIPTEN_KEEPALIVE void moxalo_web_visibility(int visible) {
    if (gHost.ended) return;
    if (visible) {
        moxalo_enter_foreground();
        moxalo_redraw();
    } else {
        moxalo_enter_background();
    }
}

// A push link's key and value, for a key the game listens for.
EMSCRIPTEN_KEEPALIVE void moxalo_web_push(const char* key, const char* value) {
    if (gHost.ended) return;
    jstring k = moxalo_web_java_string(key), v = moxalo_web_java_string(value);
    Java_com_velbrook_zqads_Ads_sharedOnPushKeyReceived(moxalo_web_java_env(), nullptr, k, v);
    moxalo_web_java_delete(k);
    moxalo_web_java_delete(v);
}

// The page's dialog was answered with the button at `position`.
EMSCRIPTEN_KEEPALIVE void moxalo_web_dialog(int position) {
    if (!gHost.ended)
        Java_com_velbrook_zqhelper_Helper_sharedOnDialogBoxCallback(moxalo_web_java_env(), nullptr,
                                                                    position);
}

// The browser's safe-area insets in CSS pixels, scaled to the drawable's pixels
// (the scene's): the canvas's pixel ratio, which a rotation leaves as it is.
EMSCRIPTEN_KEEPALIVE void moxalo_web_safe_margins(float top, float right, float bottom,
                                                  float left) {
    if (gHost.ended) return;
    int cssWidth = 0, cssHeight = 0, width = 0, height = 0;
    SDL_GetWindowSize(gHost.window, &cssWidth, &cssHeight);
    if (SDL_Renderer* renderer = SDL_GetRenderer(gHost.window))
        SDL_GetRendererOutputSize(renderer, &width, &height);
    float scale = cssWidth > 0 && width > 0 ? float(width) / float(cssWidth) : 1.0f;
    moxalo_set_safe_margins(top * scale, right * scale, bottom * scale, left * scale);
}

// A line of the page's own into the game's log.
EMSCRIPTEN_KEEPALIVE void moxalo_web_log(const char* line) { moxalo_log(line); }

}  // extern "C"

int main() {
    moxalo_set_log(nullptr, 1);
    if (moxalo_set_assets_dir(kAssets) != 0) return 2;
    moxalo_set_writable_dir(kData);
    moxalo_set_language(pageText("Module.moxaloSettings.language").c_str());
    std::string seed = pageText("Module.moxaloSettings.seed");
    if (!seed.empty()) moxalo_set_seed(std::stoll(seed));
    std::string script = readFile(kScript);
    gHost.scripted = !script.empty();
    if (gHost.scripted) {
        if (moxalo_script_load(script.c_str(), "script") != 0) return 2;
        moxalo_use_frame_clock();
    }
    SDL_SetHint(SDL_HINT_EMSCRIPTEN_KEYBOARD_ELEMENT, "#canvas");
    if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
        fprintf(stderr, "moxalo: cannot open the canvas: %s\n", SDL_GetError());
        return 1;
    }
    int width = EM_ASM_INT({ return window.innerWidth; });
    int height = EM_ASM_INT({ return window.innerHeight; });
    if (gHost.scripted) {
        // A script is laid out for the same surface on every device.
        std::string size = pageText("Module.moxaloSettings.size");
        if (sscanf(size.c_str(), "%dx%d", &width, &height) != 2) width = 1280, height = 720;
    }
    Uint32 flags =
        SDL_WINDOW_SHOWN | (gHost.scripted ? 0 : SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
    gHost.window = SDL_CreateWindow("Moxalo", 0, 0, width, height, flags);
    if (!gHost.window) {
        fprintf(stderr, "moxalo: cannot open the canvas: %s\n", SDL_GetError());
        return 1;
    }
    moxalo_web_host_calls();
    moxalo_app_init();
    bool sound = pageText("Module.moxaloSettings.mute") != "1";
    if (moxalo_create_view(width, height, gHost.window, sound) != 0) return 1;
    gHost.last = emscripten_get_now();
    EM_ASM({ Module.moxaloStarted&& Module.moxaloStarted(); });
    emscripten_set_main_loop(frame, 0, 0);
    return 0;
}
