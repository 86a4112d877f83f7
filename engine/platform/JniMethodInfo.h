// What a successful static-method look-up yields (JniHelper::getStaticMethodInfo).
#pragma once

#include <jni.h>

namespace engine {

// `classID` is a local reference owned by whoever did the look-up; it is deleted (JniCall
// does so) before control goes back to Java or to the frame loop.
struct JniMethodInfo {
    JNIEnv* env = nullptr;
    jclass classID = nullptr;
    jmethodID methodID = nullptr;
};

}  // namespace engine
