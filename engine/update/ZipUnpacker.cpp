/*
 * Unpacks a zip archive into a directory in two passes over one open archive: the first judges the
 * entries by name, kind and declared size, the second writes them and counts the real bytes. A Job
 * opens the archive in its constructor, and each step() then judges a batch or writes one entry
 * until it returns false. The outcome, the error, the byte count and the list of created files
 * gather in one Result. Files written before a failure stay on disk, and that list tells the
 * caller which they are. unpack() drives the same Job to its end in one call.
 */
#include "engine/update/ZipUnpacker.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <zip.h>

#include <cerrno>
#include <cstring>
#include <memory>
#include <set>

#include "engine/base/Concat.h"
#include "engine/update/PackPath.h"

namespace engine {

namespace {

// The archive is only read, so it is discarded rather than closed with zip_close, which would
// write changes back.
struct ZipCloser {
    void operator()(zip_t* z) const { zip_discard(z); }
};
struct ZipFileCloser {
    void operator()(zip_file_t* f) const { zip_fclose(f); }
};

// Creates every missing parent of `relative` under `root`.
bool makeParents(const std::string& root, const std::string& relative, std::string* error) {
    // Only the parts before a slash are created: "a/b/c.txt" makes "a" and "a/b", and leaves
    // "c.txt" to the caller.
    for (size_t slash = relative.find('/'); slash != std::string::npos;
         slash = relative.find('/', slash + 1)) {
        std::string dir = root + "/" + relative.substr(0, slash);
        // An existing path is no failure here, since entries share folders; the lstat below
        // decides whether it is really a folder.
        if (mkdir(dir.c_str(), 0755) != 0 && errno != EEXIST) {
            *error = "cannot create " + dir + ": " + strerror(errno);
            return false;
        }
        struct stat st {};
        // lstat does not follow links, so a link standing in for a folder is refused even when it
        // points to a directory. Following it could put files outside `root`.
        if (lstat(dir.c_str(), &st) != 0 || !S_ISDIR(st.st_mode)) {
            *error = "not a directory: " + dir;
            return false;
        }
    }
    return true;
}

}  // namespace

// Returns null when the entry is acceptable, otherwise the reason.
const char* ZipUnpacker::checkEntry(std::string_view name, uint32_t unixMode) {
    // A type of 0 means the archive gives no Unix kind; the trailing slash alone then tells folder
    // from file. When a kind is given, it must agree with that slash.
    uint32_t type = unixMode & S_IFMT;
    if (type == S_IFLNK) return "link entry";
    bool directory = !name.empty() && name.back() == '/';
    if (type != 0 && type != S_IFREG && type != S_IFDIR) return "special file entry";
    if (type == S_IFDIR && !directory) return "directory entry without '/'";
    if (type == S_IFREG && directory) return "file entry ending with '/'";
    return PackPath::check(name, directory);
}

uint64_t ZipUnpacker::capForArchiveSize(uint64_t archiveSize) {
    // Sixteen times the archive plus 1 MiB: a 1 MiB archive may unpack to 17 MiB. The fixed part
    // leaves room for very small archives.
    return archiveSize * 16 + (uint64_t(1) << 20);
}

namespace {

using Archive = std::unique_ptr<zip_t, ZipCloser>;

// Opens the archive and checks its number of entries; null with the reason.
Archive openArchive(const std::string& archivePath, zip_int64_t* count, std::string* error) {
    int zipError = 0;
    // ZIP_CHECKCONS makes libzip run extra consistency checks and refuse an archive that fails
    // them.
    Archive archive(zip_open(archivePath.c_str(), ZIP_RDONLY | ZIP_CHECKCONS, &zipError));
    if (!archive) {
        // Without an archive there is only a numeric code, so a temporary error object turns it
        // into text. The text must be copied before zip_error_fini releases the object.
        zip_error_t e;
        zip_error_init_with_code(&e, zipError);
        *error = std::string("not a readable archive: ") + zip_error_strerror(&e);
        zip_error_fini(&e);
        return nullptr;
    }
    *count = zip_get_num_entries(archive.get(), 0);
    // The sign is tested before the cast, which would turn a negative count into a huge one.
    if (*count < 0 || uint64_t(*count) > ZipUnpacker::kMaxEntries) {
        *error = "archive has " + std::to_string(*count) + " entries, more than " +
                 std::to_string(ZipUnpacker::kMaxEntries);
        return nullptr;
    }
    return archive;
}

// The first pass: judges every entry (name, kind, encryption, repeats, declared
// sizes) before a byte is written.
struct EntryJudge {
    uint64_t maxTotalBytes = 0;
    // The running sum of declared file sizes over the entries judged so far.
    uint64_t declared = 0;
    // Holds files only; folder entries never get in, which finish() relies on.
    std::set<std::string> names;

