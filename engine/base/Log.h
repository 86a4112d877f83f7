// The engine's printf-style debug log. Every message goes to stderr and, once a
// file is set, to that file too. Lines are buffered and written by flushLog(),
// which the director calls once per frame (and the process at exit); a line that
// reads as a warning or an error (see isUrgentLogLine) is written at once. Writers start their
// messages with their own name and a colon ("Director: ..."), so a log reads as a conversation.
#pragma once

#include <cstdarg>
#include <string>

namespace engine {

void log(const char* format, ...) __attribute__((format(printf, 1, 2)));
void logv(const char* format, va_list args);

// Writes the buffered lines now.
void flushLog();
// True for lines written at once: those naming an error, a warning, a failure, a
// missing or invalid thing ("cannot", "not found", ...), whatever their case.
bool isUrgentLogLine(const std::string& line);

// Also append every line to `path` (truncated on open); an empty path stops it.
// Returns false when the file cannot be opened.
bool setLogFile(const std::string& path);
// Silences stderr (tests that check the log through a sink set this).
void setLogToStderr(bool enabled);

// A sink sees every line without its trailing newline; tests use it to read the log.
using LogSink = void (*)(const std::string& line, void* user);
void setLogSink(LogSink sink, void* user);

}  // namespace engine
