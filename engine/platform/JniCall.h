// One static call into the host in progress: the look-up, the converted arguments and
// the result. Every local reference it makes (the class, each Java string and array,
// a returned string) lives exactly as long as the JniCall, so a call made through it
// leaves the thread's local-reference table as it found it.
#pragma once

#include <jni.h>

#include <string>
#include <vector>

#include "engine/platform/JniMethodInfo.h"

namespace engine {

class JniCall {
public:
    JniCall(const char* className, const char* methodName, const char* signature);
    ~JniCall();
    JniCall(const JniCall&) = delete;
    JniCall& operator=(const JniCall&) = delete;

    bool found() const { return _info.methodID != nullptr; }
    JNIEnv* env() const { return _info.env; }

    // Argument conversions. A string that cannot be made (the VM is out of memory)
    // marks the call failed, and the call is then skipped.
    jvalue arg(const std::string& text);
    jvalue arg(const char* text);
    jvalue arg(const std::vector<std::string>& texts);
    jvalue arg(bool value);
    jvalue arg(int value);
    jvalue arg(unsigned value);
    jvalue arg(float value);

    // Each returns the neutral value (false, 0, "") when the method was not found, an
    // argument failed, or the host threw (the exception is logged and cleared).
    void callVoid(const jvalue* args);
    bool callBoolean(const jvalue* args);
    float callFloat(const jvalue* args);
    std::string callString(const jvalue* args);

private:
    bool ready() const { return found() && !_argumentFailed; }
    jobject keep(jobject local);
    bool threw();

    JniMethodInfo _info;
    std::vector<jobject> _locals;
    bool _argumentFailed = false;
    const char* _className;
    const char* _methodName;
};

}  // namespace engine
