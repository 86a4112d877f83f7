/*
 * Collects log lines in memory, one buffer for stderr and one for the file, and writes them in
 * batches. logv() formats a line, fills the buffers of the outputs in use and flushes when the
 * line is urgent or too much is pending; the sink gets its line at once. gMutex guards the shared
 * state.
 */
#include "engine/base/Log.h"

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <mutex>

namespace engine {
namespace {
std::mutex gMutex;  // worker threads may log too
FILE* gFile = nullptr;
bool gStderr = true;
bool gAtExit = false;
LogSink gSink = nullptr;
void* gSinkUser = nullptr;
// Lines written since the last flush, each ending in a newline.
std::string gPendingStderr, gPendingFile;
constexpr size_t kMaxPending = size_t(64) * 1024;

// The caller must hold gMutex; locking it here again would hang.
void flushLocked() {
    if (!gPendingStderr.empty()) {
        fwrite(gPendingStderr.data(), 1, gPendingStderr.size(), stderr);
        gPendingStderr.clear();
    }
    if (!gPendingFile.empty()) {
        if (gFile) {
            fwrite(gPendingFile.data(), 1, gPendingFile.size(), gFile);
            fflush(gFile);
        }
        gPendingFile.clear();
    }
}

void flushAtExit() { flushLog(); }

bool containsWord(const std::string& lower, const char* word) {
    return lower.find(word) != std::string::npos;
}
}  // namespace

// Matches substrings, not whole words, so a played file named error.mp3 counts too; that only
// costs an early flush.
bool isUrgentLogLine(const std::string& line) {
    std::string lower(line);
    std::transform(lower.begin(), lower.end(), lower.begin(),
                   [](unsigned char c) { return char(std::tolower(c)); });
    for (const char* word : {"error", "warning", "cannot", "can't", "could not", "couldn't", "fail",
                             "not found", "no such", "missing", "invalid", "corrupt", "refused",
                             "timed out", "did not", "crash", "unusable", "unsafe", "bad "})
        if (containsWord(lower, word)) return true;
    return false;
}

void logv(const char* format, va_list args) {
    char buffer[4096];
    int n = vsnprintf(buffer, sizeof buffer, format, args);
    if (n < 0) return;
    // vsnprintf answers the full length, so a text of 5000 characters is cut to the 4095 the
    // buffer holds.
    std::string line(buffer, std::min<size_t>(static_cast<size_t>(n), sizeof buffer - 1));
    while (!line.empty() && line.back() == '\n') line.pop_back();
    bool urgent = isUrgentLogLine(line);
    std::lock_guard<std::mutex> lock(gMutex);
    if (!gAtExit) {
        gAtExit = true;
        std::atexit(flushAtExit);
    }
    if (gStderr) gPendingStderr.append(line).push_back('\n');
    if (gFile) gPendingFile.append(line).push_back('\n');
    if (urgent || gPendingStderr.size() + gPendingFile.size() > kMaxPending) flushLocked();
    // The sink runs with gMutex held, so it must not call back into this logger.
    if (gSink) gSink(line, gSinkUser);
}

void log(const char* format, ...) {
    va_list args;
    va_start(args, format);
    logv(format, args);
    va_end(args);
}

void flushLog() {
    std::lock_guard<std::mutex> lock(gMutex);
    flushLocked();
}

bool setLogFile(const std::string& path) {
    std::lock_guard<std::mutex> lock(gMutex);
    // Pending lines belong to the old file and must reach it before it closes.
    flushLocked();
    if (gFile) fclose(gFile);
    gFile = nullptr;
    if (path.empty()) return true;
    gFile = fopen(path.c_str(), "w");
    return gFile != nullptr;
}

void setLogToStderr(bool enabled) {
    std::lock_guard<std::mutex> lock(gMutex);
    flushLocked();
    gStderr = enabled;
}

void setLogSink(LogSink sink, void* user) {
    std::lock_guard<std::mutex> lock(gMutex);
    gSink = sink;
    gSinkUser = user;
}

}  // namespace engine
