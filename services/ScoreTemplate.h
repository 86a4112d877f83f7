// What a world or level's score is made from; each level gets its own score of the
// template, under an id derived from the level's.
#pragma once

#include <string>

#include "services/Schedule.h"

namespace services {

struct ScoreTemplate {
    std::string id;
    std::string name;
    bool higherBetter = true;
};

struct GateTemplate {
    std::string id;
    Schedule schedule;
};

}  // namespace services
