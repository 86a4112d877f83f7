// What every transfer obeys, whichever way its bytes come (libcurl on the desktop,
// the page's requests in a browser): the pace it must keep, and how a file
// download continues the part an earlier one left (Transfer::fetchToFile).
#pragma once

#include <chrono>
#include <cstdint>
#include <string>

#include "engine/update/Transfer.h"

namespace engine {

// Judges a transfer's progress against Transfer::Options: no byte for
// stallSeconds, fewer than minBytesPerSecond over a rateWindowSeconds window, or
// longer than deadlineSeconds in all, each end it with its own reason.
class TransferPace {
public:
    using Clock = std::chrono::steady_clock;

    explicit TransferPace(const Transfer::Options& options, Clock::time_point now = Clock::now());
    // False, with the reason, when the transfer must end; `received` counts the
    // body's bytes so far.
    bool check(uint64_t received, std::string* failure, Clock::time_point now = Clock::now());

private:
    double _stall, _minRate, _rateWindow, _deadline;
    Clock::time_point _started, _windowStart, _lastActivity;
    uint64_t _windowBytes = 0;
    int64_t _lastBytes = -1;
};

// The file a download goes into. A resumed download asks again for the last
// Transfer::kResumeOverlap bytes it holds and compares them with what arrives: only
// a server sending the same file from the same place may continue it. Any other
// answer starts the file over, once.
class PartialFile {
public:
    PartialFile() = default;
    PartialFile(const PartialFile&) = delete;
    PartialFile& operator=(const PartialFile&) = delete;
    ~PartialFile();

    // Opens (or creates) the file and sees how much of it an attempt may continue.
    bool open(const std::string& path, uint64_t expectedSize, std::string* error);
    // Before each attempt: empties the file when nothing of it is to be continued.
    bool prepareAttempt(std::string* error);
    // Where the attempt's range request starts; 0 for the whole file.
    uint64_t resumeFrom() const { return _have == 0 ? 0 : _have - Transfer::kResumeOverlap; }

    // Judges the head of the answer: an http `status` (0 for a file address, which
    // seeks exactly as asked), its declared `length` (-1 when unknown) and its
    // Content-Range. False, with the reason, when the body must not be taken.
    struct Head {
        bool http = true;
        long status = 200;
        int64_t length = -1;
        bool haveRange = false;
        uint64_t rangeStart = 0;
        int64_t rangeTotal = -1;  // -1 for "*"
    };
    bool accept(const Head& head, std::string* failure);
    // Takes the next `size` bytes of the body: the repeated ones are compared, the
    // rest written. False, with the reason, when they cannot be taken.
    bool write(const char* data, size_t size, std::string* failure);
    // After an attempt whose transfer succeeded: false when the server's file ended
    // inside what is stored.
    bool complete(std::string* failure);
    // After a failed attempt: whether what is stored must go (a refused range, a
    // different file); 416 is a refused range too.
    bool mustStartOver(long status) const;
    // Forgets the stored part for the next attempt.
    void startOver();

    uint64_t received() const { return _offset; }
    uint64_t expectedSize() const { return _expectedSize; }
    // Closes the file; a failed close spoils a successful `result`.
    Transfer::Result close(Transfer::Result result);

private:
    bool refuse(std::string why, std::string* failure, bool startOver);

    int _fd = -1;
    uint64_t _have = 0, _expectedSize = 0;
    uint64_t _offset = 0;  // where the body's next byte goes, decided by accept()
    bool _accepted = false;
    bool _startOver = false;
};

}  // namespace engine
