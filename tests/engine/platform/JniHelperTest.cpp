// The engine's JNI utility against a real embedded VM and a probe class.
#include <gtest/gtest.h>

#include <thread>

#include "engine/platform/JniHelper.h"
#include "support/JniTestSupport.h"

using engine::JniHelper;
using engine::JniMethodInfo;
using testing_support::LocalRefAudit;
using testing_support::LogCapture;

// Declared here so that a test can call it by hand, as the VM does when it loads a library.
extern "C" jint JNI_OnLoad(JavaVM* vm, void* reserved);

namespace {

constexpr const char* kProbe = "moxalo/probe/Probe";

// Runs each test against the embedded VM and fails any test that leaves a Java exception pending,
// even if its own checks passed.
class JniHelperTest : public ::testing::Test {
protected:
    void SetUp() override {
        env = testing_support::startTestJvm(MOXALO_PROBE_JAR);
        ASSERT_NE(env, nullptr) << "the embedded VM did not start";
    }
    void TearDown() override {
        EXPECT_FALSE(env->ExceptionCheck()) << "a Java exception was left pending";
        // Few JNI calls are allowed while an exception is pending, so it is cleared after being
        // reported and cannot spoil the next test.
        env->ExceptionClear();
    }
    // Reads back the probe's record of what its take method received, one field per argument,
    // separated by "|".
    std::string last() {
        return JniHelper::callStaticStringMethod(kProbe, "last", "()Ljava/lang/String;");
    }
    // Returns the code points Java saw, in hex and separated by spaces: "Moxalo" gives "4d 6f 78
    // 61 6c 6f". This checks the way into Java without relying on the way back.
    std::string codePoints(const std::string& text) {
        return JniHelper::callStaticStringMethod(kProbe, "codePoints",
                                                 "(Ljava/lang/String;)Ljava/lang/String;", text);
    }
    // Belongs to the thread that runs the tests; another thread has to ask JniHelper for its own.
    JNIEnv* env = nullptr;
};

TEST_F(JniHelperTest, LookUpFindsOnlyTheExactStaticMethodAndLeavesNothingBehind) {
    struct Case {
        const char* cls;
        const char* method;
        const char* signature;
        bool found;
    } cases[] = {
        {kProbe, "yes", "()Z", true},
        {kProbe, "echo", "(Ljava/lang/String;)Ljava/lang/String;", true},
        {kProbe, "yes", "()V", false},  // other return type
        {kProbe, "echo", "(Ljava/lang/Object;)Ljava/lang/String;", false},
        {kProbe, "missing", "()V", false},
        {kProbe, "instanceMethod", "()I", false},  // not static
        {"moxalo/probe/Missing", "yes", "()Z", false},
        {"moxalo.probe.Probe", "yes", "()Z", false},  // dotted name is not a class path
    };
    for (const Case& c : cases) {
        // A new audit for each case, so a leaked reference is blamed on the look-up that made it.
        LocalRefAudit audit(env);
        ASSERT_TRUE(audit.active());
        JniMethodInfo info;
        bool found = JniHelper::getStaticMethodInfo(info, c.cls, c.method, c.signature);
        EXPECT_EQ(found, c.found) << c.cls << "." << c.method << c.signature;
        EXPECT_FALSE(env->ExceptionCheck()) << c.cls << "." << c.method << c.signature;
        if (found) {
            EXPECT_EQ(info.env, env);
            EXPECT_NE(info.methodID, nullptr);
            EXPECT_EQ(audit.live(), 1u) << "only the class reference is handed over";
            // A successful look-up makes the caller owner of the class reference. After this the
            // count must be back to zero, as it must be after a failed look-up, where there is
            // nothing to delete.
            env->DeleteLocalRef(info.classID);
        }
        EXPECT_EQ(audit.live(), 0u) << c.cls << "." << c.method << c.signature;
    }
}

TEST_F(JniHelperTest, TypedCallsPassEveryArgumentInOrderAndReleaseEveryReference) {
    LocalRefAudit audit(env);
    ASSERT_TRUE(audit.active());
    JniHelper::callStaticVoidMethod(kProbe, "take", "(Ljava/lang/String;[Ljava/lang/String;ZIF)V",
                                    std::string("Ab"), std::vector<std::string>{"x", "", "y"}, true,
                                    -7, 0.5f);
    // Shows that the audit does see the references being made; otherwise zero live ones would
    // prove nothing.
    EXPECT_GT(audit.created(), 0u);
    EXPECT_EQ(audit.live(), 0u);
    // "Ab" is 41 62 in hex. The list is its length and then each item in brackets, so the empty
    // middle item shows as [] and cannot be lost unnoticed.
    EXPECT_EQ(last(), "41 62|3:[78][][79]|true|-7|0.5");

    // An empty list is an empty array, an empty string an empty string, never null;
    // an unsigned value keeps its bits.
    JniHelper::callStaticVoidMethod(kProbe, "take", "(Ljava/lang/String;[Ljava/lang/String;ZIF)V",
                                    std::string(), std::vector<std::string>{}, false, 4294967295u,
                                    0.0f);
    // 4294967295 has all 32 bits set, which a Java int reads as -1. The empty string leaves its
    // field blank and the empty list shows as length 0.
    EXPECT_EQ(last(), "|0:|false|-1|0.0");

    EXPECT_TRUE(JniHelper::callStaticBooleanMethod(kProbe, "yes", "()Z"));
    EXPECT_FLOAT_EQ(JniHelper::callStaticFloatMethod(kProbe, "ratio", "(II)F", 1, 4), 0.25f);
    EXPECT_EQ(JniHelper::callStaticStringMethod(kProbe, "nothing", "()Ljava/lang/String;"), "");
    EXPECT_EQ(audit.live(), 0u);
}

TEST_F(JniHelperTest, MissingMethodsAreSilentNoOpsWithNeutralResults) {
    LogCapture log;
    LocalRefAudit audit(env);
    // The probe has methods called take, yes and echo, but with other signatures, and "no/Such" is
    // no class at all. Each call must give false, zero or an empty string, leave no reference
    // behind and log nothing.
    JniHelper::callStaticVoidMethod(kProbe, "take", "(Ljava/lang/String;)V", std::string("x"));
    EXPECT_FALSE(JniHelper::callStaticBooleanMethod(kProbe, "yes", "()I"));
    EXPECT_EQ(JniHelper::callStaticFloatMethod("no/Such", "ratio", "(II)F", 1, 2), 0.0f);
    EXPECT_EQ(JniHelper::callStaticStringMethod(kProbe, "echo", "()Ljava/lang/String;"), "");
    EXPECT_EQ(audit.live(), 0u);
    EXPECT_TRUE(log.lines.empty()) << testing_support::joined(log.lines);
}

TEST_F(JniHelperTest, AnExceptionThrownByTheHostIsClearedAndLoggedWithoutItsMessage) {
    LogCapture log;
    LocalRefAudit audit(env);
    JniHelper::callStaticVoidMethod(kProbe, "fail", "()V");
    EXPECT_FALSE(JniHelper::callStaticBooleanMethod(kProbe, "failBoolean", "()Z"));
    EXPECT_FALSE(env->ExceptionCheck());
    EXPECT_EQ(audit.live(), 0u);
    // One line for each of the two failing calls. The exception is cleared inside the helper, so
    // the second call could run normally after the first.
    ASSERT_EQ(log.lines.size(), 2u) << testing_support::joined(log.lines);
    EXPECT_EQ(log.lines[0],
              "JniHelper: moxalo/probe/Probe.fail threw java.lang.IllegalStateException");
    // The message of an exception may carry call arguments, so the log names only the method and
    // the exception class.
    EXPECT_FALSE(log.contains("secret-argument"));
}

TEST_F(JniHelperTest, StringsCrossAsUtf16SoEveryCharacterSurvives) {
    struct Case {
        // A std::string and not a char pointer, so that the case with a NUL inside can carry its
        // length of 3.
        std::string utf8;
        const char* javaCodePoints;
        std::string back;  // what comes back from Java
    } cases[] = {
        {"", "", ""},
        {"Moxalo", "4d 6f 78 61 6c 6f", "Moxalo"},
        {"\xC3\xBC\xE0\xA4\xB9", "fc 939", "\xC3\xBC\xE0\xA4\xB9"},   // ü, Devanagari
        {"\xF0\x9F\x90\xB1", "1f431", "\xF0\x9F\x90\xB1"},            // outside the BMP
        {std::string("a\0b", 3), "61 0 62", std::string("a\0b", 3)},  // NUL inside
        {"\xFF!", "fffd 21", "\xEF\xBF\xBD!"},                        // stray byte
        {"\xE0\xA4", "fffd fffd", "\xEF\xBF\xBD\xEF\xBF\xBD"},        // cut sequence
        {"\xC0\xAF", "fffd fffd", "\xEF\xBF\xBD\xEF\xBF\xBD"},        // overlong '/'
        {"\xED\xA0\x80", "fffd fffd fffd",
         "\xEF\xBF\xBD\xEF\xBF\xBD\xEF\xBF\xBD"},  // encoded surrogate
    };
    // Valid text must come back unchanged; U+1F431 crosses as the surrogate pair D83D DC31. In the
    // malformed cases every bad byte becomes its own U+FFFD, so the cut sequence of two bytes
    // gives two of them and the encoded surrogate three.
    for (const Case& c : cases) {
        // The two checks are separate because a round trip alone would pass if both directions
        // made opposite mistakes.
        EXPECT_EQ(codePoints(c.utf8), c.javaCodePoints) << c.javaCodePoints;
        EXPECT_EQ(JniHelper::callStaticStringMethod(
                      kProbe, "echo", "(Ljava/lang/String;)Ljava/lang/String;", c.utf8),
                  c.back)
            << c.javaCodePoints;
    }
    // An unpaired surrogate coming from Java becomes U+FFFD.
    const char16_t lone[] = {u'x', 0xD800};
    // The x is kept. D800 is the first half of a pair and the text ends after it, so it turns into
    // EF BF BD, which is U+FFFD in UTF-8.
    EXPECT_EQ(JniHelper::utf16ToUtf8(lone, 2), "x\xEF\xBF\xBD");
}

// The second parameter is a jclass because the Java method is static; an instance method would get
// a jobject there.
jint JNICALL twice(JNIEnv*, jclass, jint value) { return value * 2; }

TEST_F(JniHelperTest, RegisterNativesChecksNameAndSignatureAgainstTheClass) {
    LogCapture log;
    JNINativeMethod wrong{const_cast<char*>("twice"), const_cast<char*>("(J)I"),
                          reinterpret_cast<void*>(&twice)};
    EXPECT_FALSE(JniHelper::registerNatives(kProbe, &wrong, 1));
    // RegisterNatives throws NoSuchMethodError when nothing matches, so the helper has to clear it
    // as well as return false.
    EXPECT_FALSE(env->ExceptionCheck());
    EXPECT_FALSE(JniHelper::registerNatives("moxalo/probe/Missing", &wrong, 1));
    // Unlike a look-up that finds nothing, a failed registration is logged, once for each attempt.
    EXPECT_EQ(log.lines.size(), 2u) << testing_support::joined(log.lines);

    JNINativeMethod right{const_cast<char*>("twice"), const_cast<char*>("(I)I"),
                          reinterpret_cast<void*>(&twice)};
    ASSERT_TRUE(JniHelper::registerNatives(kProbe, &right, 1));
    JniMethodInfo info;
    ASSERT_TRUE(JniHelper::getStaticMethodInfo(info, kProbe, "callTwice", "(I)I"));
    // Going through a Java method shows that the VM really reaches the native function: 21 comes
    // back doubled as 42.
    EXPECT_EQ(env->CallStaticIntMethod(info.classID, info.methodID, 21), 42);
    EXPECT_FALSE(env->ExceptionCheck());
    env->DeleteLocalRef(info.classID);
}

TEST_F(JniHelperTest, AnotherThreadIsAttachedForItsCalls) {
    bool answered = false;
    JNIEnv* workerEnv = nullptr;
    std::thread worker([&] {
        workerEnv = JniHelper::getEnv();
        answered = JniHelper::callStaticBooleanMethod(kProbe, "yes", "()Z");
    });
    // Both variables are written by the worker through references, so they may be read only after
    // the join.
    worker.join();
    EXPECT_NE(workerEnv, nullptr);
    // A JNIEnv belongs to one thread, so the worker must have got a different one. It is only
    // compared here, since its thread has ended.
    EXPECT_NE(workerEnv, env);
    EXPECT_TRUE(answered);
}

TEST_F(JniHelperTest, ClassesComeFromTheClassLoaderWhenOneIsSet) {
    JniMethodInfo info;
    // Both loaders are made before any is set, because this look-up of the probe class would
    // itself fail under the empty loader.
    ASSERT_TRUE(JniHelper::getStaticMethodInfo(info, kProbe, "isolatedLoader",
                                               "(Ljava/lang/String;)Ljava/lang/ClassLoader;"));
    jstring path = JniHelper::newString(env, MOXALO_PROBE_JAR);
    jobject isolated = env->CallStaticObjectMethod(info.classID, info.methodID, path);
    ASSERT_FALSE(env->ExceptionCheck());
    ASSERT_NE(isolated, nullptr);
    env->DeleteLocalRef(info.classID);

    // A loader over an empty place finds no class at all; FindClass again once cleared.
    jstring nowhere = JniHelper::newString(env, "/nonexistent.jar");
    // Looked up again because the class reference from the first look-up has already been deleted.
    ASSERT_TRUE(JniHelper::getStaticMethodInfo(info, kProbe, "isolatedLoader",
                                               "(Ljava/lang/String;)Ljava/lang/ClassLoader;"));
    jobject empty = env->CallStaticObjectMethod(info.classID, info.methodID, nowhere);
    ASSERT_FALSE(env->ExceptionCheck());
    env->DeleteLocalRef(info.classID);
    JniHelper::setClassLoader(empty);
    // While a loader is set there is no falling back to FindClass, which would have found the
    // probe.
    EXPECT_FALSE(JniHelper::callStaticBooleanMethod(kProbe, "yes", "()Z"));
    JniHelper::setClassLoader(isolated);
    EXPECT_TRUE(JniHelper::callStaticBooleanMethod(kProbe, "yes", "()Z"));
    // The loader is shared by all users of JniHelper, so it must not stay set for the following
    // tests.
    JniHelper::setClassLoader(nullptr);
    EXPECT_TRUE(JniHelper::callStaticBooleanMethod(kProbe, "yes", "()Z"));
    EXPECT_FALSE(env->ExceptionCheck());
    // No Java method is returning here to free these local references, so they are deleted by
    // hand. The casts give the list a single element type.
    for (jobject local :
         {static_cast<jobject>(path), static_cast<jobject>(nowhere), isolated, empty})
        env->DeleteLocalRef(local);
}

TEST_F(JniHelperTest, OnLoadTakesTheVmAndTheLoadingThreadsLoader) {
    // Kept aside first: once the helper's pointer is cleared, this copy is what hands the VM back.
    JavaVM* vm = JniHelper::getJavaVM();
    JniHelper::setJavaVM(nullptr);
    EXPECT_EQ(JniHelper::getEnv(), nullptr);
    EXPECT_FALSE(JniHelper::callStaticBooleanMethod(kProbe, "yes", "()Z"))
        << "no VM: a silent no-op";

    // Besides returning the JNI version, this has to put the VM back into the helper, which the
    // next two checks and the later tests need.
    EXPECT_EQ(JNI_OnLoad(vm, nullptr), JNI_VERSION_1_6);
    EXPECT_EQ(JniHelper::getJavaVM(), vm);
    EXPECT_TRUE(JniHelper::callStaticBooleanMethod(kProbe, "yes", "()Z"));
    // Drops the loader taken from the loading thread, so later tests use FindClass again.
    JniHelper::setClassLoader(nullptr);
}

TEST_F(JniHelperTest, ASecondStartKeepsTheOneVm) {
    JavaVM* vm = JniHelper::getJavaVM();
    // Starting again counts as success even with another path, but the running VM stays as it is.
    EXPECT_TRUE(JniHelper::startEmbeddedVm("/elsewhere"));
    EXPECT_EQ(JniHelper::getJavaVM(), vm);
}

}  // namespace
