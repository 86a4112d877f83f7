// Files by relative name through an ordered list of search paths, and the
// writable directory. Relative search paths are taken from the resource root
// (the asset tree the host names); the root itself is always searched first, so
// a name given from the root costs one probe. Each folder of the asset tree is
// listed once and later questions about it are answered from the listing;
// writes, renames and removals through this class refresh it, and so does
// setting the root or the search paths. Safe to read from worker threads
// while the search paths stay as they are.
#pragma once

#include <cstdint>
#include <mutex>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <vector>

namespace engine {

class FileUtils {
public:
    static FileUtils* getInstance();

    void setDefaultResourceRootPath(const std::string& root);
    const std::string& getDefaultResourceRootPath() const { return _root; }
    void addSearchPath(const std::string& path, bool front = false);
    void setSearchPaths(const std::vector<std::string>& paths);
    // Full directories, each ending with '/'.
    const std::vector<std::string>& getSearchPaths() const { return _searchPaths; }

    // The first existing file of that name; absolute names are returned as they
    // are when they exist. Empty when nothing is found.
    std::string fullPathForFilename(const std::string& name) const;
    bool isFileExist(const std::string& name) const;
    bool isAbsolutePath(const std::string& path) const { return !path.empty() && path[0] == '/'; }

    // Whole file in binary mode; empty when it cannot be read.
    std::vector<uint8_t> getDataFromFile(const std::string& name) const;
    std::string getStringFromFile(const std::string& name) const;
    // Writes through a temporary file and a rename, so a reader never sees half a file.
    bool writeStringToFile(const std::string& data, const std::string& fullPath) const;
    bool writeDataToFile(const std::vector<uint8_t>& data, const std::string& fullPath) const;

    // Ends with '/'; created on first use (once per path, not per call).
    std::string getWritablePath() const;
    void setWritablePath(const std::string& path);

    bool createDirectory(const std::string& path) const;
    bool removeFile(const std::string& path) const;
    bool removeDirectory(const std::string& path) const;
    bool renameFile(const std::string& from, const std::string& to) const;

    // Files (full paths) that are on their way, answered as existing until
    // clearExpectedFiles(): a page receives part of its asset tree after the game
    // has started and has looked its files up (see ContentArrival). One that never
    // comes then fails where it is read, as a missing file does.
    void expectFiles(std::vector<std::string> paths);
    void clearExpectedFiles();

private:
    FileUtils();
    std::string resolveDirectory(const std::string& path) const;
    bool isListedFile(const std::string& path) const;
    bool isExpected(const std::string& path) const;
    // Drops the listings of the folder holding `path` (all of them when empty).
    void forgetListing(const std::string& path) const;

    std::string _root;
    std::vector<std::string> _searchPaths;
    std::vector<std::string> _requestedPaths;  // as given, re-resolved when the root changes
    std::string _writablePath;
    mutable std::mutex _writableMutex;
    mutable std::mutex _listingMutex;
    mutable std::unordered_map<std::string, std::unordered_set<std::string>>
        _listings;                              // folder -> files
    mutable std::string _createdWritablePath;   // the path created last
    std::unordered_set<std::string> _expected;  // guarded by _listingMutex
};

}  // namespace engine
