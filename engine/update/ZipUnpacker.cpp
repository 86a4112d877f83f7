/*
 * Unpacks an archive in two passes over its entries. The first only reads the archive's directory
 * and refuses the whole archive on a bad name, kind, encryption, repeated file or declared total.
 * The second creates parent directories and files, counting the real bytes against the same
 * limits. Both passes stop at the first error and return it in the Result, whose file list then
 * names what was already created, so cleaning up is left to the caller.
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

struct ZipCloser {
    // zip_discard closes without trying to write changes back, which suits an archive that is only
    // read.
    void operator()(zip_t* z) const { zip_discard(z); }
};
struct ZipFileCloser {
    void operator()(zip_file_t* f) const { zip_fclose(f); }
};

// Creates every missing parent of `relative` under `root`.
bool makeParents(const std::string& root, const std::string& relative, std::string* error) {
    // For "a/b/c.txt" this creates "a" and then "a/b". The last component is never created, as no
    // slash follows it.
    for (size_t slash = relative.find('/'); slash != std::string::npos;
         slash = relative.find('/', slash + 1)) {
        std::string dir = root + "/" + relative.substr(0, slash);
        // EEXIST is normal, since many entries share parents, but it does not say what exists
        // there; the lstat below finds out.
        if (mkdir(dir.c_str(), 0755) != 0 && errno != EEXIST) {
            *error = "cannot create " + dir + ": " + strerror(errno);
            return false;
        }
        struct stat st {};
        // lstat does not follow links, so a symbolic link standing in for a directory is refused
        // rather than written through.
        if (lstat(dir.c_str(), &st) != 0 || !S_ISDIR(st.st_mode)) {
            *error = "not a directory: " + dir;
            return false;
        }
    }
    return true;
}

}  // namespace

const char* ZipUnpacker::checkEntry(std::string_view name, uint32_t unixMode) {
    // Keeps only the file type bits: 0100644 gives S_IFREG, 0120777 gives S_IFLNK. Type 0 means
    // the archive tells no kind, and then the trailing '/' alone decides.
    uint32_t type = unixMode & S_IFMT;
    if (type == S_IFLNK) return "link entry";
    bool directory = !name.empty() && name.back() == '/';
    if (type != 0 && type != S_IFREG && type != S_IFDIR) return "special file entry";
    // The kind and the name must agree, because unpack() goes by the trailing '/' alone when it
    // chooses between making a directory and writing a file.
    if (type == S_IFDIR && !directory) return "directory entry without '/'";
    if (type == S_IFREG && directory) return "file entry ending with '/'";
    return PackPath::check(name, directory);
}

uint64_t ZipUnpacker::capForArchiveSize(uint64_t archiveSize) {
    // Sixteen times the size plus 1 MiB: a 10 MiB archive may unpack to 161 MiB. The fixed part
    // leaves room for tiny archives of well-compressed text.
    return archiveSize * 16 + (uint64_t(1) << 20);
}

ZipUnpacker::Result ZipUnpacker::unpack(const std::string& archivePath,
                                        const std::string& directory, uint64_t maxTotalBytes,
                                        const std::atomic<bool>* cancel) {
    Result result;
    int zipError = 0;
    // ZIP_CHECKCONS adds libzip's consistency checks on opening, so an archive whose records
    // contradict each other fails here.
    std::unique_ptr<zip_t, ZipCloser> archive(
        zip_open(archivePath.c_str(), ZIP_RDONLY | ZIP_CHECKCONS, &zipError));
    if (!archive) {
        zip_error_t e;
        zip_error_init_with_code(&e, zipError);
        result.error = std::string("not a readable archive: ") + zip_error_strerror(&e);
        zip_error_fini(&e);
        return result;
    }
    zip_int64_t count = zip_get_num_entries(archive.get(), 0);
    if (count < 0 || uint64_t(count) > kMaxEntries) {
        result.error = "archive has " + std::to_string(count) + " entries, more than " +
                       std::to_string(kMaxEntries);
        return result;
    }

    // First pass: judge the whole archive before writing a byte.
    uint64_t declared = 0;
    std::set<std::string> names;
    for (zip_int64_t i = 0; i < count; ++i) {
        zip_stat_t st;
        if (zip_stat_index(archive.get(), zip_uint64_t(i), 0, &st) != 0 ||
            !(st.valid & ZIP_STAT_NAME)) {
            result.error = "unreadable entry " + std::to_string(i);
            return result;
        }
        std::string name = st.name;
        zip_uint8_t opsys = 0;
        zip_uint32_t attributes = 0;
        zip_file_get_external_attributes(archive.get(), zip_uint64_t(i), 0, &opsys, &attributes);
        // Unix archivers keep the mode in the upper 16 bits: 0x81A40000 gives 0x81A4, which is
        // 0100644. For other systems those bits have no such meaning, so 0 is passed.
        uint32_t mode = opsys == ZIP_OPSYS_UNIX ? (attributes >> 16) : 0;
        if (const char* why = checkEntry(name, mode)) {
            result.error = std::string(why) + ": \"" + name + "\"";
            return result;
        }
        if ((st.valid & ZIP_STAT_ENCRYPTION_METHOD) && st.encryption_method != ZIP_EM_NONE) {
            result.error = "encrypted entry: \"" + name + "\"";
            return result;
        }
        // Directories carry no data and may be listed more than once, so they skip the duplicate
        // and size checks.
        if (name.back() == '/') continue;
        if (!names.insert(name).second) {
            result.error = "entry given twice: \"" + name + "\"";
            return result;
        }
        declared += st.size;
        if (declared > maxTotalBytes) {
            result.error =
                "archive unpacks to more than " + std::to_string(maxTotalBytes) + " bytes";
            return result;
        }
    }

    // Second pass: write. The counted bytes are checked again, as the declared
    // sizes are the archive's word only.
    char buffer[64 * 1024];
    for (zip_int64_t i = 0; i < count; ++i) {
        zip_stat_t st;
        zip_stat_index(archive.get(), zip_uint64_t(i), 0, &st);
        std::string name = st.name;
        if (name.back() == '/') {
            // makeParents() leaves out the last component, so "/." is added to have the directory
            // itself made: "a/b/" becomes "a/b/.", which creates "a" and "a/b".
            std::string dir = name.substr(0, name.size() - 1) + "/.";
            if (!makeParents(directory, dir, &result.error)) return result;
            continue;
        }
        if (!makeParents(directory, name, &result.error)) return result;
        std::unique_ptr<zip_file_t, ZipFileCloser> entry(
            zip_fopen_index(archive.get(), zip_uint64_t(i), 0));
        if (!entry) {
            result.error = "cannot read entry \"" + name + "\": " + zip_strerror(archive.get());
            return result;
        }
        std::string target = concat(directory, "/", name);
        // O_EXCL makes creation fail on anything already there, be it a file of an earlier
        // archive, a link or a directory. That is how the promise never to overwrite is kept.
        int fd = open(target.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0644);
        if (fd < 0) {
            result.error = errno == EEXIST ? "file given by two assets: \"" + name + "\""
                                           : "cannot create " + target + ": " + strerror(errno);
            return result;
        }
        result.files.push_back(name);  // listed at once, so a caller can clean up a half file
        uint64_t written = 0;
        bool failed = false;
        while (!failed) {
            // Polled before each block of at most 64 KiB, so cancelling also works in the middle
            // of a large entry.
            if (cancel && cancel->load()) {
                result.error = "cancelled";
                failed = true;
                break;
            }
            zip_int64_t n = zip_fread(entry.get(), buffer, sizeof buffer);
            if (n < 0) {
                result.error = "corrupt entry \"" + name + "\": " + zip_file_strerror(entry.get());
                failed = true;
                break;
            }
            if (n == 0) break;
            written += uint64_t(n);
            result.bytes += uint64_t(n);
            // Checked before the block is written, so the excess never reaches the disk. `written`
            // holds the entry to its own declared size, `result.bytes` the archive to the total.
            if (written > st.size || result.bytes > maxTotalBytes) {
                result.error = "entry \"" + name + "\" larger than declared";
                failed = true;
                break;
            }
            for (zip_int64_t done = 0; done < n;) {
                // write() may take only part of the block, so the loop continues from `done`, and
                // an interrupted call is repeated.
                ssize_t w = write(fd, buffer + done, size_t(n - done));
                if (w < 0 && errno == EINTR) continue;
                if (w <= 0) {
                    result.error = "cannot write " + target + ": " + strerror(errno);
                    failed = true;
                    break;
                }
                done += w;
            }
        }
        // Forces the data to storage, so that a late disk error fails the unpacking instead of
        // going unnoticed.
        if (!failed && fsync(fd) != 0) {
            result.error = "cannot write " + target + ": " + strerror(errno);
            failed = true;
        }
        // Reached on failure too, so the descriptor is not leaked; the first error is the one
        // kept.
        if (close(fd) != 0 && !failed) {
            result.error = "cannot write " + target + ": " + strerror(errno);
            failed = true;
        }
        if (failed) return result;
    }
    result.ok = true;
    return result;
}

}  // namespace engine
