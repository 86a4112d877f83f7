// Collects the engine's log lines while it lives, and keeps them off stderr.
#pragma once

#include <algorithm>
#include <string>
#include <vector>

#include "engine/base/Log.h"

namespace enginetest {

class LogCapture {
public:
    LogCapture() {
        engine::setLogToStderr(false);
        engine::setLogSink(&LogCapture::collect, this);
    }
    ~LogCapture() {
        engine::setLogSink(nullptr, nullptr);
        engine::setLogToStderr(true);
    }
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    const std::vector<std::string>& lines() const { return _lines; }
    void clear() { _lines.clear(); }
    // Number of lines that contain `text`.
    int count(const std::string& text) const {
        return int(std::count_if(_lines.begin(), _lines.end(), [&](const std::string& line) {
            return line.find(text) != std::string::npos;
        }));
    }

private:
    static void collect(const std::string& line, void* user) {
        static_cast<LogCapture*>(user)->_lines.push_back(line);
    }
    std::vector<std::string> _lines;
};

}  // namespace enginetest
