// Sections: global set-up, the shared request (Request), memory and file targets.
#include "engine/update/Transfer.h"

#include <curl/curl.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstring>
#include <mutex>

namespace engine {

namespace {

constexpr uint64_t kOverlap = Transfer::kResumeOverlap;

void globalInit() {
    static std::once_flag once;
    std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

// State shared by the callbacks of one request. `write` receives the body; it
// returns false to abort the transfer, leaving its reason in `failure`.
struct Request {
    CURL* curl = nullptr;
    const std::atomic<bool>* cancel = nullptr;
    std::function<bool(const char*, size_t)> write;
    std::string failure;
    CURLcode code = CURLE_OK;
    // Stall detection: libcurl's own speed limit averages over seconds, which
    // hides a short stall behind the bytes that came before it.
    double stallSeconds = 30;
    std::chrono::steady_clock::time_point lastActivity = std::chrono::steady_clock::now();
    curl_off_t lastBytes = -1;
    // The minimum rate, judged over windows of `rateWindow` seconds, and the deadline.
    double minRate = 0, rateWindow = 60, deadline = 0;
    std::chrono::steady_clock::time_point started = lastActivity, windowStart = lastActivity;
    curl_off_t windowBytes = 0;
    // From the headers of the last response (a redirect starts a new one).
    bool haveContentRange = false;
    uint64_t rangeStart = 0;
    int64_t rangeTotal = -1;  // -1 when the server gives "*"

    long status() const {
        long code = 0;
        curl_easy_getinfo(curl, CURLINFO_RESPONSE_CODE, &code);
        return code;
    }
    bool isHttp() const {
        const char* scheme = nullptr;
        curl_easy_getinfo(curl, CURLINFO_SCHEME, &scheme);
        return scheme && (strcasecmp(scheme, "http") == 0 || strcasecmp(scheme, "https") == 0);
    }
};

size_t onBody(char* data, size_t size, size_t count, void* user) {
    auto* request = static_cast<Request*>(user);
    size_t bytes = size * count;
    return request->write(data, bytes) ? bytes : 0;
}

size_t onHeader(char* data, size_t size, size_t count, void* user) {
    auto* request = static_cast<Request*>(user);
    std::string line(data, size * count);
    if (line.rfind("HTTP/", 0) == 0) {
        request->haveContentRange = false;
    } else if (strncasecmp(line.c_str(), "content-range:", 14) == 0) {
        // "Content-Range: bytes START-END/TOTAL"
        unsigned long long start = 0, end = 0, total = 0;
        int fields = sscanf(line.c_str() + 14, " bytes %llu-%llu/%llu", &start, &end, &total);
        if (fields >= 2) {
            request->haveContentRange = true;
            request->rangeStart = start;
            request->rangeTotal = fields == 3 ? int64_t(total) : -1;
        }
    }
    return size * count;
}

int onTick(void* user, curl_off_t, curl_off_t received, curl_off_t, curl_off_t) {
    auto* request = static_cast<Request*>(user);
    if (request->cancel && request->cancel->load()) return 1;
    auto now = std::chrono::steady_clock::now();
    auto seconds = [&](auto since) { return std::chrono::duration<double>(now - since).count(); };
    char text[96];
    if (request->deadline > 0 && seconds(request->started) > request->deadline) {
        snprintf(text, sizeof text, "not done after %.1f s", request->deadline);
        request->failure = text;
        return 1;
    }
    if (request->minRate > 0 && request->rateWindow > 0 &&
        seconds(request->windowStart) >= request->rateWindow) {
        double rate = double(received - request->windowBytes) / seconds(request->windowStart);
        if (rate < request->minRate) {
            snprintf(text, sizeof text, "slower than %.0f bytes/s over %.1f s (%.1f bytes/s)",
                     request->minRate, request->rateWindow, rate);
            request->failure = text;
            return 1;
        }
        request->windowStart = now;
        request->windowBytes = received;
    }
    if (received != request->lastBytes) {
        request->lastBytes = received;
        request->lastActivity = now;
    } else if (std::chrono::duration<double>(now - request->lastActivity).count() >
               request->stallSeconds) {
        snprintf(text, sizeof text, "no data for %.1f s", request->stallSeconds);
        request->failure = text;
        return 1;
    }
    return 0;
}

Transfer::Result perform(Request& request, const std::string& url, const Transfer::Options& options,
                         uint64_t resumeFrom) {
    globalInit();
    Transfer::Result result;
    CURL* curl = curl_easy_init();
    if (!curl) {
        result.error = "cannot start a transfer";
        return result;
    }
    request.curl = curl;
    request.stallSeconds = options.stallSeconds;
    request.minRate = options.minBytesPerSecond;
    request.rateWindow = options.rateWindowSeconds;
    request.deadline = options.deadlineSeconds;
    request.lastActivity = request.started = request.windowStart = std::chrono::steady_clock::now();
    char errorBuffer[CURL_ERROR_SIZE] = {0};
    curl_easy_setopt(curl, CURLOPT_URL, url.c_str());
    curl_easy_setopt(curl, CURLOPT_PROTOCOLS_STR, "http,https,file");
    curl_easy_setopt(curl, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(curl, CURLOPT_FOLLOWLOCATION, 1L);
    curl_easy_setopt(curl, CURLOPT_MAXREDIRS, 5L);
    curl_easy_setopt(curl, CURLOPT_NOSIGNAL, 1L);  // worker threads: no SIGALRM for DNS
    curl_easy_setopt(curl, CURLOPT_CONNECTTIMEOUT, options.connectTimeoutSeconds);
    curl_easy_setopt(curl, CURLOPT_ERRORBUFFER, errorBuffer);
    curl_easy_setopt(curl, CURLOPT_WRITEFUNCTION, onBody);
    curl_easy_setopt(curl, CURLOPT_WRITEDATA, &request);
    curl_easy_setopt(curl, CURLOPT_HEADERFUNCTION, onHeader);
    curl_easy_setopt(curl, CURLOPT_HEADERDATA, &request);
    curl_easy_setopt(curl, CURLOPT_NOPROGRESS, 0L);
    curl_easy_setopt(curl, CURLOPT_XFERINFOFUNCTION, onTick);
    curl_easy_setopt(curl, CURLOPT_XFERINFODATA, &request);
    if (resumeFrom > 0) curl_easy_setopt(curl, CURLOPT_RESUME_FROM_LARGE, curl_off_t(resumeFrom));

    CURLcode code = curl_easy_perform(curl);
    request.code = code;
    result.status = request.status();
    if (code != CURLE_OK) {
        if (!request.failure.empty()) {
            result.error = request.failure;
        } else if (code == CURLE_ABORTED_BY_CALLBACK) {
            result.error = "cancelled";
        } else {
            result.error = errorBuffer[0] ? errorBuffer : curl_easy_strerror(code);
        }
    } else if (request.isHttp() && result.status != 200 && result.status != 206) {
        result.error = "server answered " + std::to_string(result.status);
    } else if (!request.failure.empty()) {
        result.error = request.failure;
    } else {
        result.ok = true;
    }
    curl_easy_cleanup(curl);
    request.curl = nullptr;
    return result;
}

// A server error must not end up in the file or the document as if it were the body.
bool rejectErrorStatus(Request& request) {
    long status = request.status();
    if (request.isHttp() && status != 200 && status != 206) {
        request.failure = "server answered " + std::to_string(status);
        return true;
    }
    return false;
}

}  // namespace

Transfer::Result Transfer::fetchToMemory(const std::string& url, size_t maxBytes, std::string* body,
                                         const Options& options, const Progress& progress,
                                         const std::atomic<bool>* cancel) {
    body->clear();
    Request request;
    request.cancel = cancel;
    request.write = [&](const char* data, size_t size) {
        if (rejectErrorStatus(request)) return false;
        if (body->size() + size > maxBytes) {
            request.failure = "document larger than " + std::to_string(maxBytes) + " bytes";
            return false;
        }
        body->append(data, size);
        if (progress) {
            curl_off_t total = -1;
            curl_easy_getinfo(request.curl, CURLINFO_CONTENT_LENGTH_DOWNLOAD_T, &total);
            progress(body->size(), total > 0 ? uint64_t(total) : 0);
        }
        return true;
    };
    Result result = perform(request, url, options, 0);
    if (!result.ok) body->clear();
    return result;
}

namespace {

// One attempt at the body of a file download into `fd`, which holds `have` bytes of
// an earlier one: decides on the first byte whether the answer continues them (see
// Transfer::fetchToFile), compares the repeated bytes and writes the new ones.
struct FileAttempt {
    int fd;
    uint64_t have, expectedSize, resumeFrom;
    const Transfer::Progress& progress;
    Request request;
    uint64_t offset = 0;  // where the body's next byte goes, decided on its arrival
    bool decided = false;
    bool startOver = false;  // what is stored cannot be continued

    bool refuse(std::string why) {
        request.failure = std::move(why);
        return false;
    }

    bool decide() {
        decided = true;
        if (request.isHttp()) {
            long status = request.status();
            if (status == 200) {
                curl_off_t length = -1;
                curl_easy_getinfo(request.curl, CURLINFO_CONTENT_LENGTH_DOWNLOAD_T, &length);
                if (length >= 0 && uint64_t(length) != expectedSize) {
                    startOver = resumeFrom > 0;
                    return refuse("server sends " + std::to_string(length) +
                                  " bytes, the manifest gives " + std::to_string(expectedSize));
                }
                if (resumeFrom > 0) {
                    startOver = true;
                    return refuse("range request refused");
                }
                return true;
            }
            // 206: exactly the range asked for, of a file of the expected size.
            if (!request.haveContentRange || request.rangeStart != resumeFrom ||
                request.rangeTotal != int64_t(expectedSize)) {
                startOver = true;
                return refuse("range request refused");
            }
        }
        offset = resumeFrom;  // file addresses seek exactly as asked
        return true;
    }

    bool write(const char* data, size_t size) {
        if (rejectErrorStatus(request)) return false;
        if (!decided && !decide()) return false;
        if (offset + size > expectedSize) {
            return refuse("body longer than the " + std::to_string(expectedSize) +
                          " bytes the manifest gives");
        }
        // The overlap: compared, not written.
        while (size > 0 && offset < have) {
            char stored[4096];
            size_t n = std::min<size_t>({size, size_t(have - offset), sizeof stored});
            if (pread(fd, stored, n, off_t(offset)) != ssize_t(n) || memcmp(stored, data, n) != 0) {
                startOver = true;
                return refuse("the stored part differs from the server's file");
            }
            data += n;
            size -= n;
            offset += n;
        }
        size_t done = 0;
        while (done < size) {
            ssize_t n = pwrite(fd, data + done, size - done, off_t(offset + done));
            if (n < 0 && errno == EINTR) continue;
            if (n <= 0) {
                return refuse(std::string("cannot write the download: ") +
                              (n < 0 ? strerror(errno) : "no space"));
            }
            done += size_t(n);
        }
        offset += size;
        if (progress) progress(offset, expectedSize);
        return true;
    }

    Transfer::Result run(const std::string& url, const Transfer::Options& options,
                         const std::atomic<bool>* cancel) {
        request.cancel = cancel;
        request.write = [this](const char* data, size_t size) { return write(data, size); };
        Transfer::Result result = perform(request, url, options, resumeFrom);
        if (!decided && result.ok) {  // empty body
            decided = true;
            offset = resumeFrom;
        }
        if (result.ok && offset < have) {
            // The server's file ends inside what is stored: not the same file.
            result.ok = false;
            result.error = "the stored part differs from the server's file";
            startOver = true;
        }
        result.resumed = result.ok && resumeFrom > 0;
        // libcurl itself refuses a plain 200 to a range request; so do we a 416.
        if (resumeFrom > 0 && !result.ok &&
            (request.code == CURLE_RANGE_ERROR || result.status == 416)) {
            startOver = true;
        }
        return result;
    }
};

// How many bytes of the partial file `fd` a resumed transfer may continue: 0 when
// it is larger than the file should be, or too short to compare its last bytes.
uint64_t resumableBytes(int fd, uint64_t expectedSize) {
    struct stat st {};
    fstat(fd, &st);
    uint64_t have = uint64_t(st.st_size);
    if (have > expectedSize || have <= kOverlap) return 0;
    return have;
}

}  // namespace

Transfer::Result Transfer::fetchToFile(const std::string& url, const std::string& path,
                                       uint64_t expectedSize, const Options& options,
                                       const Progress& progress, const std::atomic<bool>* cancel) {
    Result result;
    int fd = open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
    if (fd < 0) {
        result.error = "cannot open " + path + ": " + strerror(errno);
        return result;
    }
    // A resumed transfer asks again for the last kOverlap bytes it holds and
    // compares them with what arrives: only a server sending the same file from the
    // same place may continue it.
    uint64_t have = resumableBytes(fd, expectedSize);
    for (int attempt = 0; attempt < 2; ++attempt) {
        if (have == 0 && ftruncate(fd, 0) != 0) {
            result.error = std::string("cannot reset partial file: ") + strerror(errno);
            break;
        }
        FileAttempt file{fd, have, expectedSize, have == 0 ? 0 : have - kOverlap, progress, {}};
        result = file.run(url, options, cancel);
        if (!file.startOver) break;
        have = 0;  // start over, once
    }
    if (close(fd) != 0 && result.ok) {
        result.ok = false;
        result.error = std::string("cannot write the download: ") + strerror(errno);
    }
    return result;
}

}  // namespace engine
