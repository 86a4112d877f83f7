// Reading members of the game's JSON data. A member that is missing, or of a type
// the getter cannot read, reads as the empty value ("", false, 0, null); so does
// any member of a value that is not an object.
#pragma once

#include <json/json.h>

#include <string>

namespace Game {

std::string jsonGetString(const Json::Value& object, const std::string& key);
// A boolean, or an integer read as non-zero.
bool jsonGetBool(const Json::Value& object, const std::string& key);
int jsonGetInt(const Json::Value& object, const std::string& key);
// A number as float (integers included).
float jsonGetFloat(const Json::Value& object, const std::string& key);
// A copy of the member; null when absent.
Json::Value jsonGetArray(const Json::Value& object, const std::string& key);
// Called on each array element before it is read; accepts anything, because the
// getters above already read a wrong-typed element as empty.
void jsonTestObject(const Json::Value& object);

}  // namespace Game
