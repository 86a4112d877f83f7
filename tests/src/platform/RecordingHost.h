// The bridge tests' host: the recording classes on a real VM, the six natives
// bound to them (registered, as the VM binds them by name from the library), and
// readers of what arrived.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/base/ServiceRegistry.h"
#include "engine/platform/JniHelper.h"
#include "platform/Ads.h"
#include "platform/Helper.h"
#include "platform/HostBridge.h"
#include "support/JniTestSupport.h"
#include "support/LinkedNatives.h"

namespace testing_support {

class RecordingHost : public ::testing::Test {
protected:
    static constexpr const char* kRecorder = "moxalo/testhost/Recorder";

    void SetUp() override {
        env = startTestJvm(MOXALO_RECORDING_HOST_JAR);
        ASSERT_NE(env, nullptr) << "the embedded VM did not start";
        ASSERT_TRUE(linkGameNatives()) << "the recording classes lack a native of the contract";
        engine::ServiceRegistry::reset();
        calls();
        engine::JniHelper::callStaticVoidMethod(kRecorder, "clearAnswers", "()V");
    }
    void TearDown() override {
        EXPECT_FALSE(env->ExceptionCheck()) << "a Java exception was left pending";
        env->ExceptionClear();
        engine::ServiceRegistry::reset();
        engine::JniHelper::setClassLoader(nullptr);
    }

    // The host calls recorded since the last look, in order.
    std::vector<std::string> calls() {
        std::vector<std::string> out;
        engine::JniMethodInfo info;
        if (!engine::JniHelper::getStaticMethodInfo(info, kRecorder, "take",
                                                    "()[Ljava/lang/String;"))
            return out;
        auto array =
            static_cast<jobjectArray>(env->CallStaticObjectMethod(info.classID, info.methodID));
        if (array && !env->ExceptionCheck()) {
            for (jsize i = 0, n = env->GetArrayLength(array); i < n; ++i) {
                auto item = static_cast<jstring>(env->GetObjectArrayElement(array, i));
                out.push_back(engine::JniHelper::toStdString(env, item));
                env->DeleteLocalRef(item);
            }
        }
        if (array) env->DeleteLocalRef(array);
        env->DeleteLocalRef(info.classID);
        return out;
    }
    // What the recording host answers to the queries of `method` from now on.
    void answer(const std::string& method, const std::string& value) {
        engine::JniHelper::callStaticVoidMethod(
            kRecorder, "answer", "(Ljava/lang/String;Ljava/lang/String;)V", method, value);
    }
    // Makes the bridge look the host classes up in a jar with an empty helper class
    // and no ads class at all.
    void useSparseHost() {
        engine::JniMethodInfo info;
        ASSERT_TRUE(engine::JniHelper::getStaticMethodInfo(
            info, kRecorder, "isolatedLoader", "(Ljava/lang/String;)Ljava/lang/ClassLoader;"));
        jstring path = engine::JniHelper::newString(env, MOXALO_SPARSE_HOST_JAR);
        jobject loader = env->CallStaticObjectMethod(info.classID, info.methodID, path);
        ASSERT_FALSE(env->ExceptionCheck());
        engine::JniHelper::setClassLoader(loader);
        env->DeleteLocalRef(loader);
        env->DeleteLocalRef(path);
        env->DeleteLocalRef(info.classID);
    }

    JNIEnv* env = nullptr;
};

}  // namespace testing_support
