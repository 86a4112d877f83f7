#include "engine/base/Log.h"

#include <cstdio>
#include <mutex>

namespace engine {
namespace {
std::mutex gMutex;  // worker threads may log too
FILE* gFile = nullptr;
bool gStderr = true;
LogSink gSink = nullptr;
void* gSinkUser = nullptr;
}  // namespace

void logv(const char* format, va_list args) {
    char buffer[4096];
    int n = vsnprintf(buffer, sizeof buffer, format, args);
    if (n < 0) return;
    std::string line(buffer, std::min<size_t>(static_cast<size_t>(n), sizeof buffer - 1));
    while (!line.empty() && line.back() == '\n') line.pop_back();
    std::lock_guard<std::mutex> lock(gMutex);
    if (gStderr) fprintf(stderr, "%s\n", line.c_str());
    if (gFile) {
        fprintf(gFile, "%s\n", line.c_str());
        fflush(gFile);
    }
    if (gSink) gSink(line, gSinkUser);
}

void log(const char* format, ...) {
    va_list args;
    va_start(args, format);
    logv(format, args);
    va_end(args);
}

bool setLogFile(const std::string& path) {
    std::lock_guard<std::mutex> lock(gMutex);
    if (gFile) fclose(gFile);
    gFile = nullptr;
    if (path.empty()) return true;
    gFile = fopen(path.c_str(), "w");
    return gFile != nullptr;
}

void setLogToStderr(bool enabled) {
    std::lock_guard<std::mutex> lock(gMutex);
    gStderr = enabled;
}

void setLogSink(LogSink sink, void* user) {
    std::lock_guard<std::mutex> lock(gMutex);
    gSink = sink;
    gSinkUser = user;
}

}  // namespace engine
