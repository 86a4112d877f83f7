// Transfers in a browser page, through the page's asynchronous requests
// (emscripten_fetch): the frame thread starts a request and polls it once a frame,
// so the game goes on drawing while it runs. The same rules as the desktop's
// transfers (TransferRules.h): the pace (connect time, stalls, the minimum rate, the
// deadline), http and https only (an address of the game's own files, "file:" or a
// bare path, is taken relative to the page), error statuses never become a body, a
// size cap, and resumption only from exactly the range asked for. Cancelling, or
// dropping the Pending, aborts the request at once. The browser sends no
// credentials and follows its own redirects. Only the pending forms exist here: a
// page cannot wait for a request without stopping the game.
#include <emscripten.h>
#include <emscripten/fetch.h>
#include <strings.h>

#include <cstdio>
#include <cstring>
#include <vector>

#include "engine/update/Transfer.h"
#include "engine/update/TransferRules.h"

// emscripten_fetch_close() leaves the request itself running and its handlers
// bound to the freed record; this ends it and unbinds them first.
// clang-format off
EM_JS(void, moxalo_fetch_abort, (unsigned id), {
    var request = Fetch.xhrs[id - 1];
    if (!request) return;
    request.onload = request.onerror = request.ontimeout = request.onprogress = null;
    request.onreadystatechange = null;
    try { request.abort(); } catch (e) {}
});
// clang-format on

namespace engine {
namespace {

// The game's own files sit beside the page: "file:///voice_packs/x" (an address made
// from the asset tree's place) and "/voice_packs/x" are the page's "voice_packs/x",
// wherever on its server the page is.
std::string pageAddress(const std::string& url) {
    if (url.find("://") != std::string::npos && url.rfind("file://", 0) != 0) return url;
    std::string path = url.rfind("file://", 0) == 0 ? url.substr(7) : url;
    size_t start = path.find_first_not_of('/');
    return start == std::string::npos ? "" : path.substr(start);
}

bool isWebAddress(const std::string& url) {
    return strncasecmp(url.c_str(), "http://", 7) == 0 ||
           strncasecmp(url.c_str(), "https://", 8) == 0;
}

// One request of the page, polled by its owner.
class Request {
public:
    enum class State { Running, Answered, Failed };

    Request(const std::string& url, uint64_t rangeFrom, const Transfer::Options& options)
        : _pace(options), _connectSeconds(double(options.connectTimeoutSeconds)) {
        _started = TransferPace::Clock::now();
        std::string address = pageAddress(url);
        if (address.empty() ||
            (address.find("://") != std::string::npos && !isWebAddress(address))) {
            _state = State::Failed;
            _error = "unsupported address " + url;
            return;
        }
        emscripten_fetch_attr_t attr;
        emscripten_fetch_attr_init(&attr);
        strcpy(attr.requestMethod, "GET");
        attr.attributes = EMSCRIPTEN_FETCH_LOAD_TO_MEMORY;
        attr.userData = this;
        attr.onsuccess = [](emscripten_fetch_t* f) { ended(f, State::Answered); };
        attr.onerror = [](emscripten_fetch_t* f) { ended(f, State::Failed); };
        attr.onprogress = [](emscripten_fetch_t* f) {
            if (auto* self = static_cast<Request*>(f->userData))
                self->_received = f->dataOffset + f->numBytes;
        };
        const char* headers[] = {"Range", nullptr, nullptr};
        std::string range = "bytes=" + std::to_string(rangeFrom) + "-";
        if (rangeFrom > 0) {
            headers[1] = range.c_str();
            attr.requestHeaders = headers;
        }
        _fetch = emscripten_fetch(&attr, address.c_str());
        if (!_fetch) {
            _state = State::Failed;
            _error = "cannot start a request for " + address;
        }
    }
    ~Request() { abort(); }
    Request(const Request&) = delete;
    Request& operator=(const Request&) = delete;