    // False with the reason when entry `i` may not be unpacked.
    bool judge(zip_t* archive, zip_int64_t i, std::string* error) {
        zip_stat_t st;
        // libzip marks which fields it filled, so the name is used only when its bit is set.
        if (zip_stat_index(archive, zip_uint64_t(i), 0, &st) != 0 || !(st.valid & ZIP_STAT_NAME)) {
            *error = "unreadable entry " + std::to_string(i);
            return false;
        }
        std::string name = st.name;
        zip_uint8_t opsys = 0;
        zip_uint32_t attributes = 0;
        zip_file_get_external_attributes(archive, zip_uint64_t(i), 0, &opsys, &attributes);
        // Archives made on Unix keep the file mode in the upper 16 bits: 0x81A40000 gives 0x81A4,
        // which is octal 0100644, a regular file. For other systems those bits are not a mode, so
        // 0 is passed.
        uint32_t mode = opsys == ZIP_OPSYS_UNIX ? (attributes >> 16) : 0;
        if (const char* why = ZipUnpacker::checkEntry(name, mode)) {
            *error = std::string(why) + ": \"" + name + "\"";
            return false;
        }
        if ((st.valid & ZIP_STAT_ENCRYPTION_METHOD) && st.encryption_method != ZIP_EM_NONE) {
            *error = "encrypted entry: \"" + name + "\"";
            return false;
        }
        // Folders may repeat and add no bytes, so they skip the checks below.
        if (name.back() == '/') return true;
        // Caught here, a repeat costs nothing; in the second pass it would surface only after
        // files had been written.
        if (!names.insert(name).second) {
            *error = "entry given twice: \"" + name + "\"";
            return false;
        }
        declared += st.size;
        if (declared > maxTotalBytes) {
            *error = "archive unpacks to more than " + std::to_string(maxTotalBytes) + " bytes";
            return false;
        }
        return true;
    }

