// A real JVM for the bridge tests, started once per test program through the
// engine's own startEmbeddedVm, and an audit of the local references a piece of code
// leaves behind, made by interposing on the VM's JNI function table (JVMTI), so that
// "every local reference is released" is checked by the VM's own bookkeeping.
#pragma once

#include <gtest/gtest.h>
#include <jni.h>
#include <jvmti.h>

#include <cstdarg>
#include <set>
#include <string>
#include <type_traits>
#include <vector>

#include "engine/base/Log.h"
#include "engine/platform/JniHelper.h"
#include "support/LogCapture.h"

// The VM's own allocations live until the process ends; the leak checker of the
// sanitizer build is told so. Weak, so that every test file may carry it.
extern "C" __attribute__((weak, used)) const char* __lsan_default_suppressions() {
    return "leak:libjvm.so\nleak:Java_java_util_zip_Inflater_init\n";
}

namespace testing_support {

// Starts the test program's VM (once) with -Xcheck:jni, so that a misuse of JNI
// aborts the test instead of passing unnoticed. Returns the main thread's env.
inline JNIEnv* startTestJvm(const std::string& classPath) {
    static bool started =
        engine::JniHelper::startEmbeddedVm(classPath, {"-Xcheck:jni", "-Djava.awt.headless=true"});
    if (!started) return nullptr;
    return engine::JniHelper::getEnv();
}

// The captured log as one text, for failure messages.
inline std::string joined(const std::vector<std::string>& lines) {
    std::string all;
    for (const auto& line : lines) all += line + "\n";
    return all;
}

// While alive, counts the local references the calling thread creates through the
// JNI functions the bridge uses, and those it deletes. live() is what is left over.
class LocalRefAudit {
public:
    explicit LocalRefAudit(JNIEnv* env) {
        JavaVM* vm = engine::JniHelper::getJavaVM();
        if (!vm || vm->GetEnv(reinterpret_cast<void**>(&_jvmti), JVMTI_VERSION_1_2) != JNI_OK)
            return;
        _jvmti->GetJNIFunctionTable(&_original);
        instance() = this;
        _env = env;
        _table = *_original;
        // Functions that may run Java code (class loading and initialisation, calls)
        // are entered with a depth count: references made by the JDK's own natives
        // below them live in those natives' frames and are not ours to count.
        _table.FindClass = [](JNIEnv* e, const char* n) {
            return self()->made(e, self()->in([&] { return self()->o().FindClass(e, n); }));
        };
        _table.GetStaticMethodID = [](JNIEnv* e, jclass c, const char* n, const char* s) {
            return self()->in([&] { return self()->o().GetStaticMethodID(e, c, n, s); });
        };
        _table.GetMethodID = [](JNIEnv* e, jclass c, const char* n, const char* s) {
            return self()->in([&] { return self()->o().GetMethodID(e, c, n, s); });
        };
        _table.RegisterNatives = [](JNIEnv* e, jclass c, const JNINativeMethod* m, jint n) {
            return self()->in([&] { return self()->o().RegisterNatives(e, c, m, n); });
        };
        _table.CallStaticVoidMethodA = [](JNIEnv* e, jclass c, jmethodID m, const jvalue* a) {
            self()->in([&] {
                self()->o().CallStaticVoidMethodA(e, c, m, a);
                return 0;
            });
        };
        _table.CallStaticBooleanMethodA = [](JNIEnv* e, jclass c, jmethodID m, const jvalue* a) {
            return self()->in([&] { return self()->o().CallStaticBooleanMethodA(e, c, m, a); });
        };
        _table.CallStaticFloatMethodA = [](JNIEnv* e, jclass c, jmethodID m, const jvalue* a) {
            return self()->in([&] { return self()->o().CallStaticFloatMethodA(e, c, m, a); });
        };
        _table.CallStaticObjectMethodA = [](JNIEnv* e, jclass c, jmethodID m, const jvalue* a) {
            return self()->made(
                e, self()->in([&] { return self()->o().CallStaticObjectMethodA(e, c, m, a); }));
        };
        _table.CallStaticObjectMethodV = [](JNIEnv* e, jclass c, jmethodID m, va_list a) {
            return self()->made(
                e, self()->in([&] { return self()->o().CallStaticObjectMethodV(e, c, m, a); }));
        };
        _table.CallStaticObjectMethod = &callStaticObject;
        _table.CallObjectMethodA = [](JNIEnv* e, jobject x, jmethodID m, const jvalue* a) {
            return self()->made(
                e, self()->in([&] { return self()->o().CallObjectMethodA(e, x, m, a); }));
        };
        _table.CallObjectMethodV = [](JNIEnv* e, jobject x, jmethodID m, va_list a) {
            return self()->made(
                e, self()->in([&] { return self()->o().CallObjectMethodV(e, x, m, a); }));
        };
        _table.CallObjectMethod = &callObject;
        _table.NewString = [](JNIEnv* e, const jchar* c, jsize l) {
            return self()->made(e, self()->o().NewString(e, c, l));
        };
        _table.NewStringUTF = [](JNIEnv* e, const char* c) {
            return self()->made(e, self()->o().NewStringUTF(e, c));
        };
        _table.NewObjectArray = [](JNIEnv* e, jsize l, jclass c, jobject i) {
            return self()->made(e, self()->o().NewObjectArray(e, l, c, i));
        };
        _table.NewIntArray = [](JNIEnv* e, jsize l) {
            return self()->made(e, self()->o().NewIntArray(e, l));
        };
        _table.GetObjectArrayElement = [](JNIEnv* e, jobjectArray a, jsize i) {
            return self()->made(e, self()->o().GetObjectArrayElement(e, a, i));
        };
        _table.GetObjectClass = [](JNIEnv* e, jobject x) {
            return self()->made(e, self()->o().GetObjectClass(e, x));
        };
        _table.ExceptionOccurred = [](JNIEnv* e) {
            return self()->made(e, self()->o().ExceptionOccurred(e));
        };
        _table.NewLocalRef = [](JNIEnv* e, jobject x) {
            return self()->made(e, self()->o().NewLocalRef(e, x));
        };
        _table.DeleteLocalRef = [](JNIEnv* e, jobject x) {
            self()->deleted(e, x);
            self()->o().DeleteLocalRef(e, x);
        };
        _jvmti->SetJNIFunctionTable(&_table);
    }
    ~LocalRefAudit() {
        if (!_jvmti) return;
        _jvmti->SetJNIFunctionTable(_original);
        _jvmti->Deallocate(reinterpret_cast<unsigned char*>(_original));
        instance() = nullptr;
    }
    LocalRefAudit(const LocalRefAudit&) = delete;
    LocalRefAudit& operator=(const LocalRefAudit&) = delete;

