// The natives of the Java launcher (moxalo.host.Launcher), a host that owns the
// process as a phone's host app does: it loads the library with System.loadLibrary
// and drives it through these, which the VM finds here by name. Each is one of the
// library's entry points (moxalo.h) in Java's types.
#include <jni.h>

#include <string>

#include "engine/platform/JniHelper.h"
#include "library/moxalo.h"

using engine::JniHelper;

namespace {

constexpr const char* kLauncherClass = "moxalo/host/Launcher";

std::string text(JNIEnv* env, jstring value) { return JniHelper::toStdString(env, value); }

// Hands a host command of the script to Launcher.hostCommand(String[]) on the
// thread that is stepping the script (the launcher's own).
int handToLauncher(void* user, int argc, const char* const* argv) {
    auto* env = static_cast<JNIEnv*>(user);
    jclass stringClass = env->FindClass("java/lang/String");
    if (!stringClass) {
        env->ExceptionClear();
        return 0;
    }
    jobjectArray words = env->NewObjectArray(argc, stringClass, nullptr);
    env->DeleteLocalRef(stringClass);
    if (!words) {
        env->ExceptionClear();
        return 0;
    }
    for (int i = 0; i < argc; ++i) {
        jstring word = JniHelper::newString(env, argv[i]);
        env->SetObjectArrayElement(words, i, word);
        if (word) env->DeleteLocalRef(word);
    }
    bool handled = false;
    jclass launcher = JniHelper::findClass(env, kLauncherClass);
    jmethodID method =
        launcher ? env->GetStaticMethodID(launcher, "hostCommand", "([Ljava/lang/String;)Z")
                 : nullptr;
    if (method) handled = env->CallStaticBooleanMethod(launcher, method, words) != JNI_FALSE;
    if (JniHelper::clearException(env, "Launcher.hostCommand")) handled = false;
    env->ExceptionClear();  // a missing method
    if (launcher) env->DeleteLocalRef(launcher);
    env->DeleteLocalRef(words);
    return handled ? 1 : 0;
}

}  // namespace

extern "C" {

JNIEXPORT void JNICALL Java_moxalo_host_Launcher_nativeAppInit(JNIEnv*, jclass) {
    moxalo_app_init();
}

JNIEXPORT jint JNICALL Java_moxalo_host_Launcher_nativeSetAssetsDir(JNIEnv* env, jclass,
                                                                    jstring path) {
    return moxalo_set_assets_dir(text(env, path).c_str());
}

JNIEXPORT void JNICALL Java_moxalo_host_Launcher_nativeSetWritableDir(JNIEnv* env, jclass,
                                                                      jstring path) {
    moxalo_set_writable_dir(text(env, path).c_str());
}

JNIEXPORT void JNICALL Java_moxalo_host_Launcher_nativeSetLanguage(JNIEnv* env, jclass,
                                                                   jstring code) {
    moxalo_set_language(text(env, code).c_str());
}

JNIEXPORT jint JNICALL Java_moxalo_host_Launcher_nativeSetLog(JNIEnv* env, jclass, jstring file,
                                                              jboolean verbose) {
    std::string path = text(env, file);
    return moxalo_set_log(path.empty() ? nullptr : path.c_str(), verbose ? 1 : 0);
}

JNIEXPORT void JNICALL Java_moxalo_host_Launcher_nativeSetSeed(JNIEnv*, jclass, jlong seed) {
    moxalo_set_seed(seed);
}

JNIEXPORT void JNICALL Java_moxalo_host_Launcher_nativeUseFrameClock(JNIEnv*, jclass) {
    moxalo_use_frame_clock();
}

JNIEXPORT jint JNICALL Java_moxalo_host_Launcher_nativeCreateView(JNIEnv*, jclass, jint width,
                                                                  jint height) {
    return moxalo_create_view(width, height, nullptr, 0);
}

JNIEXPORT void JNICALL Java_moxalo_host_Launcher_nativeFrame(JNIEnv*, jclass, jfloat dt) {
    moxalo_frame(dt);
}

JNIEXPORT jboolean JNICALL Java_moxalo_host_Launcher_nativeHasEnded(JNIEnv*, jclass) {
    return moxalo_has_ended() ? JNI_TRUE : JNI_FALSE;
}

JNIEXPORT jint JNICALL Java_moxalo_host_Launcher_nativeLoadScript(JNIEnv* env, jclass,
                                                                  jstring script, jstring name) {
    return moxalo_script_load(text(env, script).c_str(), text(env, name).c_str());
}

JNIEXPORT jint JNICALL Java_moxalo_host_Launcher_nativeStepScript(JNIEnv* env, jclass, jfloat dt) {
    // The environment is this call's: the handler is set for the step only.
    moxalo_script_set_handler(&handToLauncher, env);
    int status = moxalo_script_step(dt);
    moxalo_script_set_handler(nullptr, nullptr);
    return status;
}

JNIEXPORT jboolean JNICALL Java_moxalo_host_Launcher_nativeWantsRealTime(JNIEnv*, jclass) {
    return moxalo_script_wants_real_time() ? JNI_TRUE : JNI_FALSE;
}

JNIEXPORT void JNICALL Java_moxalo_host_Launcher_nativeShutdown(JNIEnv*, jclass) {
    moxalo_shutdown();
}

}  // extern "C"
