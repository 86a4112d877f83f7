// Sections: VM state and thread attachment; embedded VM; look-up; strings; exceptions
// and natives; JNI_OnLoad.
#include "engine/platform/JniHelper.h"

#include <dlfcn.h>
#include <fcntl.h>
#include <moxalo/BuildSettings.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <mutex>

#include "engine/base/Log.h"
#include "engine/base/Utf8.h"

namespace engine {
namespace {

// The VM is set once (by JNI_OnLoad or startEmbeddedVm) and read from any thread.
JavaVM* gVm = nullptr;
// Set only together with a valid gLoadClass, so findClass tests this pointer alone.
jobject gClassLoader = nullptr;  // global reference, or nullptr for FindClass
jmethodID gLoadClass = nullptr;  // ClassLoader.loadClass(String)
std::mutex gStartMutex;
bool gStartTried = false;
bool gStartResult = false;

// Detaches, when the thread ends, a thread that getEnv attached.
struct ThreadAttachment {
    // Stays null on threads that were attached by someone else, and the destructor then leaves
    // them attached.
    JavaVM* vm = nullptr;
    ~ThreadAttachment() {
        if (vm) vm->DetachCurrentThread();
    }
};
thread_local ThreadAttachment tAttachment;

using CreateJavaVmFunction = jint (*)(JavaVM**, void**, void*);

// Tries JAVA_HOME, then the configured library, then the loader's own search path. The first
// library that both loads and exports JNI_CreateJavaVM wins; one without the symbol is passed
// over.
CreateJavaVmFunction loadCreateJavaVm() {
    std::vector<std::string> candidates;
    if (const char* home = std::getenv("JAVA_HOME"); home && *home)
        candidates.push_back(std::string(home) + "/lib/server/libjvm.so");
    if (*moxalo::settings::kJvmLibrary) candidates.push_back(moxalo::settings::kJvmLibrary);
    candidates.push_back("libjvm.so");
    for (const std::string& path : candidates) {
        // The library stays loaded for the life of the process, as the VM does.
        if (void* handle = dlopen(path.c_str(), RTLD_NOW | RTLD_GLOBAL)) {
            if (auto create =
                    reinterpret_cast<CreateJavaVmFunction>(dlsym(handle, "JNI_CreateJavaVM")))
                return create;
        }
    }
    return nullptr;
}

// The process's address-space limit, or RLIM_INFINITY.
rlim_t addressSpaceLimit() {
    rlimit limit{};
    if (getrlimit(RLIMIT_AS, &limit) != 0) return RLIM_INFINITY;
    return limit.rlim_cur;
}

// Bytes of address space the process uses now.
uint64_t addressSpaceInUse() {
    FILE* statm = std::fopen("/proc/self/statm", "r");
    unsigned long long pages = 0;
    if (statm) {
        if (std::fscanf(statm, "%llu", &pages) != 1) pages = 0;
        std::fclose(statm);
    }
    return uint64_t(pages) * uint64_t(sysconf(_SC_PAGESIZE));
}

// Under a memory limit a VM that cannot reserve its heap or code cache ends the
// whole process during its start, with no way for the caller to refuse. So the same
// VM, with the same options, is first started in a child process (the launcher next
// to the VM library) given the room this process has left; only when that child
// starts and ends cleanly does this process start its own. True when it did, or when
// no launcher is there to ask (the start then goes ahead as before).
bool trialStartFits(CreateJavaVmFunction create, const std::vector<std::string>& options,
                    rlim_t limit, std::string* why) {
    Dl_info info{};
    if (!dladdr(reinterpret_cast<void*>(create), &info) || !info.dli_fname) return true;
    // <home>/lib/server/libjvm.so -> <home>/bin/java
    std::string library = info.dli_fname;
    std::string home = library;
    for (int up = 0; up < 3 && !home.empty(); ++up) home = home.substr(0, home.rfind('/'));
    std::string launcher = home + "/bin/java";
    if (home.empty() || access(launcher.c_str(), X_OK) != 0) return true;

    uint64_t used = addressSpaceInUse();
    rlim_t room = limit > used ? limit - used : 0;
    std::vector<std::string> words{launcher};
    words.insert(words.end(), options.begin(), options.end());
    // A failed trial leaves no crash report in whatever folder the game runs in.
    words.insert(words.end(), {"-XX:ErrorFile=/dev/null", "-version"});
    std::vector<char*> argv;
    argv.reserve(words.size() + 1);
    for (std::string& word : words) argv.push_back(word.data());
    argv.push_back(nullptr);
    pid_t child = fork();
    if (child == 0) {
        // Only async-signal-safe calls between fork and exec.
        rlimit childLimit{room, room};
        setrlimit(RLIMIT_AS, &childLimit);
        int quiet = open("/dev/null", O_WRONLY);
        if (quiet >= 0) {
            dup2(quiet, 1);
            dup2(quiet, 2);
        }
        execv(argv[0], argv.data());
        _exit(127);
    }
    if (child < 0) {
        *why = std::string("cannot start a trial: ") + strerror(errno);
        return false;
    }
    int status = 0;
    while (waitpid(child, &status, 0) < 0 && errno == EINTR) {
    }
    if (WIFEXITED(status) && WEXITSTATUS(status) == 0) return true;
    *why = "a trial start with the " + std::to_string(room >> 20) +
           " MiB of address space this process has left failed";
    return false;
}

}  // namespace

// ---- VM state and thread attachment ----

void JniHelper::setJavaVM(JavaVM* vm) { gVm = vm; }

JavaVM* JniHelper::getJavaVM() { return gVm; }

JNIEnv* JniHelper::getEnv() {
    if (!gVm) return nullptr;
    JNIEnv* env = nullptr;
    jint status = gVm->GetEnv(reinterpret_cast<void**>(&env), JNI_VERSION_1_6);
    // The thread already belongs to the VM, as Java threads do, so it is not recorded for
    // detaching.
    if (status == JNI_OK) return env;
    if (status != JNI_EDETACHED) return nullptr;
    if (gVm->AttachCurrentThread(reinterpret_cast<void**>(&env), nullptr) != JNI_OK) return nullptr;
    // Touching the thread-local object also arranges for its destructor to run when this thread
    // ends.
    tAttachment.vm = gVm;
    return env;
}

// ---- embedded VM ----

bool JniHelper::startEmbeddedVm(const std::string& classPath,
                                const std::vector<std::string>& options) {
    std::lock_guard<std::mutex> lock(gStartMutex);
    if (gStartTried) return gStartResult;
    gStartTried = true;
    if (gVm) return gStartResult = true;

    CreateJavaVmFunction create = loadCreateJavaVm();
    if (!create) {
        log("JniHelper: no Java VM library found (looked in $JAVA_HOME, %s and the loader's path)",
            moxalo::settings::kJvmLibrary);
        return false;
    }
    // -Xrs keeps the VM's hands off SIGINT and SIGTERM, which belong to the host program.
    std::vector<std::string> texts{"-Djava.class.path=" + classPath, "-Xrs"};
    const rlim_t limit = addressSpaceLimit();
    if (limit != RLIM_INFINITY) {
        // Under a limit, reservations sized for the host's few classes rather than
        // for a server (the caller's options, given after, still win).
        texts.insert(texts.end(),
                     {"-Xmx128m", "-XX:ReservedCodeCacheSize=32m",
                      "-XX:CompressedClassSpaceSize=64m", "-XX:MaxMetaspaceSize=128m"});
    }
    texts.insert(texts.end(), options.begin(), options.end());
    if (std::string why; limit != RLIM_INFINITY && !trialStartFits(create, texts, limit, &why)) {
        log("JniHelper: the Java VM would not start within this process's memory limit (%s); "
            "going on without it",
            why.c_str());
        return false;
    }
    std::vector<JavaVMOption> vmOptions(texts.size());
    for (size_t i = 0; i < texts.size(); ++i) vmOptions[i].optionString = texts[i].data();
    JavaVMInitArgs args{};
    args.version = JNI_VERSION_1_8;
    args.nOptions = static_cast<jint>(vmOptions.size());
    args.options = vmOptions.data();
    args.ignoreUnrecognized = JNI_FALSE;

    JavaVM* vm = nullptr;
    JNIEnv* env = nullptr;
    jint status = create(&vm, reinterpret_cast<void**>(&env), &args);
    if (status != JNI_OK) {
        log("JniHelper: the Java VM did not start (error %d)", static_cast<int>(status));
        return false;
    }
    gVm = vm;
    return gStartResult = true;
}

// ---- look-up ----

void JniHelper::setClassLoader(jobject loader) {
    JNIEnv* env = getEnv();
    if (!env) return;
    // The old loader goes first, so a null argument or a failure below leaves findClass using
    // FindClass.
    if (gClassLoader) env->DeleteGlobalRef(gClassLoader);
    gClassLoader = nullptr;
    gLoadClass = nullptr;
    if (!loader) return;
    jclass loaderClass = env->FindClass("java/lang/ClassLoader");
    if (!loaderClass) {
        env->ExceptionClear();
        return;
    }
    gLoadClass =
        env->GetMethodID(loaderClass, "loadClass", "(Ljava/lang/String;)Ljava/lang/Class;");
    env->DeleteLocalRef(loaderClass);
    if (!gLoadClass) {
        env->ExceptionClear();
        return;
    }
    // The argument may be a local reference, valid on one thread until its native call returns; a
    // global one serves every thread.
    gClassLoader = env->NewGlobalRef(loader);
}

// Returns a local reference that the caller must delete, or null with no exception pending.
// `className` uses slashes in both branches.
jclass JniHelper::findClass(JNIEnv* env, const char* className) {
    if (!env || !className) return nullptr;
    jclass found = nullptr;
    if (gClassLoader) {
        // loadClass expects dots where FindClass expects slashes: "java/lang/String" becomes
        // "java.lang.String".
        std::string dotted(className);
        for (char& c : dotted)
            if (c == '/') c = '.';
        jvalue name{};
        name.l = newString(env, dotted);
        if (name.l) {
            found = static_cast<jclass>(env->CallObjectMethodA(gClassLoader, gLoadClass, &name));
            env->DeleteLocalRef(name.l);
        }
    } else {
        found = env->FindClass(className);
    }
    // Covers both branches and a failed newString: a missing class is reported as null, not as a
    // pending exception.
    if (env->ExceptionCheck()) {
        env->ExceptionClear();
        if (found) env->DeleteLocalRef(found);
        return nullptr;
    }
    return found;
}

bool JniHelper::getStaticMethodInfo(JniMethodInfo& info, const char* className,
                                    const char* methodName, const char* signature) {
    // Emptied first, so that any failure leaves a null environment and method, which JniCall
    // relies on.
    info = JniMethodInfo{};
    BackgroundVmStart::await();  // a VM still starting is waited for
    JNIEnv* env = getEnv();
    if (!env || !methodName || !signature) return false;
    jclass cls = findClass(env, className);
    if (!cls) return false;
    jmethodID method = env->GetStaticMethodID(cls, methodName, signature);
    if (!method || env->ExceptionCheck()) {
        env->ExceptionClear();
        env->DeleteLocalRef(cls);
        return false;
    }
    // Filled only when everything was found. The class reference passes to the caller, who deletes
    // it.
    info.env = env;
    info.classID = cls;
    info.methodID = method;
    return true;
}

// ---- strings ----

std::u16string JniHelper::utf8ToUtf16(const std::string& text) {
    std::u16string out;
    // Enough for valid text, as no character takes more UTF-16 units than UTF-8 bytes.
    out.reserve(text.size());
    for (char32_t cp : unicode::decodeUtf8(text)) {
        // Characters above U+FFFF become a surrogate pair: U+1F600 leaves 0xF600, whose upper bits
        // give 0xD83D and whose lower ten give 0xDE00.
        if (cp >= 0x10000) {
            cp -= 0x10000;
            out.push_back(static_cast<char16_t>(0xD800 + (cp >> 10)));
            out.push_back(static_cast<char16_t>(0xDC00 + (cp & 0x3FF)));
        } else {
            out.push_back(static_cast<char16_t>(cp));
        }
    }
    return out;
}

std::string JniHelper::utf16ToUtf8(const char16_t* text, size_t length) {
    std::string out;
    out.reserve(length);
    for (size_t i = 0; i < length; ++i) {
        char32_t cp = text[i];
        // Joins a high surrogate with the low one after it: 0xD83D and 0xDE00 give U+1F600. The
        // length test keeps a high surrogate in last place from reading past the end.
        if (cp >= 0xD800 && cp <= 0xDBFF && i + 1 < length && text[i + 1] >= 0xDC00 &&
            text[i + 1] <= 0xDFFF) {
            cp = 0x10000 + ((cp - 0xD800) << 10) + (text[i + 1] - 0xDC00);
            ++i;
        }
        unicode::appendUtf8(out, cp);  // a lone surrogate becomes U+FFFD
    }
    return out;
}

jstring JniHelper::newString(JNIEnv* env, const std::string& text) {
    if (!env) return nullptr;
    std::u16string units = utf8ToUtf16(text);
    static_assert(sizeof(char16_t) == sizeof(jchar));
    // Goes through UTF-16 because NewStringUTF expects Java's modified UTF-8, which encodes
    // characters above U+FFFF differently. On failure this returns null with an exception pending,
    // which the caller must clear.
    return env->NewString(reinterpret_cast<const jchar*>(units.data()),
                          static_cast<jsize>(units.size()));
}

std::string JniHelper::toStdString(JNIEnv* env, jstring text) {
    if (!env || !text) return {};
    // The length is needed because the characters from GetStringChars are not guaranteed to end in
    // a zero.
    jsize length = env->GetStringLength(text);
    const jchar* chars = env->GetStringChars(text, nullptr);
    if (!chars) {
        env->ExceptionClear();
        return {};
    }
    // Converted into a string of its own before the characters are released, as `chars` is invalid
    // afterwards.
    std::string out =
        utf16ToUtf8(reinterpret_cast<const char16_t*>(chars), static_cast<size_t>(length));
    env->ReleaseStringChars(text, chars);
    return out;
}

// ---- exceptions and natives ----

bool JniHelper::clearException(JNIEnv* env, const std::string& what) {
    if (!env || !env->ExceptionCheck()) return false;
    jthrowable thrown = env->ExceptionOccurred();
    // Cleared before the class is asked for its name, since those calls may not be made with an
    // exception pending.
    env->ExceptionClear();
    // Only the exception's class is named: its message may carry the call's arguments.
    std::string name = "an exception";
    if (thrown) {
        jclass thrownClass = env->GetObjectClass(thrown);
        jclass classClass = env->FindClass("java/lang/Class");
        jmethodID getName =
            classClass ? env->GetMethodID(classClass, "getName", "()Ljava/lang/String;") : nullptr;
        if (getName) {
            auto javaName = static_cast<jstring>(env->CallObjectMethod(thrownClass, getName));
            // If getName itself throws, the general wording stays in the log line.
            if (!env->ExceptionCheck()) name = toStdString(env, javaName);
            if (javaName) env->DeleteLocalRef(javaName);
        }
        // Removes whatever the naming steps raised, so the caller gets the thread back with no
        // exception pending.
        env->ExceptionClear();
        if (classClass) env->DeleteLocalRef(classClass);
        env->DeleteLocalRef(thrownClass);
        env->DeleteLocalRef(thrown);
    }
    log("JniHelper: %s threw %s", what.c_str(), name.c_str());
    return true;
}

bool JniHelper::registerNatives(const char* className, const JNINativeMethod* methods, int count) {
    JNIEnv* env = getEnv();
    if (!env) return false;
    jclass cls = findClass(env, className);
    if (!cls) {
        log("JniHelper: cannot register natives, class %s not found", className);
        return false;
    }
    bool ok = env->RegisterNatives(cls, methods, count) == JNI_OK;
    if (!ok) {
        // A method that does not match raises NoSuchMethodError, which would otherwise surface in
        // the caller's next Java code.
        env->ExceptionClear();
        log("JniHelper: cannot register natives of %s: a method is missing or has another "
            "signature",
            className);
    }
    env->DeleteLocalRef(cls);
    return ok;
}

}  // namespace engine

