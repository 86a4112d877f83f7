// Sections: global set-up, the shared request (Request), memory and file targets,
// the pending form.
#include "engine/update/Transfer.h"

#include <curl/curl.h>
#include <strings.h>

#include <algorithm>
#include <cstring>
#include <mutex>

#include "engine/update/TransferRules.h"

namespace engine {

namespace {

void globalInit() {
    // curl_global_init() is not thread-safe in every build, and transfers may start on several
    // threads. call_once runs it once and makes the others wait until it is done.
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
    // Stalls, the minimum rate and the deadline, judged by us: libcurl's own speed
    // limit averages over seconds, which hides a short stall behind the bytes that
    // came before it.
    TransferPace pace{Transfer::Options{}};
    // From the headers of the last response (a redirect starts a new one).
    bool haveContentRange = false;
    uint64_t rangeStart = 0;
    int64_t rangeTotal = -1;  // -1 when the server gives "*"

    // Gives 0 while no response code has arrived, and for schemes without one, such as file. Valid
    // only while `curl` is set, that is, during perform().
    long status() const {
        long code = 0;
        curl_easy_getinfo(curl, CURLINFO_RESPONSE_CODE, &code);
        return code;
    }
    bool isHttp() const {
        const char* scheme = nullptr;
        curl_easy_getinfo(curl, CURLINFO_SCHEME, &scheme);
        // libcurl releases differ in the letter case of the scheme, so case is ignored.
        return scheme && (strcasecmp(scheme, "http") == 0 || strcasecmp(scheme, "https") == 0);
    }
};

size_t onBody(char* data, size_t size, size_t count, void* user) {
    auto* request = static_cast<Request*>(user);
    size_t bytes = size * count;
    // Returning a count other than the one offered makes libcurl stop with a write error;
    // perform() then reports the reason left in `failure`.
    return request->write(data, bytes) ? bytes : 0;
}

size_t onHeader(char* data, size_t size, size_t count, void* user) {
    auto* request = static_cast<Request*>(user);
    std::string line(data, size * count);
    // A status line opens each response, so a range seen on a redirect is forgotten before the
    // final answer's headers arrive.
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

// A non-zero return makes libcurl abort. Cancelling leaves `failure` empty, which is how perform()
// tells it from a stall or a missed deadline. The received count is clamped at 0 before it becomes
// unsigned.
int onTick(void* user, curl_off_t, curl_off_t received, curl_off_t, curl_off_t) {
    auto* request = static_cast<Request*>(user);
    if (request->cancel && request->cancel->load()) return 1;
    return request->pace.check(uint64_t(std::max<curl_off_t>(received, 0)), &request->failure) ? 0
                                                                                               : 1;
}

// Runs one blocking transfer, with the callbacks called on this thread. `request.write` must be
// set beforehand. The handle is gone on return, so whatever is needed later is copied into
// `result` and `request` first.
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
    request.pace = TransferPace(options);
    char errorBuffer[CURL_ERROR_SIZE] = {0};
    curl_easy_setopt(curl, CURLOPT_URL, url.c_str());
    curl_easy_setopt(curl, CURLOPT_PROTOCOLS_STR, "http,https,file");
    // Narrower than the list above: a server may not redirect a transfer to a local file.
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
    // libcurl calls the progress function only when this is off; without it neither cancelling nor
    // the pace would be checked.
    curl_easy_setopt(curl, CURLOPT_NOPROGRESS, 0L);
    curl_easy_setopt(curl, CURLOPT_XFERINFOFUNCTION, onTick);
    curl_easy_setopt(curl, CURLOPT_XFERINFODATA, &request);
    if (resumeFrom > 0) curl_easy_setopt(curl, CURLOPT_RESUME_FROM_LARGE, curl_off_t(resumeFrom));

    CURLcode code = curl_easy_perform(curl);
    request.code = code;
    result.status = request.status();
    if (code != CURLE_OK) {
        // The callback's own reason goes first, because libcurl would describe the same stop only
        // as a failed write or an abort.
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
    // 206 is the answer to a resumed download. Schemes other than HTTP have no status to judge and
    // pass.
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
        // Checked before appending, so the body never exceeds the limit. With a limit of 100 and
        // 90 bytes held, a chunk of 10 fits and one of 11 ends the transfer.
        if (body->size() + size > maxBytes) {
            request.failure = "document larger than " + std::to_string(maxBytes) + " bytes";
            return false;
        }
        body->append(data, size);
        if (progress) {
            curl_off_t total = -1;
            curl_easy_getinfo(request.curl, CURLINFO_CONTENT_LENGTH_DOWNLOAD_T, &total);
            // libcurl gives -1 for an unknown length; `progress` receives 0 instead.
            progress(body->size(), total > 0 ? uint64_t(total) : 0);
        }
        return true;
    };
    Result result = perform(request, url, options, 0);
    // Bytes taken before a failure are dropped, so callers never see part of a document.
    if (!result.ok) body->clear();
    return result;
}

namespace {

// One attempt at the body of a file download into `file`: the answer's head is
// judged on the first byte, then the bytes are taken (see PartialFile).
struct FileAttempt {
    PartialFile& file;
    const Transfer::Progress& progress;
    Request request;
    // Set on the first chunk, so the head is judged once per attempt and before any byte reaches
    // the file.
    bool decided = false;

