// Sections: the pace, the partial file.
#include "engine/update/TransferRules.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>

namespace engine {

// All three clocks start at the same instant, so waiting for the connection or the first byte
// already counts against the rate window and the deadline.
TransferPace::TransferPace(const Transfer::Options& options, Clock::time_point now)
    : _stall(options.stallSeconds),
      _minRate(options.minBytesPerSecond),
      _rateWindow(options.rateWindowSeconds),
      _deadline(options.deadlineSeconds),
      _started(now),
      _windowStart(now),
      _lastActivity(now) {}

// Tests the deadline first, then the rate, then the stall, so the first broken rule gives the
// reason. It updates the window and the activity mark as it goes; `received` must not fall below
// the window's start count, because the subtraction is unsigned.
bool TransferPace::check(uint64_t received, std::string* failure, Clock::time_point now) {
    auto seconds = [&](Clock::time_point since) {
        return std::chrono::duration<double>(now - since).count();
    };
    char text[96];
    // A deadline of zero or less switches this rule off.
    if (_deadline > 0 && seconds(_started) > _deadline) {
        snprintf(text, sizeof text, "not done after %.1f s", _deadline);
        *failure = text;
        return false;
    }
    // Windows follow one another rather than slide, and each is judged at the first check after it
    // has run its length, over the time that really passed. With 1024 bytes/s and 60 s, a check at
    // 61 s with 61000 bytes gives 1000 bytes/s and fails.
    if (_minRate > 0 && _rateWindow > 0 && seconds(_windowStart) >= _rateWindow) {
        double rate = double(received - _windowBytes) / seconds(_windowStart);
        if (rate < _minRate) {
            snprintf(text, sizeof text, "slower than %.0f bytes/s over %.1f s (%.1f bytes/s)",
                     _minRate, _rateWindow, rate);
            *failure = text;
            return false;
        }
        // Counting starts afresh here, so a fast beginning cannot make up for a slow stretch
        // later.
        _windowStart = now;
        _windowBytes = received;
    }
    // `_lastBytes` starts at -1, so the first check counts as activity even with nothing received.
    if (int64_t(received) != _lastBytes) {
        _lastBytes = int64_t(received);
        _lastActivity = now;
    } else if (seconds(_lastActivity) > _stall) {
        snprintf(text, sizeof text, "no data for %.1f s", _stall);
        *failure = text;
        return false;
    }
    return true;
}

// ---------------------------------------------------------------- the partial file

PartialFile::~PartialFile() {
    if (_fd >= 0) ::close(_fd);
}

bool PartialFile::open(const std::string& path, uint64_t expectedSize, std::string* error) {
    _expectedSize = expectedSize;
    // There is no O_TRUNC, as the part left by an earlier download must survive the opening.
    _fd = ::open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
    if (_fd < 0) {
        *error = "cannot open " + path + ": " + strerror(errno);
        return false;
    }
    // Larger than the file should be, or too short to compare its last bytes: no
    // use continuing it.
    struct stat st {};
    fstat(_fd, &st);
    _have = uint64_t(st.st_size);
    // With 10000 bytes stored, the request starts at 5904; with 4096 or fewer it starts at 0. A
    // file already at full size is still continued, which fetches just the overlap for comparison.
    if (_have > expectedSize || _have <= Transfer::kResumeOverlap) _have = 0;
    return true;
}

bool PartialFile::prepareAttempt(std::string* error) {
    _accepted = false;
    _startOver = false;
    _offset = 0;
    // Emptying the file keeps an old, longer tail from remaining behind the new bytes.
    if (_have == 0 && ftruncate(_fd, 0) != 0) {
        *error = std::string("cannot reset partial file: ") + strerror(errno);
        return false;
    }
    return true;
}

bool PartialFile::refuse(std::string why, std::string* failure, bool startOver) {
    *failure = std::move(why);
    // Once set, the flag stays set until the next prepareAttempt(), so a later refusal cannot
    // clear it.
    _startOver = _startOver || startOver;
    return false;
}

bool PartialFile::accept(const Head& head, std::string* failure) {
    _accepted = true;
    uint64_t from = resumeFrom();
    if (head.http) {
        if (head.status != 200 && head.status != 206)
            return refuse("server answered " + std::to_string(head.status), failure, false);
        if (head.status == 200) {
            // An unknown length (-1) passes here; write() still caps the body at the expected
            // size.
            if (head.length >= 0 && uint64_t(head.length) != _expectedSize) {
                return refuse("server sends " + std::to_string(head.length) +
                                  " bytes, the manifest gives " + std::to_string(_expectedSize),
                              failure, from > 0);
            }
            // A 200 sends the file from byte 0, which does not fit an attempt that asked for a
            // later start.
            if (from > 0) return refuse("range request refused", failure, true);
            _offset = 0;
            return true;
        }
        // 206: exactly the range asked for, of a file of the expected size.
        if (!head.haveRange || head.rangeStart != from ||
            head.rangeTotal != int64_t(_expectedSize)) {
            return refuse("range request refused", failure, true);
        }
    }
    _offset = from;  // file addresses seek exactly as asked
    return true;
}

bool PartialFile::write(const char* data, size_t size, std::string* failure) {
    // Checked before anything is stored, so no byte of an oversized chunk reaches the file.
    if (_offset + size > _expectedSize) {
        return refuse(
            "body longer than the " + std::to_string(_expectedSize) + " bytes the manifest gives",
            failure, false);
    }
    // The overlap: compared, not written.
    while (size > 0 && _offset < _have) {
        char stored[4096];
        size_t n = std::min<size_t>({size, size_t(_have - _offset), sizeof stored});
        // A short read counts as a difference, as the bytes could not be confirmed.
        if (pread(_fd, stored, n, off_t(_offset)) != ssize_t(n) || memcmp(stored, data, n) != 0)
            return refuse("the stored part differs from the server's file", failure, true);
        data += n;
        size -= n;
        _offset += n;
    }
    size_t done = 0;
    while (done < size) {
        // pwrite may take fewer bytes than offered, so the loop goes on from where it stopped; an
        // interrupted call is simply repeated.
        ssize_t n = pwrite(_fd, data + done, size - done, off_t(_offset + done));
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) {
            return refuse(
                std::string("cannot write the download: ") + (n < 0 ? strerror(errno) : "no space"),
                failure, false);
        }
        done += size_t(n);
    }
    _offset += size;
    return true;
}

bool PartialFile::complete(std::string* failure) {
    // Without a body, accept() may never have run, so the offset is set here to where the body
    // would have begun.
    if (!_accepted) {  // an empty body
        _accepted = true;
        _offset = resumeFrom();
    }
    if (_offset < _have)
        return refuse("the stored part differs from the server's file", failure, true);
    return true;
}

bool PartialFile::mustStartOver(long status) const {
    // Status 416 matters only when a later start was asked for; a request for the whole file gains
    // nothing from starting over.
    return _startOver || (resumeFrom() > 0 && status == 416);
}

// Only the count is cleared; the file itself is emptied by the next prepareAttempt().
void PartialFile::startOver() { _have = 0; }

Transfer::Result PartialFile::close(Transfer::Result result) {
    // An earlier failure keeps its own reason, even when closing fails as well.
    if (_fd >= 0 && ::close(_fd) != 0 && result.ok) {
        result.ok = false;
        result.error = std::string("cannot write the download: ") + strerror(errno);
    }
    // Keeps the destructor from closing the same descriptor again.
    _fd = -1;
    return result;
}

}  // namespace engine
