// Keeps one downloadable pack up to date from its manifests. Created with the path
// of the local manifest (looked up through the search paths) and the storage
// directory the pack lives in. update() compares the installed or local manifest
// with the remote version file and manifest and installs every changed asset;
// downloadFailedAssets() retries only what failed last time. A pack is installed
// whole or not at all (see PackStore); a failure, a cancelled run or a killed
// process leaves the installed pack and its manifest as they were. Remote
// manifests must be signed (setManifestKey); one fetched over http or https may
// name only http and https addresses, so a server cannot point the game at its
// own disk. Addresses may be relative to the manifest that names them (see
// Manifest::resolveAddresses): the local manifest's from the file it was read from,
// a remote manifest's from its own address and inside its folder.
//
// Threads: the calls below are made on the engine thread. Transfers, checks and
// unpacking run on one worker thread per run, which never touches engine objects
// (a build without threads runs them on the engine thread instead, a slice of a
// few milliseconds each frame, while its transfers go on in the browser):
// every event is posted to the engine thread and dispatched there as a custom event
// named getEventName() whose user data is the AssetUpdateEvent (listen with
// AssetUpdateEventListener). Reference-counted; releasing the last reference
// cancels the run and waits for its worker; events still queued for it are dropped.
#pragma once

#include <atomic>
#include <functional>
#include <memory>
#include <mutex>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "engine/base/Ref.h"
#include "engine/base/Task.h"
#include "engine/update/AssetUpdateEvent.h"
#include "engine/update/Manifest.h"
#include "engine/update/PackStore.h"
#include "engine/update/Transfer.h"

namespace engine {

class AssetUpdateManager : public Ref {
public:
    enum class State { Idle, Running, UpToDate, Finished, Failed };

    // How events reach listeners. `post` is called on the worker thread and must run
    // its function on the engine thread; `dispatch` then hands the event out. The
    // default posts through the director's scheduler and dispatches through its
    // event dispatcher.
    struct Delivery {
        std::function<void(std::function<void()>)> post;
        std::function<void(const std::string& eventName, AssetUpdateEvent& event)> dispatch;
    };

    // Autoreleased, like every engine object; keep it in a RefPtr.
    static AssetUpdateManager* create(const std::string& localManifestPath,
                                      const std::string& storagePath);
    bool init(const std::string& localManifestPath, const std::string& storagePath);
    ~AssetUpdateManager() override;

    void update();
    void downloadFailedAssets();
    // The cheap check, on the engine thread: true when a pack is installed with every
    // file its record names, of the recorded size; otherwise false with why.
    bool checkInstalledPack(std::string* why) const;
    // The thorough check on the worker: every installed file against its recorded
    // SHA-256. Ends with PackVerified, or PackDamaged once the damaged files are
    // removed (an update then fetches their assets again).
    void verifyInstalledPack();

    State getState() const { return _state.load(); }
    bool isRunning() const { return _state.load() == State::Running; }
    const std::string& getEventName() const { return _eventName; }
    const std::string& getStoragePath() const { return _store.getStoragePath(); }
    const std::string& getLocalManifestPath() const { return _localManifestPath; }
    // The assets that failed in the last run, by id.
    std::set<std::string> getFailedAssets() const;

    void setTransferOptions(const Transfer::Options& options) { _options = options; }
    // Files (relative to the storage directory) a pack must hold to be installed: an
    // update whose pack lacks one fails and installs nothing, and an installed pack
    // without one fails checkInstalledPack(). Set before update().
    void setRequiredFiles(std::vector<std::string> files) { _requiredFiles = std::move(files); }
    // The Ed25519 public key (64 hex digits) that signs remote manifests. A remote
    // manifest is trusted only with a valid signature by this key; without a key,
    // or with a missing or bad signature, an update changes nothing and fails with
    // ManifestParseFailed. Set before update().
    void setManifestKey(std::string publicKeyHex) { _manifestKey = std::move(publicKeyHex); }
    // For programs and tests that run without the director; set before update().
    void setDelivery(Delivery delivery) { _delivery = std::move(delivery); }
    static Delivery engineDelivery();

private:
    AssetUpdateManager();
    template <typename T, typename... Args>
    friend T* engine::create(Args&&...);

    enum class Mode { Full, FailedOnly, Verify };
    struct Run;

    void awaitVerification();
    void start(Mode mode, std::string localText, bool haveLocal, std::string localAddress);
    // The run is a task (Task.h) that stops only where it has no thread of its own.
    Task<> work(Run& run);
    Task<bool> chooseTarget(Run& run);
    bool chooseCurrent(Run& run, Manifest* current);
    Task<bool> checkVersionFile(Run& run, const Manifest& current);
    Task<bool> fetchRemoteManifest(Run& run, const Manifest& current);
    void listNeededAssets(Run& run);
    Task<Transfer::Result> fetchDocument(Run& run, std::string url, AssetUpdateEvent::File file,
                                         std::string* body);
    Task<std::string> hashFile(Run& run, std::string path);
    Task<bool> downloadAssets(Run& run);
    Task<> install(Run& run);
    void verify(Run& run);
    // Records the size and SHA-256 of each file of `asset` as unpacked in the tree.
    Task<> recordFiles(Run& run, ManifestAsset& asset);
    // Without threads: one slice of the run, each frame.
    void slice();
    void stopSlices();
    void upToDate(Run& run);
    void setFailed(std::set<std::string> ids);
    void emit(AssetUpdateEvent::Kind kind, AssetUpdateEvent::File file, const std::string& assetId,
              const std::string& message, float percent);
    void progress(Run& run, AssetUpdateEvent::File file, const std::string& assetId, float percent);
    void finish(State state, AssetUpdateEvent::Kind kind, const std::string& message,
                float percent);

    Task<bool> checkSignature(Run& run, std::string manifestUrl, const std::string& body);
    // Which required files `root` lacks, said in a few words; "" when none.
    std::string missingRequiredFiles(const std::string& root) const;

    std::string _localManifestPath;
    std::string _manifestKey;
    PackStore _store{std::string()};
    std::string _eventName;
    Transfer::Options _options;
    std::vector<std::string> _requiredFiles;
    Delivery _delivery;

    std::atomic<State> _state{State::Idle};
    Mode _mode = Mode::Full;  // of the last run started (engine thread only)
    std::atomic<bool> _cancel{false};
    std::thread _worker;
    // Without threads: the run under way, stopped between two frames.
    std::shared_ptr<Run> _run;
    Task<> _job;
    bool _slicing = false;
    mutable std::mutex _mutex;  // guards _failed
    std::set<std::string> _failed;
    std::shared_ptr<bool> _alive;  // read and cleared on the engine thread only
};

}  // namespace engine
