// The engine's JNI utility: static calls from the library into its host's Java classes.
//
// The virtual machine comes either from JNI_OnLoad, when a host loads the library, or
// from startEmbeddedVm, when the desktop host (or a test) embeds one. With no VM every
// look-up fails, so every host call is a silent no-op.
//
// Contents: VM and environment; class and method look-up; string conversion; typed
// static calls (callStatic*Method, built on JniCall); native registration.
#pragma once

#include <jni.h>

#include <array>
#include <string>
#include <tuple>
#include <type_traits>
#include <vector>

#include "engine/platform/BackgroundVmStart.h"
#include "engine/platform/JniCall.h"
#include "engine/platform/JniMethodInfo.h"

namespace engine {

class JniHelper {
public:
    // Starts a JVM inside this process with `classPath` (a path list) and the extra
    // options (e.g. "-Dname=value"). libjvm is loaded from $JAVA_HOME, then from the JDK
    // the build found, then from the loader's path. Returns false, with one log line,
    // when no VM can be started. A process holds at most one VM: a second call returns
    // whether the first succeeded.
    static bool startEmbeddedVm(const std::string& classPath,
                                const std::vector<std::string>& options = {});

    static void setJavaVM(JavaVM* vm);
    static JavaVM* getJavaVM();
    // The calling thread's environment, attaching the thread when needed (it is detached
    // again when the thread ends); nullptr with no VM.
    static JNIEnv* getEnv();

    // Classes are found through this loader when set (a global reference is kept), else
    // through FindClass. Hosts whose engine thread was started natively need the app's
    // loader, which JNI_OnLoad takes from the loading thread; nullptr goes back to
    // FindClass.
    static void setClassLoader(jobject loader);

    // Looks up a static method by class path ("com/example/Name"), name and signature.
    // On failure every pending Java exception is cleared, nothing is logged and every
    // local reference made is gone.
    static bool getStaticMethodInfo(JniMethodInfo& info, const char* className,
                                    const char* methodName, const char* signature);
    // A local class reference, or nullptr with the exception cleared.
    static jclass findClass(JNIEnv* env, const char* className);

    // UTF-8 to a Java string through UTF-16, so characters outside the BMP and NUL
    // survive; each malformed byte becomes U+FFFD. nullptr only when the VM is out of
    // memory.
    static jstring newString(JNIEnv* env, const std::string& text);
    // A Java string (null gives "") to UTF-8; unpaired surrogates become U+FFFD.
    static std::string toStdString(JNIEnv* env, jstring text);
    // The two conversions on their own, for the places that build Java strings by hand.
    static std::u16string utf8ToUtf16(const std::string& text);
    static std::string utf16ToUtf8(const char16_t* text, size_t length);

    // If a Java exception is pending, logs "JniHelper: <what> threw <class>" and clears
    // it. Returns whether one was pending.
    static bool clearException(JNIEnv* env, const std::string& what);

    // Registers native methods on a class; false (exception cleared, one log line) when
    // the class or a method with that name and signature is missing.
    static bool registerNatives(const char* className, const JNINativeMethod* methods, int count);

    // Typed static calls: look up, convert the arguments (std::string, vector of
    // strings, bool, int, unsigned, float), call, release every local reference. A
    // missing class or method is a silent no-op returning false, 0 or "". While a VM
    // starts in the background, a void call waits in its queue with copies of its
    // arguments (the class, method and signature names must be literals) and the
    // others wait for the start (BackgroundVmStart).
    template <typename... Args>
    static void callStaticVoidMethod(const char* cls, const char* method, const char* sig,
                                     const Args&... args) {
        if (BackgroundVmStart::pending() &&
            BackgroundVmStart::defer([cls, method, sig, kept = std::make_tuple(owned(args)...)] {
                std::apply([&](const auto&... a) { callStaticVoidMethod(cls, method, sig, a...); },
                           kept);
            }))
            return;
        JniCall call(cls, method, sig);
        if (!call.found()) return;
        std::array<jvalue, sizeof...(Args)> values{call.arg(args)...};
        call.callVoid(values.data());
    }
    // A queued call's own copy of an argument: C strings as std::string.
    template <typename T>
    static auto owned(const T& value) {
        if constexpr (std::is_convertible_v<const T&, const char*>)
            return std::string(value);
        else
            return value;
    }
    template <typename... Args>
    static bool callStaticBooleanMethod(const char* cls, const char* method, const char* sig,
                                        const Args&... args) {
        JniCall call(cls, method, sig);
        if (!call.found()) return false;
        std::array<jvalue, sizeof...(Args)> values{call.arg(args)...};
        return call.callBoolean(values.data());
    }
    template <typename... Args>
    static float callStaticFloatMethod(const char* cls, const char* method, const char* sig,
                                       const Args&... args) {
        JniCall call(cls, method, sig);
        if (!call.found()) return 0.0f;
        std::array<jvalue, sizeof...(Args)> values{call.arg(args)...};
        return call.callFloat(values.data());
    }
    template <typename... Args>
    static std::string callStaticStringMethod(const char* cls, const char* method, const char* sig,
                                              const Args&... args) {
        JniCall call(cls, method, sig);
        if (!call.found()) return {};
        std::array<jvalue, sizeof...(Args)> values{call.arg(args)...};
        return call.callString(values.data());
    }
};

}  // namespace engine
