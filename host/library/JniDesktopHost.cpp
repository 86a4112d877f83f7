/*
 * Gives the desktop Java host class its native side: a message box, the clipboard, the log, the
 * window size and a way onto the engine thread. The exported natives turn Java strings and arrays
 * into C++ ones and pass the box and the clipboard on to the static methods of JniDesktopHost,
 * which check for a real window system before using SDL's. A presenter, once set, is offered every
 * box first. Tasks from Java don't run in the native call itself but are queued on the engine's
 * scheduler.
 */
#include "library/JniDesktopHost.h"

#include <SDL.h>

#include <cstring>
#include <memory>

#include "engine/base/Log.h"
#include "engine/platform/JniHelper.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scheduler.h"

namespace host {

using engine::JniHelper;
using engine::log;

// Keeps one entry per array element, a null element included, so that an index in the result is
// still the Java index; showMessageBox reports buttons by that position.
std::vector<std::string> JniDesktopHost::toStrings(JNIEnv* env, jobjectArray array) {
    std::vector<std::string> out;
    if (!array) return out;
    jsize n = env->GetArrayLength(array);
    for (jsize i = 0; i < n; ++i) {
        auto element = static_cast<jstring>(env->GetObjectArrayElement(array, i));
        out.push_back(JniHelper::toStdString(env, element));
        // Local references otherwise last until the native call returns, so a long array would
        // pile them up.
        if (element) env->DeleteLocalRef(element);
    }
    return out;
}

// SDL's "dummy" and "offscreen" drivers count as initialised video but show nothing, so the
// driver's name is checked too.
bool JniDesktopHost::hasWindowSystem() {
    if (!SDL_WasInit(SDL_INIT_VIDEO)) return false;
    const char* driver = SDL_GetCurrentVideoDriver();
    return driver && std::strcmp(driver, "dummy") != 0 && std::strcmp(driver, "offscreen") != 0;
}

namespace {
JniDesktopHost::MessageBoxPresenter gPresenter;
}

void JniDesktopHost::setMessageBoxPresenter(MessageBoxPresenter presenter) {
    gPresenter = std::move(presenter);
}

int JniDesktopHost::showMessageBox(const std::string& title, const std::string& message,
                                   const std::vector<std::string>& buttons) {
    // The presenter comes before the window system test. When it takes the box, -1 means no answer
    // yet rather than a closed box.
    if (gPresenter && gPresenter(title, message, buttons)) return -1;
    // Each entry carries its position in `buttons` as its id, so skipped texts don't shift the
    // answer: with "Yes", "", "No" the ids are 0 and 2, and pressing "No" returns 2. The entries
    // only point into `buttons`, which outlives the modal call.
    std::vector<SDL_MessageBoxButtonData> data;
    for (size_t i = 0; i < buttons.size(); ++i)
        if (!buttons[i].empty()) data.push_back({0, static_cast<int>(i), buttons[i].c_str()});
    if (data.empty() || !hasWindowSystem()) return -1;
    // Return presses the first button; Escape the last, the usual place of "No".
    data.front().flags |= SDL_MESSAGEBOX_BUTTON_RETURNKEY_DEFAULT;
    if (buttons.size() > 1) data.back().flags |= SDL_MESSAGEBOX_BUTTON_ESCAPEKEY_DEFAULT;
    SDL_MessageBoxData box{};
    box.flags = SDL_MESSAGEBOX_INFORMATION | SDL_MESSAGEBOX_BUTTONS_LEFT_TO_RIGHT;
    box.window = SDL_GetKeyboardFocus();
    box.title = title.c_str();
    box.message = message.c_str();
    box.numbuttons = static_cast<int>(data.size());
    box.buttons = data.data();
    // SDL also reports -1 when the box is closed without a button.
    int pressed = -1;
    if (SDL_ShowMessageBox(&box, &pressed) != 0) {
        log("JniDesktopHost: message box failed: %s", SDL_GetError());
        return -1;
    }
    return pressed;
}

bool JniDesktopHost::setClipboardText(const std::string& text) {
    return hasWindowSystem() && SDL_SetClipboardText(text.c_str()) == 0;
}

}  // namespace host

// The natives of moxalo/host/DesktopHost, found by the VM under their JNI names.
extern "C" {

JNIEXPORT void JNICALL Java_moxalo_host_DesktopHost_nativeLog(JNIEnv* env, jclass, jstring line) {
    engine::log("%s", engine::JniHelper::toStdString(env, line).c_str());
}

JNIEXPORT jint JNICALL Java_moxalo_host_DesktopHost_nativeShowMessageBox(JNIEnv* env, jclass,
                                                                         jstring title,
                                                                         jstring message,
                                                                         jobjectArray buttons) {
    return host::JniDesktopHost::showMessageBox(engine::JniHelper::toStdString(env, title),
                                                engine::JniHelper::toStdString(env, message),
                                                host::JniDesktopHost::toStrings(env, buttons));
}

JNIEXPORT jboolean JNICALL Java_moxalo_host_DesktopHost_nativeSetClipboardText(JNIEnv* env, jclass,
                                                                               jstring text) {
    return host::JniDesktopHost::setClipboardText(engine::JniHelper::toStdString(env, text))
               ? JNI_TRUE
               : JNI_FALSE;
}

// Fractions of the size are cut off. If the array can't be allocated, null goes back with Java's
// OutOfMemoryError pending.
JNIEXPORT jintArray JNICALL Java_moxalo_host_DesktopHost_nativeWindowSize(JNIEnv* env, jclass) {
    engine::Size size = engine::Director::getInstance()->getWinSize();
    jint values[2] = {static_cast<jint>(size.width), static_cast<jint>(size.height)};
    jintArray array = env->NewIntArray(2);
    if (array) env->SetIntArrayRegion(array, 0, 2, values);
    return array;
}

JNIEXPORT void JNICALL Java_moxalo_host_DesktopHost_nativeRunOnEngineThread(JNIEnv* env, jclass,
                                                                            jobject task) {
    if (!task) return;
    // The global reference goes with the posted function, run or dropped.
    std::shared_ptr<_jobject> ref(env->NewGlobalRef(task), [](jobject global) {
        if (JNIEnv* e = engine::JniHelper::getEnv()) e->DeleteGlobalRef(global);
    });
    if (!ref) return;
    engine::Director::getInstance()->getScheduler()->performFunctionInEngineThread([ref] {
        JNIEnv* e = engine::JniHelper::getEnv();
        if (!e) return;
        jclass runnable = e->FindClass("java/lang/Runnable");
        jmethodID run = runnable ? e->GetMethodID(runnable, "run", "()V") : nullptr;
        if (run) e->CallVoidMethod(ref.get(), run);
        // Clears what the task threw, or what a failed lookup left pending, so that it doesn't
        // leak into later JNI calls on the engine thread.
        engine::JniHelper::clearException(e, "a host task");
        if (runnable) e->DeleteLocalRef(runnable);
    });
}

}  // extern "C"
