// One transfer through libcurl, run on the calling (worker) thread (in a browser
// page: the page's own requests, see TransferWeb.cpp): http, https and
// file addresses only, redirects only to http and https, connect and stall
// timeouts, a minimum rate and an overall deadline, a hard cap on the body size and cancellation
// from another thread. Nothing about the user or the device is sent: no user agent, no cookies, no
// credentials, only what the address itself says.
#pragma once

#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

namespace engine {

class Transfer {
public:
    // Bytes a resumed transfer fetches again to compare with what it holds.
    static constexpr uint64_t kResumeOverlap = 4096;

    struct Options {
        long connectTimeoutSeconds = 20;
        double stallSeconds = 30;  // no byte for this long aborts the transfer
        // A server that sends a byte now and then is given up on too: a transfer
        // that gets fewer than minBytesPerSecond on average over any rateWindowSeconds,
        // or takes longer than deadlineSeconds in all, fails.
        double minBytesPerSecond = 1024;
        double rateWindowSeconds = 60;
        double deadlineSeconds = 30 * 60;
    };
    struct Result {
        bool ok = false;
        std::string error;     // why it failed, for the log and the error event
        long status = 0;       // HTTP status; 0 for file addresses
        bool resumed = false;  // true when the bytes were appended to a partial file
    };
    // Bytes received so far (a resumed transfer counts the bytes it already had)
    // and the expected total, 0 when unknown. Called on the transfer's thread.
    using Progress = std::function<void(uint64_t received, uint64_t total)>;

    // Fetches a small document (manifest, version file) of at most `maxBytes`.
    static Result fetchToMemory(const std::string& url, size_t maxBytes, std::string* body,
                                const Options& options, const Progress& progress,
                                const std::atomic<bool>* cancel);
    // Fetches into the file at `path`. When the file already holds part of the body,
    // asks for the rest with a range request that repeats the last few kilobytes it
    // holds, and continues only when the server answers with exactly that range of a
    // file of `expectedSize` bytes whose repeated bytes match the stored ones; any
    // other answer starts the file over. A full answer whose declared length is not
    // `expectedSize` is refused before a byte is written. The body may not exceed
    // `expectedSize`.
    static Result fetchToFile(const std::string& url, const std::string& path,
                              uint64_t expectedSize, const Options& options,
                              const Progress& progress, const std::atomic<bool>* cancel);

    // The same transfers as something to wait for, for work that must not block
    // its thread (a page has only the frame thread). The desktop's are done when
    // start*() returns; a page's go on in the browser and end in a poll(). The
    // body, the path's file and the cancel flag must outlive the Pending;
    // destroying it cancels the transfer.
    class Pending {
    public:
        virtual ~Pending() = default;
        // Moves the transfer on (time-outs, cancellation, the answer); true once it
        // has ended and `result` holds how.
        virtual bool poll() = 0;
        Result result;
    };
    static std::unique_ptr<Pending> startToMemory(const std::string& url, size_t maxBytes,
                                                  std::string* body, const Options& options,
                                                  const Progress& progress,
                                                  const std::atomic<bool>* cancel);
    static std::unique_ptr<Pending> startToFile(const std::string& url, const std::string& path,
                                                uint64_t expectedSize, const Options& options,
                                                const Progress& progress,
                                                const std::atomic<bool>* cancel);
};

}  // namespace engine
