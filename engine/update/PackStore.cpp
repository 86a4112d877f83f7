// Sections: file helpers, reading the record, preparing, building the tree, commit.
#include "engine/update/PackStore.h"

#include <fcntl.h>
#include <stdlib.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <utility>

#include "engine/base/Concat.h"
#include "engine/update/PackPath.h"
#include "engine/update/Sha256.h"

namespace fs = std::filesystem;

namespace engine {

namespace {

constexpr const char* kRecordName = ".manifest";  // a dot name never clashes with pack files

// Fails when the file cannot be opened or is longer than Manifest::kMaxTextSize. `out` may have
// been overwritten even then, so use it only after a true result.
bool readSmallFile(const std::string& path, std::string* out) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return false;
    std::ostringstream text;
    text << in.rdbuf();
    *out = text.str();
    return out->size() <= Manifest::kMaxTextSize;
}

// A new or renamed entry survives a power loss only once the directory holding it is synced too.
// Errors are not reported: a directory that cannot be opened is skipped.
void syncDirectory(const std::string& path) {
    int fd = open(path.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd >= 0) {
        fsync(fd);
        close(fd);
    }
}

std::string parentOf(const std::string& path) {
    // The search starts one character before the last, so a trailing slash does not count: "a/b/"
    // and "a/b" both give "a/". With no slash at all the parent is ".".
    size_t slash = path.find_last_of('/', path.size() > 1 ? path.size() - 2 : 0);
    return slash == std::string::npos ? "." : path.substr(0, slash + 1);
}

// Writes through a temporary file and a rename, so that the file is either the
// old one or the complete new one.
bool writeFileDurably(const std::string& path, const std::string& data, std::string* error) {
    std::string temporary = path + ".new";
    int fd = open(temporary.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    bool ok = fd >= 0;
    for (size_t done = 0; ok && done < data.size();) {
        ssize_t n = write(fd, data.data() + done, data.size() - done);
        // A signal can interrupt write() before it takes a byte; the same bytes are then offered
        // again. A short write is no error either: if 3 of 10 bytes are taken, the next round
        // starts at offset 3.
        if (n < 0 && errno == EINTR) continue;
        ok = n > 0;
        if (ok) done += size_t(n);
    }
    // The bytes must reach the disk before the rename, or a power loss could leave the final name
    // on an incomplete file.
    ok = ok && fsync(fd) == 0;
    if (fd >= 0 && close(fd) != 0) ok = false;
    ok = ok && rename(temporary.c_str(), path.c_str()) == 0;
    if (!ok) {
        *error = "cannot write " + path + ": " + strerror(errno);
        unlink(temporary.c_str());
        return false;
    }
    syncDirectory(parentOf(path));
    return true;
}

bool makeParents(const std::string& path, std::string* error) {
    std::error_code ec;
    fs::create_directories(fs::path(path).parent_path(), ec);
    if (ec) *error = "cannot create the folder of " + path + ": " + ec.message();
    return !ec;
}

bool copyFile(const std::string& from, const std::string& to, std::string* error) {
    std::error_code ec;
    // Without an overwrite option copy_file refuses an existing target, so this fallback cannot
    // replace a file already placed in the tree.
    fs::copy_file(from, to, ec);
    int fd = ec ? -1 : open(to.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd >= 0) {
        fsync(fd);
        close(fd);
    }
    if (ec) *error = "cannot copy " + from + ": " + ec.message();
    return !ec;
}

// The set folds the many files under one folder into a single name, so commitInSlices() makes one
// link for each.
std::set<std::string> topLevelNames(const Manifest& manifest) {
    std::set<std::string> names;
    for (const auto& [id, asset] : manifest.getAssets()) {
        for (const std::string& f : asset.files) names.insert(PackPath::topLevel(f));
    }
    return names;
}

// Ownership is read from the link text alone: it must begin with ".pack/". The `.pack` link itself
// points to ".packs/...", which has an "s" where the slash should be, so sweeps that use this test
// leave it in place. Anything that is not a symbolic link makes readlink() fail and counts as
// foreign.
bool isOwnLink(const std::string& path, std::string* target = nullptr) {
    char buffer[4096];
    ssize_t n = readlink(path.c_str(), buffer, sizeof buffer - 1);
    if (n < 0) return false;
    // readlink() does not end the text with a zero byte, so the length it returns has to bound the
    // string.
    std::string value(buffer, size_t(n));
    if (target) *target = value;
    return value.rfind(".pack/", 0) == 0;
}

}  // namespace

PackStore::PackStore(std::string storagePath) : _root(std::move(storagePath)) {
    // Paths are built by plain appending, which relies on the final slash: "data" becomes "data/".
    // The empty test comes first because back() is undefined on an empty string.
    if (_root.empty() || _root.back() != '/') _root += '/';
}

std::string PackStore::partPath(const ManifestAsset& asset) const {
    return stagingPath() + asset.sha256 + ".part";
}

// The `.pack` link is the sole record of which generation is installed. The result is relative to
// `_root`, such as ".packs/g-a1B2c3". A missing link, or one pointing outside ".packs/", counts as
// nothing installed.
std::string PackStore::currentGeneration() const {
    char buffer[4096];
    ssize_t n = readlink((_root + ".pack").c_str(), buffer, sizeof buffer - 1);
    if (n <= 0) return "";
    std::string target(buffer, size_t(n));
    return target.rfind(".packs/", 0) == 0 ? target : "";
}

bool PackStore::readInstalled(Manifest* out) const {
    std::string generation = currentGeneration();
    std::string text;
    if (generation.empty() || !readSmallFile(_root + generation + "/" + kRecordName, &text)) {
        return false;
    }
    return Manifest::parse(text, Manifest::Kind::Full, out, nullptr);
}

namespace {

// Why installed file `i` of `asset`, at `path`, is not as recorded, or "" when it is.
std::string installedFileFault(const ManifestAsset& asset, size_t i, const std::string& path,
                               bool hashes) {
    struct stat st {};
    if (stat(path.c_str(), &st) != 0) return asset.files[i] + " is missing";
    if (!S_ISREG(st.st_mode)) return asset.files[i] + " is not a file";
    if (i < asset.fileSizes.size() && uint64_t(st.st_size) != asset.fileSizes[i])
        return asset.files[i] + " has " + std::to_string(st.st_size) + " bytes, not " +
               std::to_string(asset.fileSizes[i]);
    if (hashes && i < asset.fileHashes.size() && Sha256::hexOfFile(path) != asset.fileHashes[i])
        return asset.files[i] + " does not match its SHA-256";
    return "";
}

}  // namespace

// Looks into the generation folder itself, not through the public links, so a lost top-level link
// does not make an asset count as missing. lstat() also turns down a symbolic link standing where
// a regular file belongs, which the stat() in installedFileFault() would follow.
bool PackStore::hasInstalledFiles(const ManifestAsset& asset) const {
    std::string generation = currentGeneration();
    if (generation.empty()) return false;
    for (size_t i = 0; i < asset.files.size(); ++i) {
        struct stat st {};
        std::string path = concat(_root, generation, "/", asset.files[i]);
        if (lstat(path.c_str(), &st) != 0 || !S_ISREG(st.st_mode) ||
            !installedFileFault(asset, i, path, false).empty()) {
            return false;
        }
    }
    return true;
}

bool PackStore::checkInstalled(const Manifest& installed, bool hashes, std::string* why,
                               std::vector<std::string>* damaged) const {
    bool whole = true;
    for (const auto& [id, asset] : installed.getAssets()) {
        for (size_t i = 0; i < asset.files.size(); ++i) {
            // Through the public names: what the game itself reads.
            std::string fault = installedFileFault(asset, i, _root + asset.files[i], hashes);
            if (fault.empty()) continue;
            if (whole && why) *why = fault;
            whole = false;
            // Without a list to fill, the first fault settles the answer. With one, the walk goes
            // on to collect the rest, while `why` keeps the first.
            if (!damaged) return false;
            damaged->push_back(asset.files[i]);
        }
    }
    return whole;
}

void PackStore::removeInstalledFile(const std::string& relative) {
    std::string generation = currentGeneration();
    // The path is checked before it is joined to the generation folder, since the result is about
    // to be unlinked.
    if (generation.empty() || PackPath::check(relative)) return;
    std::string path = concat(_root, generation, "/", relative);
    struct stat st {};
    // Once the name is gone, hasInstalledFiles() returns false for the asset that lists it.
    // Directories are left alone.
    if (lstat(path.c_str(), &st) == 0 && !S_ISDIR(st.st_mode)) unlink(path.c_str());
}

bool PackStore::readTarget(Manifest* out) const {
    std::string text;
    return readSmallFile(stagingPath() + "target.manifest", &text) &&
           Manifest::parse(text, Manifest::Kind::Full, out, nullptr);
}

bool PackStore::saveTarget(const Manifest& manifest, std::string* error) {
    // Partial downloads of files the new target does not name are useless now.
    std::set<std::string> wanted;
    // These names must match those partPath() builds, or downloads that could still be resumed
    // would be deleted here.
    for (const auto& [id, asset] : manifest.getAssets()) wanted.insert(asset.sha256 + ".part");
    std::error_code ec;
    for (const auto& entry : fs::directory_iterator(stagingPath(), ec)) {
        std::string name = entry.path().filename().string();
        if (name.size() > 5 && name.substr(name.size() - 5) == ".part" && !wanted.count(name)) {
            fs::remove(entry.path(), ec);
        }
    }
    return writeFileDurably(stagingPath() + "target.manifest", manifest.toJson(), error);
}

PackStore::~PackStore() { unlock(); }

PackStore::PackStore(PackStore&& other) noexcept
    : _root(std::move(other._root)), _lockFd(std::exchange(other._lockFd, -1)) {}

PackStore& PackStore::operator=(PackStore&& other) noexcept {
    // Assigning an object to itself must not reach unlock(), which would give up the lock it is
    // meant to keep.
    if (this != &other) {
        unlock();
        _root = std::move(other._root);
        // Leaving -1 behind keeps the other object's destructor from closing the descriptor that
        // now belongs here.
        _lockFd = std::exchange(other._lockFd, -1);
    }
    return *this;
}

bool PackStore::lock(std::string* error) {
    if (_lockFd >= 0) return true;
    std::error_code ec;
    fs::create_directories(_root, ec);
    std::string path = _root + ".lock";
    int fd = open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
    if (fd < 0) {
        *error = "cannot open " + path + ": " + strerror(errno);
        return false;
    }
    // LOCK_NB makes a busy lock fail at once instead of waiting. The kernel ties the lock to the
    // open descriptor, so it also ends when the process dies, and a leftover `.lock` file blocks
    // nobody.
    if (flock(fd, LOCK_EX | LOCK_NB) != 0) {
        *error = errno == EWOULDBLOCK ? "another process is updating " + _root
                                      : "cannot lock " + path + ": " + strerror(errno);
        close(fd);
        return false;
    }
    _lockFd = fd;
    return true;
}

void PackStore::unlock() {
    if (_lockFd < 0) return;
    close(_lockFd);  // closing gives the lock back
    _lockFd = -1;
}

// Call this with the lock held: it deletes work that another running update would still be using.
// Only failing to create the staging folder is reported; the sweeping is best effort.
bool PackStore::prepare(std::string* error) {
    std::error_code ec;
    fs::create_directories(stagingPath(), ec);
    if (ec) {
        *error = "cannot create " + stagingPath() + ": " + ec.message();
        return false;
    }
    fs::remove_all(treePath(), ec);
    fs::remove(stagingPath() + "pack.new", ec);
    fs::remove_all(stagingPath() + "displaced", ec);
    // With no valid `.pack` link this is empty and matches no folder, so every generation is
    // removed.
    std::string current = currentGeneration();
    for (const auto& entry : fs::directory_iterator(_root + ".packs", ec)) {
        if (".packs/" + entry.path().filename().string() != current)
            fs::remove_all(entry.path(), ec);
    }
    // Links to top-level names the installed generation no longer has.
    for (const auto& entry : fs::directory_iterator(_root, ec)) {
        std::string path = entry.path().string();
        // exists() follows the link through `.pack` into the installed generation, so an own link
        // that leads nowhere is stale. A commit that stopped after linking new names but before
        // the switch leaves such links.
        if (isOwnLink(path) && !fs::exists(entry.path(), ec)) fs::remove(entry.path(), ec);
    }
    return true;
}

bool PackStore::beginTree(const Manifest& installed, const std::set<std::string>& keep,
                          std::string* error) {
    std::error_code ec;
    fs::remove_all(treePath(), ec);
    fs::create_directories(treePath(), ec);
    if (ec || !fs::is_directory(treePath(), ec)) {
        *error = "cannot create " + treePath() + ": " + (ec ? ec.message() : "not a folder");
        return false;
    }
    std::string generation = currentGeneration();
    for (const std::string& id : keep) {
        auto it = installed.getAssets().find(id);
        // An unknown id is passed over without an error. If the new manifest still names its
        // files, the check at the start of the commit finds them missing.
        if (it == installed.getAssets().end() || generation.empty()) continue;
        for (const std::string& file : it->second.files) {
            std::string from = concat(_root, generation, "/", file);
            std::string to = treePath() + file;
            if (!makeParents(to, error)) return false;
            // A hard link shares its data with the installed file, so files in the tree must not
            // be rewritten in place: that would change the running generation too.
            if (link(from.c_str(), to.c_str()) != 0 && !copyFile(from, to, error)) return false;
        }
    }
    return true;
}

bool PackStore::addFileToTree(const std::string& from, const std::string& relative,
                              std::string* error) {
    std::string to = treePath() + relative;
    if (!makeParents(to, error)) return false;
    struct stat st {};
    // lstat() sees any entry, even a dangling link, so two assets cannot silently claim one path.
    // Files carried over by beginTree() count as well.
    if (lstat(to.c_str(), &st) == 0) {
        *error = "file given by two assets: \"" + relative + "\"";
        return false;
    }
    // Linked, not moved: the verified download stays for a retry until the commit.
    return link(from.c_str(), to.c_str()) == 0 || copyFile(from, to, error);
}

bool PackStore::linkTopLevel(const std::string& name, std::string* error) {
    std::string path = _root + name;
    std::string wanted = ".pack/" + name;
    std::string target;
    struct stat st {};
    if (lstat(path.c_str(), &st) == 0) {
        // A link already pointing to the right place is left untouched, so names present in both
        // generations stay readable throughout the commit.
        if (isOwnLink(path, &target) && target == wanted) return true;
        // Something we did not put there: set it aside; it goes with the staging area.
        std::error_code ec;
        fs::create_directories(stagingPath() + "displaced", ec);
        if (rename(path.c_str(), (stagingPath() + "displaced/" + name).c_str()) != 0) {
            *error = "cannot move aside " + path + ": " + strerror(errno);
            return false;
        }
    }
    // The target is relative and runs through `.pack`, so this link need not change when the
    // generation does. A brand-new name leads nowhere until the switch.
    if (symlink(wanted.c_str(), path.c_str()) != 0) {
        *error = "cannot link " + path + ": " + strerror(errno);
        return false;
    }
    return true;
}

bool PackStore::commit(const Manifest& manifest, std::string* error) {
    Slice unlimited;
    Resumer resumer;
    // The task holds references to these locals and to the arguments. It is declared last and so
    // destroyed first, while they still exist.
    Task<bool> task = commitInSlices(manifest, error, unlimited, resumer);
    task.resume();  // nothing stops without a budget
    return task.result();
}

// The caller must keep `manifest`, `error`, `slice` and `resumer` alive until the task ends, since
// the coroutine stores only references. A failure before the `.pack` rename leaves the old
// generation installed, and prepare() sweeps the remains.
Task<bool> PackStore::commitInSlices(const Manifest& manifest, std::string* error,
                                     const Slice& slice, Resumer& resumer) {
    for (const auto& [id, asset] : manifest.getAssets()) {
        for (const std::string& file : asset.files) {
            struct stat st {};
            if (lstat((treePath() + file).c_str(), &st) != 0 || !S_ISREG(st.st_mode)) {
                *error = concat("asset ", id, ": file \"", file, "\" is missing from the new pack");
                co_return false;
            }
            co_await slice(resumer);
        }
    }
    // The record is written into the tree before the move, so no generation can become current
    // without the manifest readInstalled() looks for.
    if (!writeFileDurably(treePath() + kRecordName, manifest.toJson(), error)) co_return false;
    co_await slice(resumer);
    std::error_code ec;
    // The walk yields what lies below the tree but not the tree folder itself, which is why that
    // one is synced separately afterwards.
    for (const auto& entry : fs::recursive_directory_iterator(treePath(), ec)) {
        if (entry.is_directory(ec)) syncDirectory(entry.path().string());
        co_await slice(resumer);
    }
    syncDirectory(treePath());
    // From here on the switch is made in one go.

    fs::create_directories(_root + ".packs", ec);
    std::string pattern = _root + ".packs/g-XXXXXX";
    // mkdtemp() replaces the X characters in `pattern` itself and creates the folder, which
    // reserves a name no other generation has.
    if (!mkdtemp(pattern.data())) {
        *error = std::string("cannot create a generation folder: ") + strerror(errno);
        co_return false;
    }
    std::string generationName = ".packs/" + fs::path(pattern).filename().string();
    std::string tree = treePath();
    // The trailing slash goes so that the path names the directory entry itself. rename() may
    // replace the folder just made because it is still empty.
    tree.pop_back();
    if (rename(tree.c_str(), pattern.c_str()) != 0) {
        *error = std::string("cannot move the new pack in place: ") + strerror(errno);
        co_return false;
    }
    syncDirectory(_root + ".packs");

    std::set<std::string> names = topLevelNames(manifest);
    // Links come before the switch, so that every public name already exists when the new
    // generation becomes current.
    for (const std::string& name : names) {
        if (!linkTopLevel(name, error)) co_return false;
    }
    // Must be read before the rename below; afterwards the link names the new generation and the
    // old folder could not be found for removal.
    std::string previous = currentGeneration();
    std::string next = stagingPath() + "pack.new";
    unlink(next.c_str());
    // symlink() cannot replace an existing link but rename() can, in one step, so readers find
    // either the old target or the new. The text is relative to the storage root and resolves
    // properly only after the move out of staging.
    if (symlink(generationName.c_str(), next.c_str()) != 0 ||
        rename(next.c_str(), (_root + ".pack").c_str()) != 0) {
        *error = std::string("cannot switch to the new pack: ") + strerror(errno);
        co_return false;
    }
    syncDirectory(_root);

    // The new generation is in place; what follows only tidies up.
    if (!previous.empty() && previous != generationName) fs::remove_all(_root + previous, ec);
    for (const auto& entry : fs::directory_iterator(_root, ec)) {
        std::string name = entry.path().filename().string();
        // The pack no longer has this top-level name. Entries that are not own links are not
        // touched.
        if (!names.count(name) && isOwnLink(entry.path().string())) fs::remove(entry.path(), ec);
    }
    discardStaging();
    co_return true;
}

void PackStore::discardStaging() {
    std::error_code ec;
    fs::remove_all(stagingPath(), ec);
}

}  // namespace engine
