// Transfers in a browser page: the page's own HTTP request, answered in full before
// the call returns (the page has no thread to wait on), with the same rules as the
// desktop's transfers: http and https only (an address of the game's own files,
// "file:" or a bare path, is taken relative to the page), error statuses never
// become a body, a size cap, and resumption only from exactly the range asked for.
// The browser sends no credentials (the request is anonymous) and follows its own
// redirects.
#include <emscripten.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>

#include "engine/update/Transfer.h"

// One GET; the body lands in a buffer the caller frees. `status` 0 when the request
// could not be made; `error` then says why.
// clang-format off
EM_JS(int, moxalo_http_get, (const char* url, double rangeFrom, int* status, double* length,
                              double* rangeStart, double* rangeTotal, char** body, int* bodySize,
                              char** error), {
    var address = UTF8ToString(url);
    var request = new XMLHttpRequest();
    try {
        request.open("GET", new URL(address, location.href).href, false);
        request.overrideMimeType("text/plain; charset=x-user-defined");
        if (rangeFrom > 0) request.setRequestHeader("Range", "bytes=" + rangeFrom + "-");
        request.send(null);
    } catch (e) {
        var text = String(e.message || e);
        var size = lengthBytesUTF8(text) + 1;
        var out = _malloc(size);
        stringToUTF8(text, out, size);
        HEAP32[error >> 2] = out;
        HEAP32[status >> 2] = 0;
        return 0;
    }
    HEAP32[status >> 2] = request.status;
    var declared = request.getResponseHeader("Content-Length");
    HEAPF64[length >> 3] = declared === null ? -1 : Number(declared);
    var range = request.getResponseHeader("Content-Range") || "";
    var dash = range.indexOf("-"), slash = range.lastIndexOf("/");
    var ranged = range.indexOf("bytes ") === 0 && dash > 6 && slash > dash;
    HEAPF64[rangeStart >> 3] = ranged ? Number(range.slice(6, dash)) : -1;
    HEAPF64[rangeTotal >> 3] = ranged ? Number(range.slice(slash + 1)) : -1;
    var data = request.responseText || "";
    var bytes = _malloc(data.length + 1);
    for (var i = 0; i < data.length; i++) HEAPU8[bytes + i] = data.charCodeAt(i) & 0xff;
    HEAP32[body >> 2] = bytes;
    HEAP32[bodySize >> 2] = data.length;
    // A declared length the body does not reach: the connection broke.
    if (declared !== null && Number(declared) !== data.length) HEAP32[status >> 2] = -1;
    return 1;
});
// clang-format on