    bool active() const { return _jvmti != nullptr; }
    size_t live() const { return _live.size(); }
    size_t created() const { return _created; }

private:
    static LocalRefAudit*& instance() {
        static LocalRefAudit* current = nullptr;
        return current;
    }
    static LocalRefAudit* self() { return instance(); }
    const JNINativeInterface_& o() const { return *_original; }

    template <typename Call>
    std::invoke_result_t<Call> in(Call&& call) {
        ++_depth;
        auto result = call();
        --_depth;
        return result;
    }
    template <typename T>
    T made(JNIEnv* e, T ref) {
        if (ref && e == _env && _depth == 0) {
            _live.insert(ref);
            ++_created;
        }
        return ref;
    }
    void deleted(JNIEnv* e, jobject ref) {
        if (!ref || e != _env || _depth != 0) return;
        auto it = _live.find(ref);
        if (it != _live.end()) _live.erase(it);
    }
    static jobject JNICALL callStaticObject(JNIEnv* e, jclass c, jmethodID m, ...) {
        va_list args;
        va_start(args, m);
        jobject result = self()->made(
            e, self()->in([&] { return self()->o().CallStaticObjectMethodV(e, c, m, args); }));
        va_end(args);
        return result;
    }
    static jobject JNICALL callObject(JNIEnv* e, jobject x, jmethodID m, ...) {
        va_list args;
        va_start(args, m);
        jobject result = self()->made(
            e, self()->in([&] { return self()->o().CallObjectMethodV(e, x, m, args); }));
        va_end(args);
        return result;
    }

    jvmtiEnv* _jvmti = nullptr;
    jniNativeInterface* _original = nullptr;
    jniNativeInterface _table{};
    JNIEnv* _env = nullptr;
    std::multiset<void*> _live;
    size_t _created = 0;
    int _depth = 0;
};

}  // namespace testing_support
