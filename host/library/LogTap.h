// Where the engine's log lines go besides its file: the troubles (the lines the log
// writes at once, engine::isUrgentLogLine) to the terminal when it is not shown every line,
// and every line to a watcher while an automation `until log` waits. Worker threads
// log too, so the watched lines are kept under a lock.
#pragma once

#include <atomic>
#include <mutex>
#include <string>
#include <vector>

namespace host {

class LogTap {
public:
    // The one tap of the process, set as the engine's log sink by install().
    static LogTap& shared();
    // `quiet`: the terminal shows the troubles only.
    void install(bool quiet);
    void uninstall();

    // Watching: keeps the lines from now on until stop().
    void start();
    void stop();
    // The lines kept from `from` on.
    std::vector<std::string> since(size_t from);

private:
    static void sink(const std::string& line, void* self);

    std::mutex _mutex;
    std::atomic<bool> _on{false};
    bool _quiet = false;
    bool _installed = false;
    std::vector<std::string> _lines;
};

}  // namespace host
