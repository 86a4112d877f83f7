// The host classes of a browser page: a Java-style environment whose classes are
// the page's JavaScript. A static call on "pkg/Class.method" runs
// Module.moxaloHostCall("pkg/Class.method", [arguments]) in the page, so the game's
// calls into its host (JniHelper::callStatic*Method) and the host's calls back into
// the game (the natives, handed this environment) work as they do with a VM. Only
// what the engine's call layer and the natives use is answered; the rest of the
// table is empty and never reached.
#include <emscripten.h>
#include <jni.h>

#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "engine/platform/JniHelper.h"

// Module.moxaloHostCall(name, args) in the page; its answer as text in a buffer
// the caller frees.
// clang-format off
EM_JS(char*, moxalo_page_host_call, (const char* name, const char* args), {
    var result;
    try {
        if (Module.moxaloHostCall) result = Module.moxaloHostCall(UTF8ToString(name), JSON.parse(UTF8ToString(args)));
    } catch (e) {
        console.log("Host: " + UTF8ToString(name) + " failed: " + e);
    }
    var text = result === undefined || result === null ? "" : String(result);
    var size = lengthBytesUTF8(text) + 1;
    var out = _malloc(size);
    stringToUTF8(text, out, size);
    return out;
});
// clang-format on

namespace engine {
namespace {

// Every object this environment hands out. Local references are the objects
// themselves; deleting one frees it.
struct WebObject {
    enum class Kind { Class, String, Array } kind;
    std::string text;               // a class's name, a string's UTF-8
    std::vector<WebObject*> items;  // an array's elements (owned copies)
    virtual ~WebObject() {
        for (WebObject* item : items) delete item;
    }
    WebObject(Kind k, std::string t) : kind(k), text(std::move(t)) {}
};

struct WebMethod {
    std::string name;  // "pkg/Class.method"
    std::string signature;
};

WebObject* object(jobject handle) { return reinterpret_cast<WebObject*>(handle); }
jobject handle(WebObject* o) { return reinterpret_cast<jobject>(o); }

// JSON text of a string, for the page.
std::string quoted(const std::string& text) {
    std::string out = "\"";
    for (unsigned char c : text) {
        if (c == '"' || c == '\\') {
            out += '\\';
            out += char(c);
        } else if (c < 0x20) {
            char buffer[8];
            snprintf(buffer, sizeof buffer, "\\u%04x", c);
            out += buffer;
        } else {
            out += char(c);
        }
    }
    return out + "\"";
}

// The parameters of a signature, one type each: "I", "Z", "F", "Ljava/lang/String;",
// "[Ljava/lang/String;".
std::vector<std::string> parameterTypes(const std::string& signature) {
    std::vector<std::string> types;
    size_t i = 1;
    while (i < signature.size() && signature[i] != ')') {
        size_t start = i;
        while (signature[i] == '[') ++i;
        if (signature[i] == 'L')
            i = signature.find(';', i) + 1;
        else
            ++i;
        types.push_back(signature.substr(start, i - start));
    }
    return types;
}

std::string argumentsJson(const WebMethod& method, const jvalue* args) {
    std::string json = "[";
    std::vector<std::string> types = parameterTypes(method.signature);
    for (size_t i = 0; i < types.size(); ++i) {
        if (i) json += ",";
        const std::string& t = types[i];
        if (t == "I" || t == "J" || t == "S" || t == "B") {
            json += std::to_string(args[i].i);
        } else if (t == "Z") {
            json += args[i].z ? "true" : "false";
        } else if (t == "F") {
            char buffer[32];
            snprintf(buffer, sizeof buffer, "%.9g", double(args[i].f));
            json += buffer;
        } else if (t[0] == '[') {
            WebObject* array = object(args[i].l);
            json += "[";
            for (size_t k = 0; array && k < array->items.size(); ++k) {
                if (k) json += ",";
                json += array->items[k] ? quoted(array->items[k]->text) : "null";
            }
            json += "]";
        } else {
            WebObject* text = object(args[i].l);
            json += text ? quoted(text->text) : "null";
        }
    }
    return json + "]";
}

// The page's answer as text: "" for nothing, "true"/"false", a number, or a string.
std::string callPage(const WebMethod& method, const jvalue* args) {
    char* answer = moxalo_page_host_call(method.name.c_str(), argumentsJson(method, args).c_str());
    std::string text = answer ? answer : "";
    free(answer);
    return text;
}

// ---- the environment's functions ----

jclass findClass(JNIEnv*, const char* name) {
    return reinterpret_cast<jclass>(handle(new WebObject(WebObject::Kind::Class, name)));
}
jmethodID staticMethod(JNIEnv*, jclass cls, const char* name, const char* signature) {
    WebObject* c = object(cls);
    if (!c) return nullptr;
    // Method descriptions live as long as the page; the call layer looks each up anew.
    static std::vector<WebMethod*> methods;
    std::string full = c->text + "." + name;
    for (WebMethod* m : methods)
        if (m->name == full && m->signature == signature) return reinterpret_cast<jmethodID>(m);
    methods.push_back(new WebMethod{full, signature});
    return reinterpret_cast<jmethodID>(methods.back());
}
const WebMethod& method(jmethodID id) { return *reinterpret_cast<const WebMethod*>(id); }

void callVoid(JNIEnv*, jclass, jmethodID id, const jvalue* args) { callPage(method(id), args); }
jboolean callBoolean(JNIEnv*, jclass, jmethodID id, const jvalue* args) {
    std::string answer = callPage(method(id), args);
    return answer == "true" || (!answer.empty() && answer != "false" && answer != "0") ? JNI_TRUE
                                                                                       : JNI_FALSE;
}
jfloat callFloat(JNIEnv*, jclass, jmethodID id, const jvalue* args) {
    return std::strtof(callPage(method(id), args).c_str(), nullptr);
}
jobject callObject(JNIEnv*, jclass, jmethodID id, const jvalue* args) {
    return handle(new WebObject(WebObject::Kind::String, callPage(method(id), args)));
}

jstring newString(JNIEnv*, const jchar* units, jsize length) {
    std::u16string text(reinterpret_cast<const char16_t*>(units), size_t(length));
    return reinterpret_cast<jstring>(handle(
        new WebObject(WebObject::Kind::String, JniHelper::utf16ToUtf8(text.data(), text.size()))));
}
// Strings are kept as UTF-8; their UTF-16 form is made when asked for.
thread_local std::u16string tUnits;
jsize stringLength(JNIEnv*, jstring s) {
    tUnits = JniHelper::utf8ToUtf16(object(s)->text);
    return jsize(tUnits.size());
}
const jchar* stringChars(JNIEnv*, jstring s, jboolean* copy) {
    if (copy) *copy = JNI_TRUE;
    std::u16string units = JniHelper::utf8ToUtf16(object(s)->text);
    auto* out = static_cast<char16_t*>(std::malloc((units.size() + 1) * sizeof(char16_t)));
    std::memcpy(out, units.data(), units.size() * sizeof(char16_t));
    out[units.size()] = 0;
    return reinterpret_cast<const jchar*>(out);
}
void releaseStringChars(JNIEnv*, jstring, const jchar* chars) {
    std::free(const_cast<jchar*>(chars));
}
jobjectArray newObjectArray(JNIEnv*, jsize length, jclass, jobject) {
    auto* array = new WebObject(WebObject::Kind::Array, "");
    array->items.assign(size_t(length), nullptr);
    return reinterpret_cast<jobjectArray>(handle(array));
}
void setArrayElement(JNIEnv*, jobjectArray array, jsize index, jobject value) {
    WebObject* a = object(array);
    if (!a || index < 0 || size_t(index) >= a->items.size()) return;
    delete a->items[size_t(index)];
    WebObject* v = object(value);
    a->items[size_t(index)] = v ? new WebObject(v->kind, v->text) : nullptr;
}
void deleteRef(JNIEnv*, jobject o) { delete object(o); }
jboolean exceptionCheck(JNIEnv*) { return JNI_FALSE; }
jthrowable exceptionOccurred(JNIEnv*) { return nullptr; }
void exceptionClear(JNIEnv*) {}
jint registerNatives(JNIEnv*, jclass, const JNINativeMethod*, jint) { return JNI_OK; }

JNINativeInterface_ makeTable() {
    JNINativeInterface_ table{};
    table.FindClass = findClass;
    table.GetStaticMethodID = staticMethod;
    table.CallStaticVoidMethodA = callVoid;
    table.CallStaticBooleanMethodA = callBoolean;
    table.CallStaticFloatMethodA = callFloat;
    table.CallStaticObjectMethodA = callObject;
    table.NewString = newString;
    table.GetStringLength = stringLength;
    table.GetStringChars = stringChars;
    table.ReleaseStringChars = releaseStringChars;
    table.NewObjectArray = newObjectArray;
    table.SetObjectArrayElement = setArrayElement;
    table.DeleteLocalRef = deleteRef;
    table.ExceptionCheck = exceptionCheck;
    table.ExceptionOccurred = exceptionOccurred;
    table.ExceptionClear = exceptionClear;
    table.RegisterNatives = registerNatives;
    return table;
}

JNINativeInterface_ gTable = makeTable();
JNIEnv_ gEnv{&gTable};

jint getEnv(JavaVM*, void** env, jint) {
    *env = &gEnv;
    return JNI_OK;
}
jint attach(JavaVM*, void** env, void*) {
    *env = &gEnv;
    return JNI_OK;
}
jint detach(JavaVM*) { return JNI_OK; }

JNIInvokeInterface_ makeInvoke() {
    JNIInvokeInterface_ invoke{};
    invoke.GetEnv = getEnv;
    invoke.AttachCurrentThread = attach;
    invoke.DetachCurrentThread = detach;
    return invoke;
}
JNIInvokeInterface_ gInvoke = makeInvoke();
JavaVM_ gVm{&gInvoke};

}  // namespace
}  // namespace engine

// The page's host classes answer from now on. Called once by the page's main.
extern "C" void moxalo_web_host_calls() { engine::JniHelper::setJavaVM(&engine::gVm); }

// The environment the page's host hands to the natives it calls back.
extern "C" JNIEnv* moxalo_web_java_env() { return &engine::gEnv; }
// A string object of this environment, for the natives' arguments; freed by the
// native's caller with moxalo_web_java_delete.
extern "C" jstring moxalo_web_java_string(const char* text) {
    return reinterpret_cast<jstring>(
        engine::handle(new engine::WebObject(engine::WebObject::Kind::String, text ? text : "")));
}
extern "C" void moxalo_web_java_delete(jobject o) { delete engine::object(o); }