    bool decide() {
        decided = true;
        PartialFile::Head head;
        head.http = request.isHttp();
        if (head.http) {
            head.status = request.status();
            // Stays -1 when the server sends no length. For a 206 it covers only the part being
            // sent, not the whole file.
            curl_off_t length = -1;
            curl_easy_getinfo(request.curl, CURLINFO_CONTENT_LENGTH_DOWNLOAD_T, &length);
            head.length = length;
            head.haveRange = request.haveContentRange;
            head.rangeStart = request.rangeStart;
            head.rangeTotal = request.rangeTotal;
        }
        return file.accept(head, &request.failure);
    }

    bool write(const char* data, size_t size) {
        // The order matters: an error page must be refused before the head is judged, and the head
        // accepted before bytes are written.
        if (rejectErrorStatus(request)) return false;
        if (!decided && !decide()) return false;
        if (!file.write(data, size, &request.failure)) return false;
        if (progress) progress(file.received(), file.expectedSize());
        return true;
    }

    Transfer::Result run(const std::string& url, const Transfer::Options& options,
                         const std::atomic<bool>* cancel) {
        request.cancel = cancel;
        // The callback keeps a pointer to this object, so the attempt must stay where it is until
        // perform() returns.
        request.write = [this](const char* data, size_t size) { return write(data, size); };
        Transfer::Result result = perform(request, url, options, file.resumeFrom());
        // A transfer that ended without error can still leave the file unfinished; complete() has
        // the last word and supplies the reason.
        if (result.ok && !file.complete(&result.error)) result.ok = false;
        result.resumed = result.ok && file.resumeFrom() > 0;
        return result;
    }

    // libcurl itself refuses a plain 200 to a range request.
    bool startOver(const Transfer::Result& result) const {
        if (result.ok) return false;
        return file.mustStartOver(result.status) ||
               (file.resumeFrom() > 0 && request.code == CURLE_RANGE_ERROR);
    }
};

}  // namespace

Transfer::Result Transfer::fetchToFile(const std::string& url, const std::string& path,
                                       uint64_t expectedSize, const Options& options,
                                       const Progress& progress, const std::atomic<bool>* cancel) {
    Result result;
    PartialFile file;
    if (!file.open(path, expectedSize, &result.error)) return result;
    // At most two requests are made: a resumed one whose partial file proves unusable, then one
    // from the beginning. Success and ordinary failures leave after the first.
    for (int attempt = 0; attempt < 2; ++attempt) {
        if (!file.prepareAttempt(&result.error)) break;
        // A fresh object for each attempt, so that no range header, failure text or decision from
        // the first leaks into the second.
        FileAttempt once{file, progress, {}};
        result = once.run(url, options, cancel);
        if (!once.startOver(result)) break;
        file.startOver();  // once
    }
    // Every path after a successful open() ends here, failures included, so the file is closed
    // whatever happened.
    return file.close(result);
}

namespace {

// The desktop's transfers end inside the call: what is pending is done already.
class Finished : public Transfer::Pending {
public:
    explicit Finished(Transfer::Result r) { result = std::move(r); }
    // True from the first call, so code written to wait for a transfer that is still running works
    // here unchanged.
    bool poll() override { return true; }
};

}  // namespace

std::unique_ptr<Transfer::Pending> Transfer::startToMemory(const std::string& url, size_t maxBytes,
                                                           std::string* body,
                                                           const Options& options,
                                                           const Progress& progress,
                                                           const std::atomic<bool>* cancel) {
    // The whole transfer runs before this returns: `progress` is called from inside, `body` is
    // already filled, and only another thread can set `cancel` in the meantime.
    return std::make_unique<Finished>(
        fetchToMemory(url, maxBytes, body, options, progress, cancel));
}

std::unique_ptr<Transfer::Pending> Transfer::startToFile(
    const std::string& url, const std::string& path, uint64_t expectedSize, const Options& options,
    const Progress& progress, const std::atomic<bool>* cancel) {
    // Blocks in the same way; a failed download also comes back as a finished object, with the
    // reason in its result.
    return std::make_unique<Finished>(
        fetchToFile(url, path, expectedSize, options, progress, cancel));
}

}  // namespace engine
