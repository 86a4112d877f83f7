#include "library/LogTap.h"

#include <cstdio>
#include <regex>

#include "engine/base/Log.h"

namespace host {

LogTap& LogTap::shared() {
    static LogTap tap;
    return tap;
}

void LogTap::install(bool quiet) {
    _quiet = quiet;
    engine::setLogSink(&LogTap::sink, this);
}

void LogTap::uninstall() { engine::setLogSink(nullptr, nullptr); }

bool LogTap::isTrouble(const std::string& line) {
    static const std::regex trouble(
        "cannot|can't|could not|couldn't|fail|error|warning|missing|invalid|refused|"
        "not found|no such|timed out|did not|crash|corrupt|unusable|unsafe|bad ",
        std::regex::icase);
    return std::regex_search(line, trouble);
}

void LogTap::sink(const std::string& line, void* self) {
    auto* tap = static_cast<LogTap*>(self);
    if (tap->_quiet && isTrouble(line)) fprintf(stderr, "%s\n", line.c_str());
    if (!tap->_on) return;
    std::lock_guard<std::mutex> lock(tap->_mutex);
    tap->_lines.push_back(line);
}

void LogTap::start() {
    std::lock_guard<std::mutex> lock(_mutex);
    _lines.clear();
    _on = true;
}

void LogTap::stop() {
    _on = false;
    std::lock_guard<std::mutex> lock(_mutex);
    _lines.clear();
}

std::vector<std::string> LogTap::since(size_t from) {
    std::lock_guard<std::mutex> lock(_mutex);
    if (from >= _lines.size()) return {};
    return std::vector<std::string>(_lines.begin() + long(from), _lines.end());
}

}  // namespace host
