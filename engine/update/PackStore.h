// The on-disk layout of one pack's storage directory, and the atomic install.
//
//   <storage>/sound_pack_xx  -> .pack/sound_pack_xx   one stable link per top-level name
//   <storage>/.pack          -> .packs/<generation>   the installed pack: one link,
//                                                     replaced by a single rename()
//   <storage>/.packs/<generation>/.manifest           its manifest (with installed files)
//   <storage>/.packs/<generation>/sound_pack_xx/...   its files
//   <storage>/.lock                                   held by the process running an update
//   <storage>/.staging/                               work area of an update
//       target.manifest, <sha256>.part, tree/
//
// Readers always go through the stable links, so they see either the whole old
// generation or the whole new one; a process killed at any point leaves the
// installed generation untouched, and cleanUp() sweeps what it left behind.
// Partial downloads are named by their expected SHA-256, so resuming can never mix
// the bytes of two different files.
#pragma once

#include <set>
#include <string>
#include <vector>

#include "engine/base/Task.h"
#include "engine/update/Manifest.h"

namespace engine {

class PackStore {
public:
    explicit PackStore(std::string storagePath);
    ~PackStore();
    PackStore(const PackStore&) = delete;
    PackStore& operator=(const PackStore&) = delete;
    // Moving hands the lock, if held, to the new owner.
    PackStore(PackStore&& other) noexcept;
    PackStore& operator=(PackStore&& other) noexcept;

    // Takes the storage's advisory lock (the file <storage>.lock) for one run, so
    // that two processes never build or switch the same pack at once. False, with
    // the reason, when another process holds it; unlock() gives it back.
    bool lock(std::string* error);
    void unlock();

    const std::string& getStoragePath() const { return _root; }
    std::string stagingPath() const { return _root + ".staging/"; }
    std::string treePath() const { return stagingPath() + "tree/"; }
    std::string partPath(const ManifestAsset& asset) const;

    // The manifest of the installed generation; false when nothing is installed.
    bool readInstalled(Manifest* out) const;
    // Whether every file the installed asset put in place is still there, with its
    // recorded size.
    bool hasInstalledFiles(const ManifestAsset& asset) const;
    // Whether the installed pack is whole as `installed` (its record) says: every
    // file of every asset reached through the public names as a regular file of its
    // recorded size and, with `hashes`, of its recorded SHA-256. False with the first
    // fault in `why`; `damaged`, when given, receives every file at fault.
    bool checkInstalled(const Manifest& installed, bool hashes, std::string* why,
                        std::vector<std::string>* damaged = nullptr) const;
    // Removes an installed file found damaged, so that the next update fetches its
    // asset again.
    void removeInstalledFile(const std::string& relative);
    // The manifest an interrupted or failed update was installing.
    bool readTarget(Manifest* out) const;
    bool saveTarget(const Manifest& manifest, std::string* error);

    // Creates the storage and staging directories and removes what an interrupted
    // run left: unused generations, a half-built tree, stray links. Partial
    // downloads stay for resuming; saveTarget() drops those the new target does
    // not name.
    bool prepare(std::string* error);
    // Starts the tree of the next generation with the files of the installed
    // assets in `keep` (hard links, copies where linking fails).
    bool beginTree(const Manifest& installed, const std::set<std::string>& keep,
                   std::string* error);
    // Puts an uncompressed asset's verified file into the tree (the download stays).
    bool addFileToTree(const std::string& from, const std::string& relative, std::string* error);
    // Makes the tree, with `manifest` as its record, the installed generation, after
    // checking that every file the record names is in the tree.
    bool commit(const Manifest& manifest, std::string* error);
    // The same, giving the frame back at `slice` between files (a page's update).
    Task<bool> commitInSlices(const Manifest& manifest, std::string* error, const Slice& slice,
                              Resumer& resumer);
    // Drops the staging area altogether.
    void discardStaging();

private:
    std::string currentGeneration() const;  // ".packs/<name>" or ""
    bool linkTopLevel(const std::string& name, std::string* error);

    std::string _root;  // ends with '/'
    int _lockFd = -1;
};

}  // namespace engine
