// Counting log lines: most engine failures must be reported exactly once.
#pragma once

#include <algorithm>
#include <string>

#include "support/LogCapture.h"

namespace enginetest {

inline int countLines(const testing_support::LogCapture& log, const std::string& text) {
    return int(std::count_if(log.lines.begin(), log.lines.end(), [&](const std::string& line) {
        return line.find(text) != std::string::npos;
    }));
}

}  // namespace enginetest
