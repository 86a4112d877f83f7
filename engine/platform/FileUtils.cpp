/*
 * Turns file names into full paths and reads, writes and moves files on disk. A relative name is
 * tried under the root, then under the search paths in order, each try answered from a cached
 * listing of its folder. Functions that change the disk drop the listings they may have made
 * stale, and the next look-up lists the folder anew. _listingMutex guards the listings and
 * expected names, _writableMutex the last created writable path; the root and search paths have no
 * lock.
 */
#include "engine/platform/FileUtils.h"

#include <sys/stat.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <system_error>

#include "engine/base/Log.h"
#include "engine/base/ServiceRegistry.h"

namespace fs = std::filesystem;

namespace engine {

namespace {
std::string withSlash(std::string path) {
    if (!path.empty() && path.back() != '/') path += '/';
    return path;
}
}  // namespace

FileUtils* FileUtils::getInstance() {
    return ServiceRegistry::obtain<FileUtils>(
               [] { return std::shared_ptr<FileUtils>(new FileUtils()); })
        .get();
}

FileUtils::FileUtils() {
    std::error_code error;
    _root = withSlash(fs::current_path(error).string());
}

void FileUtils::setDefaultResourceRootPath(const std::string& root) {
    std::error_code error;
    fs::path absolute = fs::absolute(root, error);
    _root = withSlash(absolute.lexically_normal().string());
    forgetListing("");
    // Resolves the paths again from their given form: "img" was "/a/img/" under "/a/" and becomes
    // "/b/img/" under "/b/". A copy goes in because setSearchPaths clears _requestedPaths before
    // reading its argument.
    setSearchPaths(std::vector<std::string>(_requestedPaths));
}

std::string FileUtils::resolveDirectory(const std::string& path) const {
    if (isAbsolutePath(path)) return withSlash(path);
    return withSlash(_root + path);
}

// Resolved directories are compared, so "img" and "img/" count as one, and a path already in the
// list keeps its place even when `front` is true. Both lists get the same insert and stay paired
// by index.
void FileUtils::addSearchPath(const std::string& path, bool front) {
    std::string full = resolveDirectory(path);
    for (const std::string& existing : _searchPaths)
        if (existing == full) return;
    if (front) {
        _searchPaths.insert(_searchPaths.begin(), full);
        _requestedPaths.insert(_requestedPaths.begin(), path);
    } else {
        _searchPaths.push_back(full);
        _requestedPaths.push_back(path);
    }
}

void FileUtils::setSearchPaths(const std::vector<std::string>& paths) {
    forgetListing("");
    _searchPaths.clear();
    _requestedPaths.clear();
    for (const std::string& path : paths) addSearchPath(path);
}

std::string FileUtils::fullPathForFilename(const std::string& name) const {
    if (name.empty()) return "";
    std::error_code error;
    if (isAbsolutePath(name))
        return fs::is_regular_file(name, error) || isExpected(name) ? name : "";
    std::string candidate = _root + name;
    if (isListedFile(candidate)) return candidate;
    for (const std::string& dir : _searchPaths) {
        candidate = dir + name;
        if (isListedFile(candidate)) return candidate;
    }
    return "";
}

bool FileUtils::isListedFile(const std::string& path) const {
    size_t slash = path.rfind('/');
    if (slash == std::string::npos) return false;
    std::string dir = path.substr(0, slash + 1);
    std::string base = path.substr(slash + 1);
    std::lock_guard<std::mutex> lock(_listingMutex);
    auto it = _listings.find(dir);
    if (it == _listings.end()) {
        // One listing answers every later question about the folder.
        std::unordered_set<std::string> names;
        std::error_code error;
        fs::directory_iterator entries(dir, error), end;
        for (; !error && entries != end; entries.increment(error)) {
            // A separate error code, so that one entry whose type cannot be read does not end the
            // loop.
            std::error_code ignored;
            if (entries->is_regular_file(ignored))
                names.insert(entries->path().filename().string());
        }
        // A missing folder is stored with no names, so later misses do not list it again.
        it = _listings.emplace(dir, std::move(names)).first;
    }
    // A hit is not checked on the disk: a file removed by other means stays found until its
    // listing is dropped.
    if (it->second.count(base)) return true;
    // Not listed: the file may have come since (written by someone else), so a
    // miss is checked on the disk.
    std::error_code error;
    // An expected file does not join the listing, so clearExpectedFiles() is enough to make it
    // missing again.
    if (!fs::is_regular_file(path, error)) return _expected.count(path) > 0;
    it->second.insert(base);
    return true;
}

void FileUtils::forgetListing(const std::string& path) const {
    std::lock_guard<std::mutex> lock(_listingMutex);
    if (path.empty()) {
        _listings.clear();
        return;
    }
    // A closing slash is stepped over: "/a/b/" and "/a/b" both give "/a/". Each listing starting
    // with "/a/" is then dropped, siblings such as "/a/c/" included.
    size_t slash = path.rfind('/', path.back() == '/' ? path.size() - 2 : std::string::npos);
    std::string dir = slash == std::string::npos ? path : path.substr(0, slash + 1);
    // The folder itself, its parent's entry and everything below it.
    for (auto it = _listings.begin(); it != _listings.end();)
        it = it->first.compare(0, dir.size(), dir) == 0 ? _listings.erase(it) : std::next(it);
}

void FileUtils::expectFiles(std::vector<std::string> paths) {
    std::lock_guard<std::mutex> lock(_listingMutex);
    // Compared as text, so the paths must be spelled just as the look-up builds them, directory
    // plus name.
    _expected.insert(std::make_move_iterator(paths.begin()), std::make_move_iterator(paths.end()));
}

void FileUtils::clearExpectedFiles() {
    std::lock_guard<std::mutex> lock(_listingMutex);
    _expected.clear();
}

bool FileUtils::isExpected(const std::string& path) const {
    std::lock_guard<std::mutex> lock(_listingMutex);
    return _expected.count(path) > 0;
}

bool FileUtils::isFileExist(const std::string& name) const {
    return !fullPathForFilename(name).empty();
}

std::vector<uint8_t> FileUtils::getDataFromFile(const std::string& name) const {
    // An absolute name is opened at once: no separate probe of it.
    std::string full = isAbsolutePath(name) ? name : fullPathForFilename(name);
    if (full.empty()) return {};
    FILE* file = fopen(full.c_str(), "rb");
    if (!file) return {};
    struct stat info;
    // On Linux fopen can open a folder for reading, so other kinds of file are turned away here.
    if (fstat(fileno(file), &info) != 0 || !S_ISREG(info.st_mode)) {
        fclose(file);
        return {};
    }
    // One read into a buffer of the file's size; a file that grows meanwhile is read on.
    std::vector<uint8_t> data(size_t(info.st_size));
    size_t used = data.empty() ? 0 : fread(data.data(), 1, data.size(), file);
    data.resize(used);
    uint8_t buffer[65536];
    size_t n;
    while ((n = fread(buffer, 1, sizeof buffer, file)) > 0)
        data.insert(data.end(), buffer, buffer + n);
    fclose(file);
    return data;
}

std::string FileUtils::getStringFromFile(const std::string& name) const {
    std::vector<uint8_t> data = getDataFromFile(name);
    return std::string(data.begin(), data.end());
}

bool FileUtils::writeDataToFile(const std::vector<uint8_t>& data,
                                const std::string& fullPath) const {
    // Placed in the target's own folder, so that the rename can swap it in as one step; a failed
    // write returns earlier and leaves the old file as it was.
    std::string temporary = fullPath + ".tmp";
    {
        std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
        if (!out) {
            log("FileUtils: cannot write %s", fullPath.c_str());
            return false;
        }
        out.write(reinterpret_cast<const char*>(data.data()), std::streamsize(data.size()));
        // Small data may sit in the stream's buffer until now, so a full disk may show only after
        // the flush.
        out.flush();
        if (!out) {
            log("FileUtils: cannot write %s", fullPath.c_str());
            return false;
        }
    }
    forgetListing(fullPath);
    return renameFile(temporary, fullPath);
}

bool FileUtils::writeStringToFile(const std::string& data, const std::string& fullPath) const {
    return writeDataToFile(std::vector<uint8_t>(data.begin(), data.end()), fullPath);
}

std::string FileUtils::getWritablePath() const {
    std::string path = _writablePath;
    if (path.empty()) {
        const char* xdg = getenv("XDG_DATA_HOME");
        const char* home = getenv("HOME");
        path = xdg && *xdg ? std::string(xdg) + "/moxalo"
                           : std::string(home ? home : "/tmp") + "/.local/share/moxalo";
    }
    path = withSlash(path);
    std::lock_guard<std::mutex> lock(_writableMutex);
    // A failed creation is not remembered, so the next call tries again. createDirectory takes
    // _listingMutex while _writableMutex is held; taking them in the other order elsewhere could
    // deadlock.
    if (path != _createdWritablePath && createDirectory(path)) _createdWritablePath = path;
    return path;
}

void FileUtils::setWritablePath(const std::string& path) {
    // An empty path brings back the default taken from the environment.
    _writablePath = withSlash(path);
    std::lock_guard<std::mutex> lock(_writableMutex);
    _createdWritablePath.clear();
}

bool FileUtils::createDirectory(const std::string& path) const {
    std::error_code error;
    fs::create_directories(path, error);
    forgetListing(withSlash(path));
    // Asks for the end state, so a folder that was already there counts as success.
    return fs::is_directory(path, error);
}

bool FileUtils::removeFile(const std::string& path) const {
    std::error_code error;
    forgetListing(path);
    return fs::remove(path, error);
}

bool FileUtils::removeDirectory(const std::string& path) const {
    std::error_code error;
    fs::remove_all(path, error);
    forgetListing(withSlash(path));
    {
        std::lock_guard<std::mutex> lock(_writableMutex);
        _createdWritablePath.clear();  // it may have been inside
    }
    // A folder that did not exist is no error and gives true, unlike in removeFile.
    return !error;
}

bool FileUtils::renameFile(const std::string& from, const std::string& to) const {
    std::error_code error;
    fs::rename(from, to, error);
    forgetListing(from);
    forgetListing(to);
    if (error)
        log("FileUtils: cannot rename %s to %s (%s)", from.c_str(), to.c_str(),
            error.message().c_str());
    return !error;
}

}  // namespace engine