    // Moves the request on: ends it when it breaks the pace, `cancel` is set or
    // more than `maxBody` bytes come (`tooLarge` says so).
    State poll(const std::atomic<bool>* cancel, uint64_t maxBody, const std::string& tooLarge) {
        if (_state != State::Running) return _state;
        std::string failure;
        bool connected = _fetch->readyState >= 2;
        double waited =
            std::chrono::duration<double>(TransferPace::Clock::now() - _started).count();
        if (cancel && cancel->load()) {
            failure = "cancelled";
        } else if (!connected && _connectSeconds > 0 && waited > double(_connectSeconds)) {
            char text[64];
            snprintf(text, sizeof text, "no answer after %.1f s", _connectSeconds);
            failure = text;
        } else if (_received > maxBody) {
            failure = tooLarge;
        } else if (!_pace.check(_received, &failure)) {
        } else {
            return _state;
        }
        abort();
        _state = State::Failed;
        _error = failure;
        return _state;
    }

    long status() const { return _status; }
    const std::string& error() const { return _error; }
    const char* body() const { return _fetch ? _fetch->data : nullptr; }
    size_t bodySize() const { return _fetch ? size_t(_fetch->numBytes) : 0; }
    uint64_t received() const { return _received; }
    // One response header's value, or "" when the answer has none.
    std::string header(const char* name) const {
        std::string text = _headers;
        size_t length = strlen(name);
        for (size_t at = 0; at < text.size();) {
            size_t end = text.find('\n', at);
            if (end == std::string::npos) end = text.size();
            std::string line = text.substr(at, end - at);
            if (line.size() > length && strncasecmp(line.c_str(), name, length) == 0 &&
                line[length] == ':') {
                size_t start = line.find_first_not_of(' ', length + 1);
                size_t stop = line.find_last_not_of(" \r");
                return start == std::string::npos ? "" : line.substr(start, stop + 1 - start);
            }
            at = end + 1;
        }
        return "";
    }

private:
    static void ended(emscripten_fetch_t* f, State state) {
        auto* self = static_cast<Request*>(f->userData);
        if (!self || self->_state != State::Running) return;
        self->_status = f->status;
        size_t size = emscripten_fetch_get_response_headers_length(f);
        if (size > 0) {
            std::vector<char> text(size + 1, '\0');
            emscripten_fetch_get_response_headers(f, text.data(), text.size());
            self->_headers = text.data();
        }
        if (state == State::Failed && f->status == 0) self->_error = "the request failed";
        if (state == State::Failed && f->status >= 300)
            self->_error = "server answered " + std::to_string(f->status);
        self->_received = f->numBytes;
        self->_state = state;
    }

    void abort() {
        if (!_fetch) return;
        _fetch->userData = nullptr;
        if (_fetch->readyState != 4) moxalo_fetch_abort(_fetch->id);
        emscripten_fetch_close(_fetch);
        _fetch = nullptr;
    }

    emscripten_fetch_t* _fetch = nullptr;
    State _state = State::Running;
    TransferPace _pace;
    double _connectSeconds;
    TransferPace::Clock::time_point _started;
    uint64_t _received = 0;
    long _status = 0;
    std::string _headers, _error;
};

// "bytes START-END/TOTAL" into the head; TOTAL "*" gives -1.
void readContentRange(const std::string& value, PartialFile::Head* head) {
    unsigned long long start = 0, end = 0, total = 0;
    int fields = sscanf(value.c_str(), "bytes %llu-%llu/%llu", &start, &end, &total);
    if (fields >= 2) {
        head->haveRange = true;
        head->rangeStart = start;
        head->rangeTotal = fields == 3 ? int64_t(total) : -1;
    }
}

class MemoryTransfer : public Transfer::Pending {
public:
    MemoryTransfer(const std::string& url, size_t maxBytes, std::string* body,
                   const Transfer::Options& options, const Transfer::Progress& progress,
                   const std::atomic<bool>* cancel)
        : _request(url, 0, options),
          _maxBytes(maxBytes),
          _body(body),
          _progress(progress),
          _cancel(cancel) {
        _body->clear();
    }