namespace engine {
namespace {

constexpr uint64_t kOverlap = Transfer::kResumeOverlap;

struct Answer {
    long status = 0;  // -1: cut short
    double length = -1, rangeStart = -1, rangeTotal = -1;
    std::string body;
    std::string error;
};

// The game's own files sit beside the page: "file:///voice_packs/x" (an address made
// from the asset tree's place) and "/voice_packs/x" are the page's "voice_packs/x",
// wherever on its server the page is.
std::string pageAddress(const std::string& url) {
    if (url.find("://") != std::string::npos && url.rfind("file://", 0) != 0) return url;
    std::string path = url.rfind("file://", 0) == 0 ? url.substr(7) : url;
    size_t start = path.find_first_not_of('/');
    return start == std::string::npos ? "" : path.substr(start);
}

Answer get(const std::string& url, uint64_t rangeFrom) {
    Answer answer;
    int status = 0, size = 0;
    char *body = nullptr, *error = nullptr;
    moxalo_http_get(pageAddress(url).c_str(), double(rangeFrom), &status, &answer.length,
                    &answer.rangeStart, &answer.rangeTotal, &body, &size, &error);
    answer.status = status;
    if (body) answer.body.assign(body, size_t(size));
    if (error) answer.error = error;
    std::free(body);
    std::free(error);
    if (status == 0 && answer.error.empty()) answer.error = "the request failed";
    if (status == -1) answer.error = "the connection broke";
    return answer;
}

bool cancelled(const std::atomic<bool>* cancel) { return cancel && cancel->load(); }

}  // namespace

Transfer::Result Transfer::fetchToMemory(const std::string& url, size_t maxBytes, std::string* body,
                                         const Options&, const Progress& progress,
                                         const std::atomic<bool>* cancel) {
    body->clear();
    Result result;
    if (cancelled(cancel)) {
        result.error = "cancelled";
        return result;
    }
    Answer answer = get(url, 0);
    result.status = answer.status > 0 ? answer.status : 0;
    if (answer.status <= 0) {
        result.error = answer.error;
    } else if (answer.status != 200) {
        result.error = "server answered " + std::to_string(answer.status);
    } else if (answer.body.size() > maxBytes) {
        result.error = "document larger than " + std::to_string(maxBytes) + " bytes";
    } else {
        *body = std::move(answer.body);
        if (progress) progress(body->size(), body->size());
        result.ok = true;
    }
    return result;
}

Transfer::Result Transfer::fetchToFile(const std::string& url, const std::string& path,
                                       uint64_t expectedSize, const Options&,
                                       const Progress& progress, const std::atomic<bool>* cancel) {
    Result result;
    int fd = open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
    if (fd < 0) {
        result.error = "cannot open " + path + ": " + strerror(errno);
        return result;
    }
    struct stat st {};
    fstat(fd, &st);
    uint64_t have = uint64_t(st.st_size);
    if (have > expectedSize || have <= kOverlap) have = 0;

    for (int attempt = 0; attempt < 2; ++attempt) {
        result = Result{};
        if (cancelled(cancel)) {
            result.error = "cancelled";
            break;
        }
        if (have == 0 && ftruncate(fd, 0) != 0) {
            result.error = std::string("cannot reset partial file: ") + strerror(errno);
            break;
        }
        uint64_t resumeFrom = have == 0 ? 0 : have - kOverlap;
        Answer answer = get(url, resumeFrom);
        result.status = answer.status > 0 ? answer.status : 0;
        bool startOver = false;
        if (answer.status <= 0) {
            result.error = answer.error;
        } else if (answer.status == 416 && resumeFrom > 0) {
            result.error = "range request refused";
            startOver = true;
        } else if (answer.status != 200 && answer.status != 206) {
            result.error = "server answered " + std::to_string(answer.status);
        } else if (answer.status == 200 && answer.body.size() != expectedSize) {
            result.error = "server sends " + std::to_string(answer.body.size()) +
                           " bytes, the manifest gives " + std::to_string(expectedSize);
            startOver = resumeFrom > 0;
        } else if (answer.status == 200 && resumeFrom > 0) {
            result.error = "range request refused";
            startOver = true;
        } else if (answer.status == 206 && (answer.rangeStart != double(resumeFrom) ||
                                            answer.rangeTotal != double(expectedSize))) {
            result.error = "range request refused";
            startOver = true;
        } else if (resumeFrom + answer.body.size() > expectedSize) {
            result.error = "body longer than the " + std::to_string(expectedSize) +
                           " bytes the manifest gives";
        } else if (resumeFrom + answer.body.size() < have) {
            result.error = "the stored part differs from the server's file";
            startOver = true;
        } else {
            // The overlap is compared, not written; the rest goes after it.
            size_t overlap = size_t(have - resumeFrom);
            std::string stored(overlap, '\0');
            if (overlap > 0 &&
                (pread(fd, stored.data(), overlap, off_t(resumeFrom)) != ssize_t(overlap) ||
                 std::memcmp(stored.data(), answer.body.data(), overlap) != 0)) {
                result.error = "the stored part differs from the server's file";
                startOver = true;
            } else {
                const char* data = answer.body.data() + overlap;
                size_t size = answer.body.size() - overlap, done = 0;
                while (done < size) {
                    ssize_t n = pwrite(fd, data + done, size - done, off_t(have + done));
                    if (n <= 0) break;
                    done += size_t(n);
                }
                if (done < size) {
                    result.error = std::string("cannot write the download: ") + strerror(errno);
                } else {
                    result.ok = true;
                    result.resumed = resumeFrom > 0;
                    if (progress) progress(have + size, expectedSize);
                }
            }
        }
        if (!startOver) break;
        have = 0;  // start over, once
    }
    if (close(fd) != 0 && result.ok) {
        result.ok = false;
        result.error = std::string("cannot write the download: ") + strerror(errno);
    }
    return result;
}

}  // namespace engine
