/*
 * Reads typed members without throwing: each getter fetches through member(), which answers null
 * for anything it cannot find, and tests the type before converting.
 */
#include "content/JsonGetters.h"

namespace Game {

namespace {
// The member, or null; never throws, whatever `object` holds.
const Json::Value& member(const Json::Value& object, const std::string& key) {
    // Static because callers receive a reference to it, which must outlive the call.
    static const Json::Value null;
    if (!object.isObject()) return null;
    const Json::Value* found = object.find(key.data(), key.data() + key.size());
    return found ? *found : null;
}
}  // namespace

std::string jsonGetString(const Json::Value& object, const std::string& key) {
    const Json::Value& value = member(object, key);
    return value.isString() ? value.asString() : std::string();
}

bool jsonGetBool(const Json::Value& object, const std::string& key) {
    const Json::Value& value = member(object, key);
    if (value.isBool()) return value.asBool();
    if (value.isInt64()) return value.asInt64() != 0;
    // Reached for values too large for a signed 64-bit integer.
    return value.isUInt64() && value.asUInt64() != 0;
}

int jsonGetInt(const Json::Value& object, const std::string& key) {
    const Json::Value& value = member(object, key);
    // Whole numbers within int range pass, so 3.0 reads as 3, but 2.5 and 3000000000 read as 0.
    return value.isInt() || value.isBool() ? value.asInt() : 0;
}

float jsonGetFloat(const Json::Value& object, const std::string& key) {
    const Json::Value& value = member(object, key);
    // isDouble() holds for integers too.
    return value.isDouble() ? float(value.asDouble()) : 0.0f;
}

// The type is not checked, so callers must test isArray() themselves.
Json::Value jsonGetArray(const Json::Value& object, const std::string& key) {
    return member(object, key);
}

void jsonTestObject(const Json::Value&) {}

}  // namespace Game