    bool poll() override {
        if (_done) return true;
        Request::State state = _request.poll(
            _cancel, _maxBytes, "document larger than " + std::to_string(_maxBytes) + " bytes");
        if (state == Request::State::Running) {
            if (_progress && _request.received() > 0) _progress(_request.received(), 0);
            return false;
        }
        _done = true;
        result.status = _request.status() > 0 && _request.status() < 1000 ? _request.status() : 0;
        if (state == Request::State::Failed) {
            result.error = _request.error();
        } else if (_request.status() != 200) {
            result.error = "server answered " + std::to_string(_request.status());
        } else if (_request.bodySize() > _maxBytes) {
            result.error = "document larger than " + std::to_string(_maxBytes) + " bytes";
        } else {
            _body->assign(_request.body(), _request.bodySize());
            if (_progress) _progress(_body->size(), _body->size());
            result.ok = true;
        }
        return true;
    }

private:
    Request _request;
    size_t _maxBytes;
    std::string* _body;
    Transfer::Progress _progress;
    const std::atomic<bool>* _cancel;
    bool _done = false;
};

// A file download: at most two attempts (the second starts the file over), each
// one request whose answer the partial file judges and takes.
class FileTransfer : public Transfer::Pending {
public:
    FileTransfer(const std::string& url, const std::string& path, uint64_t expectedSize,
                 const Transfer::Options& options, const Transfer::Progress& progress,
                 const std::atomic<bool>* cancel)
        : _url(url), _options(options), _progress(progress), _cancel(cancel) {
        if (!_file.open(path, expectedSize, &result.error) || !beginAttempt()) end();
    }

    bool poll() override {
        if (_done) return true;
        uint64_t room = _file.expectedSize() - _file.resumeFrom();
        Request::State state =
            _request->poll(_cancel, room,
                           "body longer than the " + std::to_string(_file.expectedSize()) +
                               " bytes the manifest gives");
        if (state == Request::State::Running) {
            if (_progress && _request->received() > 0)
                _progress(_file.resumeFrom() + _request->received(), _file.expectedSize());
            return false;
        }
        finishAttempt(state);
        if (!result.ok && _attempt == 1 && _file.mustStartOver(result.status)) {
            _file.startOver();  // once
            if (beginAttempt()) return false;
        }
        end();
        return true;
    }

private:
    bool beginAttempt() {
        ++_attempt;
        result = Transfer::Result{};
        if (_cancel && _cancel->load()) {
            result.error = "cancelled";
            return false;
        }
        if (!_file.prepareAttempt(&result.error)) return false;
        _request = std::make_unique<Request>(_url, _file.resumeFrom(), _options);
        return true;
    }

    void finishAttempt(Request::State state) {
        long status = _request->status();
        result.status = status > 0 && status < 1000 ? status : 0;
        if (state == Request::State::Failed) {
            result.error = _request->error();
            return;
        }
        PartialFile::Head head;
        head.status = status;
        std::string length = _request->header("Content-Length");
        head.length = length.empty() ? -1 : int64_t(std::strtoull(length.c_str(), nullptr, 10));
        readContentRange(_request->header("Content-Range"), &head);
        // The body comes whole: a declared length it does not reach means a
        // broken connection, whose part is not taken.
        if (head.length >= 0 && uint64_t(head.length) != _request->bodySize() &&
            (status == 200 || status == 206)) {
            if (_file.accept(head, &result.error)) result.error = "the connection broke";
            return;
        }
        if (!_file.accept(head, &result.error) ||
            !_file.write(_request->body(), _request->bodySize(), &result.error) ||
            !_file.complete(&result.error)) {
            return;
        }
        result.ok = true;
        result.resumed = _file.resumeFrom() > 0;
        if (_progress) _progress(_file.received(), _file.expectedSize());
    }

    void end() {
        _request.reset();
        result = _file.close(result);
        _done = true;
    }

    std::string _url;
    Transfer::Options _options;
    Transfer::Progress _progress;
    const std::atomic<bool>* _cancel;
    PartialFile _file;
    std::unique_ptr<Request> _request;
    int _attempt = 0;
    bool _done = false;
};

}  // namespace

std::unique_ptr<Transfer::Pending> Transfer::startToMemory(const std::string& url, size_t maxBytes,
                                                           std::string* body,
                                                           const Options& options,
                                                           const Progress& progress,
                                                           const std::atomic<bool>* cancel) {
    return std::make_unique<MemoryTransfer>(url, maxBytes, body, options, progress, cancel);
}

std::unique_ptr<Transfer::Pending> Transfer::startToFile(
    const std::string& url, const std::string& path, uint64_t expectedSize, const Options& options,
    const Progress& progress, const std::atomic<bool>* cancel) {
    return std::make_unique<FileTransfer>(url, path, expectedSize, options, progress, cancel);
}

}  // namespace engine
