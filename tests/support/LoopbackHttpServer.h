// A small HTTP/1.1 server on 127.0.0.1 for the update tests: serves in-memory
// bodies, honours "Range: bytes=N-" and plays the faults a real network shows
// (errors, a body cut short, a reset connection, a stall, a slow line, a server
// that ignores ranges). It stops when destroyed or, at the latest, when its
// lifetime runs out, so a broken test cannot leave it running.
#pragma once

#include <atomic>
#include <map>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace moxalo_test {

class LoopbackHttpServer {
public:
    struct Route {
        int status = 200;
        std::string body;
        size_t cutAfter = std::string::npos;  // close after this many body bytes
        bool reset = false;                   // reset the connection at the cut
        int stallMs = 0;                      // pause this long after the first body bytes
        bool ignoreRange = false;
        size_t chunk = size_t(16) * 1024;  // body bytes per send
        int chunkDelayMs = 0;              // pause between sends
        int failFirst = 0;                 // answer this many requests with 503 first
    };
    struct Request {
        std::string path;
        std::string range;    // the Range header's value, "" when absent
        std::string headers;  // all request headers as received
    };

    explicit LoopbackHttpServer(double lifetimeSeconds = 120);
    ~LoopbackHttpServer();

    std::string url(const std::string& path) const;
    void set(const std::string& path, Route route);
    void remove(const std::string& path);
    std::vector<Request> requests() const;
    void clearRequests();

private:
    void acceptLoop();
    void serve(int fd);
    bool pause(int ms) const;  // false when the server is stopping

    int _listenFd = -1;
    int _port = 0;
    double _deadline = 0;
    std::atomic<bool> _stop{false};
    std::thread _acceptThread;
    mutable std::mutex _mutex;
    std::map<std::string, Route> _routes;
    std::vector<Request> _requests;
    std::vector<std::thread> _connections;
};

}  // namespace moxalo_test
