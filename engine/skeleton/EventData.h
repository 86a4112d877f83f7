// A named event of a skeleton with the values its keys start from.
#pragma once

#include <string>

namespace engine {

struct EventData {
    std::string name;
    int intValue = 0;
    float floatValue = 0;
    std::string stringValue;
};

}  // namespace engine
