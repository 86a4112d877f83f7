// The native half of the desktop host classes: what the Java class
// "moxalo/host/DesktopHost" asks of the engine. Its natives write to the engine's log
// (so host lines land in the same log, in order), show a message box with buttons,
// use the window's clipboard, tell the window's size and run a Java task on the
// engine thread.
#pragma once

#include <jni.h>

#include <functional>
#include <string>
#include <vector>

namespace host {

class JniDesktopHost {
public:
    static constexpr const char* kClassName = "moxalo/host/DesktopHost";

    // Whether a real window system is up (SDL video initialised with a driver that
    // shows windows). Headless runs and tests have none.
    static bool hasWindowSystem();
    // Shows a modal message box; `buttons` holds the texts by position, empty ones
    // not shown. Returns the position of the pressed button, or -1 when there is no
    // window system, no button, the box was closed, or the presenter took it.
    static int showMessageBox(const std::string& title, const std::string& message,
                              const std::vector<std::string>& buttons);
    // A presenter that shows the box in the game window instead and answers later
    // (through the bridge's answerDialog); it returns false when it cannot.
    using MessageBoxPresenter = std::function<bool(
        const std::string& title, const std::string& message, const std::vector<std::string>&)>;
    static void setMessageBoxPresenter(MessageBoxPresenter presenter);
    // A Java string array's texts (null: none).
    static std::vector<std::string> toStrings(JNIEnv* env, jobjectArray array);
    // Puts the text on the window system's clipboard; false when there is none.
    static bool setClipboardText(const std::string& text);
};

}  // namespace host

// The class's natives, exported under their JNI names: the VM binds them by name
// once the library is loaded into the class's loader.
extern "C" {
JNIEXPORT void JNICALL Java_moxalo_host_DesktopHost_nativeLog(JNIEnv*, jclass, jstring);
JNIEXPORT jint JNICALL Java_moxalo_host_DesktopHost_nativeShowMessageBox(JNIEnv*, jclass, jstring,
                                                                         jstring, jobjectArray);
JNIEXPORT jboolean JNICALL Java_moxalo_host_DesktopHost_nativeSetClipboardText(JNIEnv*, jclass,
                                                                               jstring);
JNIEXPORT jintArray JNICALL Java_moxalo_host_DesktopHost_nativeWindowSize(JNIEnv*, jclass);
JNIEXPORT void JNICALL Java_moxalo_host_DesktopHost_nativeRunOnEngineThread(JNIEnv*, jclass,
                                                                            jobject);
}
