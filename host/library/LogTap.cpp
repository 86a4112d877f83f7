/*
 * Engine log lines arrive in sink(), which echoes urgent ones to stderr in quiet mode and, while
 * watching is on, also buffers what arrives. start() empties the buffer before opening it. since()
 * copies from it by index until stop() closes and clears it.
 */
#include "library/LogTap.h"

#include <cstdio>

#include "engine/base/Log.h"

namespace host {

LogTap& LogTap::shared() {
    static LogTap tap;
    return tap;
}

void LogTap::install(bool quiet) {
    _quiet = quiet;
    _installed = true;
    engine::setLogSink(&LogTap::sink, this);
}

void LogTap::uninstall() {
    _installed = false;
    engine::setLogSink(nullptr, nullptr);
}

void LogTap::sink(const std::string& line, void* self) {
    auto* tap = static_cast<LogTap*>(self);
    if (tap->_quiet && engine::isUrgentLogLine(line)) fprintf(stderr, "%s\n", line.c_str());
    if (!tap->_on) return;
    std::lock_guard<std::mutex> lock(tap->_mutex);
    tap->_lines.push_back(line);
}

void LogTap::start() {
    // A host that never set the log up still has its lines watched.
    if (!_installed) install(false);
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
    // With five lines kept, since(3) copies the last two and since(5) returns nothing, so a caller
    // can pass the count it has already read.
    if (from >= _lines.size()) return {};
    return std::vector<std::string>(_lines.begin() + long(from), _lines.end());
}

}  // namespace host