// ---- JNI_OnLoad ----

// Called by the VM when a host loads the library. The loading thread sees the app's
// class loader; it is kept so that later look-ups from the engine's own thread, which
// the host started natively, still find the host classes.
extern "C" JNIEXPORT jint JNI_OnLoad(JavaVM* vm, void* /*reserved*/) {
    // Must come first: getEnv and setClassLoader both work through the stored VM.
    engine::JniHelper::setJavaVM(vm);
    JNIEnv* env = engine::JniHelper::getEnv();
    // Still reports a supported version, so the library loads even though no class loader could be
    // kept.
    if (!env) return JNI_VERSION_1_6;
    jobject thread = nullptr;
    jobject loader = nullptr;
    if (jclass threadClass = env->FindClass("java/lang/Thread")) {
        jmethodID current =
            env->GetStaticMethodID(threadClass, "currentThread", "()Ljava/lang/Thread;");
        jmethodID getLoader =
            env->GetMethodID(threadClass, "getContextClassLoader", "()Ljava/lang/ClassLoader;");
        if (current && getLoader) thread = env->CallStaticObjectMethod(threadClass, current);
        // Asked only when currentThread succeeded; otherwise the loader stays null and look-ups
        // use FindClass.
        if (thread && !env->ExceptionCheck()) loader = env->CallObjectMethod(thread, getLoader);
        env->DeleteLocalRef(threadClass);
    }
    // A failed step leaves an exception pending, which must not reach setClassLoader or the code
    // that is loading the library.
    env->ExceptionClear();
    // setClassLoader makes its own global reference, so the local one can be deleted right after.
    if (loader) engine::JniHelper::setClassLoader(loader);
    if (loader) env->DeleteLocalRef(loader);
    if (thread) env->DeleteLocalRef(thread);
    return JNI_VERSION_1_6;
}
