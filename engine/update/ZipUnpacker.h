// Unpacks a pack archive with libzip into a directory the update owns. Every entry
// is checked before anything is written: names must pass PackPath, links and
// special files are refused, encrypted entries too, and the total unpacked size is
// capped as is the number of entries, so a hostile or broken archive writes nothing outside the
// directory and cannot fill the disk.
#pragma once

#include <atomic>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class ZipUnpacker {
public:
    struct Result {
        bool ok = false;
        std::string error;
        std::vector<std::string> files;  // regular files written, relative to the directory
        uint64_t bytes = 0;
    };

    // nullptr when an entry of this name and kind may be unpacked, else why not.
    // `unixMode` is the entry's Unix mode (0 when the archive gives none).
    static const char* checkEntry(std::string_view name, uint32_t unixMode);
    // The cap for an archive of `archiveSize` bytes: generous for media, which barely
    // compresses, and for text, but far below what a crafted archive expands to.
    static uint64_t capForArchiveSize(uint64_t archiveSize);
    // At most this many entries in one archive: thousands of empty files cost
    // nothing to send but fill a phone's directory tables.
    static constexpr uint64_t kMaxEntries = 10000;

    // Files already present in `directory` are never overwritten: an entry that
    // names one is an error, so two assets cannot claim the same file.
    static Result unpack(const std::string& archivePath, const std::string& directory,
                         uint64_t maxTotalBytes, const std::atomic<bool>* cancel);

    // The same a piece at a time, for work that gives its thread back between
    // steps: the archive is opened when the job is made, the first steps judge every
    // entry (nothing is written before all passed), then each step writes one.
    class Job {
    public:
        Job(const std::string& archivePath, const std::string& directory, uint64_t maxTotalBytes,
            const std::atomic<bool>* cancel);
        ~Job();
        Job(const Job&) = delete;
        Job& operator=(const Job&) = delete;
        // Judges the next entries or writes the next one; false once the job has
        // ended (done or failed).
        bool step();
        Result take() { return std::move(_result); }

    private:
        struct Archive;
        std::unique_ptr<Archive> _archive;
        std::string _directory;
        uint64_t _maxTotalBytes;
        const std::atomic<bool>* _cancel;
        static constexpr int kJudgedPerStep = 64;
        int64_t _count = 0, _judged = 0, _next = 0;
        bool _judgedAll = false, _ended = false;
        Result _result;
    };
};

}  // namespace engine