    // After the last entry: false with the reason when the archive as a whole fails.
    bool finish(std::string* error) const {
        // This also refuses an archive without entries, so the writing pass can count on at least
        // one.
        if (names.empty()) {
            // Signed or not, a pack archive without a file would install nothing.
            *error = "the archive holds no files";
            return false;
        }
        return true;
    }
};

// Copies one opened entry into `fd`, counting its bytes into `result`; false with
// the reason in `result.error`.
bool copyEntry(zip_file_t* entry, int fd, const std::string& name, const std::string& target,
               uint64_t declaredSize, uint64_t maxTotalBytes, const std::atomic<bool>* cancel,
               ZipUnpacker::Result& result) {
    char buffer[64 * 1024];
    uint64_t written = 0;
    for (;;) {
        // Looked at before each chunk of up to 64 KiB, so cancelling works in the middle of a
        // large file.
        if (cancel && cancel->load()) {
            result.error = "cancelled";
            return false;
        }
        zip_int64_t n = zip_fread(entry, buffer, sizeof buffer);
        if (n < 0) {
            result.error = "corrupt entry \"" + name + "\": " + zip_file_strerror(entry);
            return false;
        }
        if (n == 0) return true;
        written += uint64_t(n);
        result.bytes += uint64_t(n);
        // Two limits hold before the chunk is written: this entry's declared size, and the total
        // over the files of the whole job.
        if (written > declaredSize || result.bytes > maxTotalBytes) {
            result.error = "entry \"" + name + "\" larger than declared";
            return false;
        }
        for (zip_int64_t done = 0; done < n;) {
            // write may take only part of the chunk; the inner loop offers the remainder until all
            // of it is stored.
            ssize_t w = write(fd, buffer + done, size_t(n - done));
            if (w < 0 && errno == EINTR) continue;
            if (w <= 0) {
                result.error = "cannot write " + target + ": " + strerror(errno);
                return false;
            }
            done += w;
        }
    }
}

// The second pass for entry `i`: its folder, or its file written and synced. The
// counted bytes are checked again, as the declared sizes are the archive's word only.
bool writeEntry(zip_t* archive, zip_int64_t i, const std::string& directory, uint64_t maxTotalBytes,
                const std::atomic<bool>* cancel, ZipUnpacker::Result& result) {
    zip_stat_t st;
    zip_stat_index(archive, zip_uint64_t(i), 0, &st);
    std::string name = st.name;
    if (name.back() == '/') {
        // makeParents creates only what stands before a slash, so "a/b/" is passed as "a/b/." to
        // have "a/b" itself created.
        std::string dir = name.substr(0, name.size() - 1) + "/.";
        return makeParents(directory, dir, &result.error);
    }
    if (!makeParents(directory, name, &result.error)) return false;
    std::unique_ptr<zip_file_t, ZipFileCloser> entry(zip_fopen_index(archive, zip_uint64_t(i), 0));
    if (!entry) {
        result.error = "cannot read entry \"" + name + "\": " + zip_strerror(archive);
        return false;
    }
    std::string target = concat(directory, "/", name);
    // O_EXCL makes an existing file an error instead of overwriting it, and this is what yields
    // the EEXIST reported below.
    int fd = open(target.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0644);
    if (fd < 0) {
        result.error = errno == EEXIST ? "file given by two assets: \"" + name + "\""
                                       : "cannot create " + target + ": " + strerror(errno);
        return false;
    }
    result.files.push_back(name);  // listed at once, so a caller can clean up a half file
    bool ok = copyEntry(entry.get(), fd, name, target, st.size, maxTotalBytes, cancel, result);
    // Synced only after a full copy; after a failed one the earlier reason stands.
    if (ok && fsync(fd) != 0) {
        result.error = "cannot write " + target + ": " + strerror(errno);
        ok = false;
    }
    // The descriptor is closed in either case, but a close error is reported only when nothing
    // failed before it.
    if (close(fd) != 0 && ok) {
        result.error = "cannot write " + target + ": " + strerror(errno);
        ok = false;
    }
    return ok;
}

}  // namespace

// Inside Job the name Archive means this struct, not the pointer alias above. It keeps the open
// zip and the judge's running totals alive between steps.
struct ZipUnpacker::Job::Archive {
    std::unique_ptr<zip_t, ZipCloser> zip;
    EntryJudge judge;
};

ZipUnpacker::Job::Job(const std::string& archivePath, const std::string& directory,
                      uint64_t maxTotalBytes, const std::atomic<bool>* cancel)
    : _directory(directory), _maxTotalBytes(maxTotalBytes), _cancel(cancel) {
    zip_int64_t count = 0;
    // A failed opening leaves its reason in the result and marks the job ended, so the first
    // step() returns false at once.
    auto archive = openArchive(archivePath, &count, &_result.error);
    if (!archive) {
        _ended = true;
        return;
    }
    _archive = std::make_unique<Archive>();
    _archive->zip = std::move(archive);
    _archive->judge.maxTotalBytes = maxTotalBytes;
    _count = count;
}

// Defined after Job::Archive because deleting that struct needs its full definition.
ZipUnpacker::Job::~Job() = default;

// True means there is more to do; false means the end, with `_result.ok` telling success from
// failure.
bool ZipUnpacker::Job::step() {
    if (_ended) return false;
    zip_t* zip = _archive->zip.get();
    if (!_judgedAll) {
        // Judging is cheap: a batch of entries per step.
        for (int batch = 0; batch < kJudgedPerStep && _judged < _count; ++batch, ++_judged) {
            if (!_archive->judge.judge(zip, _judged, &_result.error)) {
                _ended = true;
                return false;
            }
        }
        if (_judged < _count) return true;
        if (!_archive->judge.finish(&_result.error)) {
            _ended = true;
            return false;
        }
        // The step that finishes judging writes nothing; the first entry is written by the next
        // call.
        _judgedAll = true;
        return true;
    }
    // One whole entry per step, however large; copyEntry watches the cancel flag meanwhile.
    if (!writeEntry(zip, _next, _directory, _maxTotalBytes, _cancel, _result)) {
        _ended = true;
        return false;
    }
    // Success is set only after the last entry is written, so a job dropped halfway never reads as
    // complete.
    if (++_next == _count) {
        _ended = true;
        _result.ok = true;
        return false;
    }
    return true;
}

ZipUnpacker::Result ZipUnpacker::unpack(const std::string& archivePath,
                                        const std::string& directory, uint64_t maxTotalBytes,
                                        const std::atomic<bool>* cancel) {
    Job job(archivePath, directory, maxTotalBytes, cancel);
    // The work happens in the condition; the loop ends on success and on failure alike.
    while (job.step()) {
    }
    return job.take();
}

}  // namespace engine
