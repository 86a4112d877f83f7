/*
 * Accepts connections on one thread and answers each on a thread of its own, one request per
 * connection. A request is read to the end of its headers, logged, matched to a route, turned into
 * a status and a byte range, then sent in chunks with that route's faults. _mutex guards the
 * routes, the request log and the connection list, and is not held while sending. Waits for
 * connections, headers and pauses go in short steps, so that the destructor can raise _stop and
 * join the threads.
 */
#include "support/LoopbackHttpServer.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <cstring>
#include <stdexcept>

namespace moxalo_test {

namespace {

// Seconds on the steady clock, so a change of the system time cannot move the deadline.
double now() {
    using namespace std::chrono;
    return duration<double>(steady_clock::now().time_since_epoch()).count();
}

bool sendAll(int fd, const char* data, size_t size) {
    while (size > 0) {
        // send may take only part of the data, hence the loop. MSG_NOSIGNAL turns a client that
        // has hung up into an error result; without it SIGPIPE would end the test program.
        ssize_t n = send(fd, data, size, MSG_NOSIGNAL);
        if (n <= 0) return false;
        data += n;
        size -= size_t(n);
    }
    return true;
}

// `name` must be lower case, since it is looked up in a lowered copy; the value is cut from the
// original text and keeps its case.
std::string headerValue(const std::string& headers, const std::string& name) {
    std::string lower = headers;
    for (char& c : lower) c = char(tolower(c));
    // The leading line break ties the match to the start of a header line.
    size_t at = lower.find("\r\n" + name + ":");
    if (at == std::string::npos) return "";
    // The 3 covers "\r\n" and the colon: for "range" the value starts 8 characters after the
    // match.
    size_t start = at + name.size() + 3;
    size_t end = headers.find("\r\n", start);
    std::string value = headers.substr(start, end - start);
    while (!value.empty() && value.front() == ' ') value.erase(0, 1);
    return value;
}

}  // namespace

LoopbackHttpServer::LoopbackHttpServer(double lifetimeSeconds)
    : _deadline(now() + lifetimeSeconds) {
    _listenFd = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    // Port 0 lets the system pick a free port; getsockname below reads back which one.
    address.sin_port = 0;
    socklen_t length = sizeof address;
    if (_listenFd < 0 ||
        bind(_listenFd, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0 ||
        listen(_listenFd, 64) != 0 ||
        getsockname(_listenFd, reinterpret_cast<sockaddr*>(&address), &length) != 0) {
        throw std::runtime_error(std::string("LoopbackHttpServer: cannot listen: ") +
                                 strerror(errno));
    }
    _port = ntohs(address.sin_port);
    // Started last, because the thread uses the listening socket at once.
    _acceptThread = std::thread([this] { acceptLoop(); });
}

LoopbackHttpServer::~LoopbackHttpServer() {
    _stop = true;
    // The accept thread must end first: after that nothing adds to _connections, so the loop can
    // walk it without the lock.
    _acceptThread.join();
    for (std::thread& t : _connections) t.join();
    close(_listenFd);
}

std::string LoopbackHttpServer::url(const std::string& path) const {
    return "http://127.0.0.1:" + std::to_string(_port) + path;
}

void LoopbackHttpServer::set(const std::string& path, Route route) {
    std::lock_guard<std::mutex> lock(_mutex);
    _routes[path] = std::move(route);
}

void LoopbackHttpServer::remove(const std::string& path) {
    std::lock_guard<std::mutex> lock(_mutex);
    _routes.erase(path);
}

std::vector<LoopbackHttpServer::Request> LoopbackHttpServer::requests() const {
    std::lock_guard<std::mutex> lock(_mutex);
    return _requests;
}

void LoopbackHttpServer::clearRequests() {
    std::lock_guard<std::mutex> lock(_mutex);
    _requests.clear();
}

bool LoopbackHttpServer::pause(int ms) const {
    double until = now() + ms / 1000.0;
    while (now() < until) {
        if (_stop || now() > _deadline) return false;
        // Steps of at most 5 ms keep a long stall from holding up the destructor.
        std::this_thread::sleep_for(std::chrono::milliseconds(std::min(ms, 5)));
    }
    return true;
}

void LoopbackHttpServer::acceptLoop() {
    while (!_stop && now() < _deadline) {
        pollfd p{_listenFd, POLLIN, 0};
        if (poll(&p, 1, 50) <= 0) continue;
        int fd = accept4(_listenFd, nullptr, nullptr, SOCK_CLOEXEC);
        if (fd < 0) continue;
        std::lock_guard<std::mutex> lock(_mutex);
        _connections.emplace_back([this, fd] { serve(fd); });
    }
}

void LoopbackHttpServer::serve(int fd) {
    std::string headers;
    char buffer[4096];
    // Stops at the blank line that ends the headers, or once 64 KB have come without one; a
    // request body is not waited for.
    while (headers.find("\r\n\r\n") == std::string::npos && headers.size() < 65536) {
        pollfd p{fd, POLLIN, 0};
        if (_stop || poll(&p, 1, 50) < 0) break;
        if (!(p.revents & POLLIN)) continue;
        ssize_t n = recv(fd, buffer, sizeof buffer, 0);
        if (n <= 0) break;
        headers.append(buffer, size_t(n));
    }
    if (headers.find("\r\n\r\n") == std::string::npos) {
        close(fd);
        return;
    }
    std::string path;
    {
        size_t start = headers.find(' ') + 1;
        path = headers.substr(start, headers.find(' ', start) - start);
    }
    Request request{path, headerValue(headers, "range"), headers};
    Route route;
    bool found;
    {
        // The route is copied under the lock, so set() or remove() during the answer cannot change
        // what is being sent.
        std::lock_guard<std::mutex> lock(_mutex);
        _requests.push_back(request);
        auto it = _routes.find(path);
        found = it != _routes.end();
        if (found && it->second.failFirst > 0) {
            // Counts down in the stored route, not the copy, so the count carries over to later
            // requests.
            --it->second.failFirst;
            route = Route{503, "unavailable"};
        } else if (found) {
            route = it->second;
        }
    }
    if (!found) route = Route{404, "not found"};

    size_t from = 0;
    int status = route.status;
    std::string extra;
    unsigned long long start = 0;
    if (status == 200 && !route.ignoreRange &&
        sscanf(request.range.c_str(), "bytes=%llu-", &start) == 1) {
        // An empty body has no valid start, so even "bytes=0-" gets 416.
        if (start >= route.body.size()) {
            status = 416;
            extra = "Content-Range: bytes */" + std::to_string(route.body.size()) + "\r\n";
            route.body.clear();
        } else {
            status = 206;
            from = size_t(start);
            // With a body of 1000 bytes, "bytes=400-" gives "bytes 400-999/1000" and a
            // Content-Length of 600.
            extra = "Content-Range: bytes " + std::to_string(from) + "-" +
                    std::to_string(route.body.size() - 1) + "/" +
                    std::to_string(route.body.size()) + "\r\n";
        }
    }
    std::string body = route.body.substr(std::min(from, route.body.size()));
    std::string head = "HTTP/1.1 " + std::to_string(status) +
                       " X\r\nContent-Length: " + std::to_string(body.size()) + "\r\n" + extra +
                       "Connection: close\r\n\r\n";
    bool ok = sendAll(fd, head.data(), head.size());
    // The head has already promised the whole body, so a smaller cutAfter leaves the client short.
    // It counts from the start of the range, not of the file.
    size_t limit = std::min(body.size(), route.cutAfter);
    size_t sent = 0;
    bool stalled = false;
    while (ok && sent < limit) {
        size_t n = std::min(route.chunk, limit - sent);
        ok = sendAll(fd, body.data() + sent, n);
        sent += n;
        if (route.stallMs > 0 && !stalled) {
            stalled = true;
            ok = ok && pause(route.stallMs);
        }
        if (route.chunkDelayMs > 0 && sent < limit) ok = ok && pause(route.chunkDelayMs);
    }
    if (route.reset) {
        // Lingering for zero seconds makes close() drop the connection with a reset instead of an
        // orderly end.
        linger hard{1, 0};
        setsockopt(fd, SOL_SOCKET, SO_LINGER, &hard, sizeof hard);
    } else {
        shutdown(fd, SHUT_WR);
    }
    close(fd);
}

}  // namespace moxalo_test
