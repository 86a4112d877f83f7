// Collects the debug log while alive, so tests can check what was written.
#pragma once

#include <algorithm>
#include <string>
#include <vector>

#include "engine/base/Log.h"

namespace testing_support {

// Registers itself as the log's sink for its lifetime, gathering lines that contains() then
// searches; one capture at a time, since the destructor clears the sink outright.
class LogCapture {
public:
    LogCapture() {
        engine::setLogToStderr(false);
        engine::setLogSink(
            [](const std::string& line, void* self) {
                static_cast<LogCapture*>(self)->lines.push_back(line);
            },
            this);
    }
    ~LogCapture() {
        // Detached here because the sink holds a raw pointer to this object.
        engine::setLogSink(nullptr, nullptr);
        engine::setLogToStderr(true);
    }
    // Matches a substring within one entry, never across two.
    bool contains(const std::string& text) const {
        return std::any_of(lines.begin(), lines.end(),
                           [&](const std::string& l) { return l.find(text) != std::string::npos; });
    }
    std::vector<std::string> lines;
};

}  // namespace testing_support
