/*
 * Carries one static Java call from look-up to result. The constructor resolves class and method,
 * the arg overloads convert values and record the local references they create, and a call method
 * runs only if the look-up and conversions succeeded. The destructor releases the references, so
 * argument values must not be used after the JniCall is gone.
 */
#include "engine/platform/JniCall.h"

#include "engine/platform/JniHelper.h"

namespace engine {

JniCall::JniCall(const char* className, const char* methodName, const char* signature)
    : _className(className), _methodName(methodName) {
    // The result is not checked here: a failed look-up leaves _info empty, which found() reports.
    JniHelper::getStaticMethodInfo(_info, className, methodName, signature);
}

JniCall::~JniCall() {
    // Without an environment nothing was looked up, so there are no references to delete.
    if (!_info.env) return;
    for (jobject local : _locals) _info.env->DeleteLocalRef(local);
    if (_info.classID) _info.env->DeleteLocalRef(_info.classID);
}

jobject JniCall::keep(jobject local) {
    if (local) {
        _locals.push_back(local);
    } else {
        _argumentFailed = true;
        // JNI allows few calls while an exception is pending, so the failed allocation's exception
        // is cleared before the next conversion.
        _info.env->ExceptionClear();
    }
    return local;
}

jvalue JniCall::arg(const std::string& text) {
    jvalue value{};
    if (found()) value.l = keep(JniHelper::newString(_info.env, text));
    return value;
}

jvalue JniCall::arg(const char* text) { return arg(std::string(text ? text : "")); }

jvalue JniCall::arg(const std::vector<std::string>& texts) {
    jvalue value{};
    if (!found()) return value;
    jclass stringClass = _info.env->FindClass("java/lang/String");
    if (!keep(stringClass)) return value;
    auto array = static_cast<jobjectArray>(
        keep(_info.env->NewObjectArray(static_cast<jsize>(texts.size()), stringClass, nullptr)));
    if (!array) return value;
    for (size_t i = 0; i < texts.size(); ++i) {
        // Each element is deleted as soon as the array holds it, so a long list does
        // not fill the local-reference table.
        jstring element = JniHelper::newString(_info.env, texts[i]);
        if (!element) {
            // Marks the call failed; the half-filled array is already recorded and goes with the
            // JniCall.
            keep(nullptr);
            return value;
        }
        _info.env->SetObjectArrayElement(array, static_cast<jsize>(i), element);
        _info.env->DeleteLocalRef(element);
    }
    value.l = array;
    return value;
}

jvalue JniCall::arg(bool b) {
    jvalue value{};
    value.z = b ? JNI_TRUE : JNI_FALSE;
    return value;
}

jvalue JniCall::arg(int i) {
    jvalue value{};
    value.i = i;
    return value;
}

jvalue JniCall::arg(unsigned u) {
    jvalue value{};
    // Java has no unsigned int, so the bits pass unchanged: 4294967295 arrives as -1.
    value.i = static_cast<jint>(u);
    return value;
}

jvalue JniCall::arg(float f) {
    jvalue value{};
    value.f = f;
    return value;
}

bool JniCall::threw() {
    if (!_info.env->ExceptionCheck()) return false;
    return JniHelper::clearException(_info.env, std::string(_className) + "." + _methodName);
}

void JniCall::callVoid(const jvalue* args) {
    if (!ready()) return;
    _info.env->CallStaticVoidMethodA(_info.classID, _info.methodID, args);
    threw();
}

bool JniCall::callBoolean(const jvalue* args) {
    if (!ready()) return false;
    jboolean answer = _info.env->CallStaticBooleanMethodA(_info.classID, _info.methodID, args);
    // threw() runs first, because the answer means nothing after an exception and the exception
    // must be cleared either way.
    return !threw() && answer != JNI_FALSE;
}

float JniCall::callFloat(const jvalue* args) {
    if (!ready()) return 0.0f;
    jfloat answer = _info.env->CallStaticFloatMethodA(_info.classID, _info.methodID, args);
    return threw() ? 0.0f : answer;
}

std::string JniCall::callString(const jvalue* args) {
    if (!ready()) return {};
    jobject answer = _info.env->CallStaticObjectMethodA(_info.classID, _info.methodID, args);
    if (threw() || !answer) return {};
    // Recorded directly and not through keep, which would treat a null as a failed argument.
    _locals.push_back(answer);
    return JniHelper::toStdString(_info.env, static_cast<jstring>(answer));
}

}  // namespace engine
