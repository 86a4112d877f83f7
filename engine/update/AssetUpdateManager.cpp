// Sections: life and calls (engine thread), the run (worker thread): choosing the
// target manifest, downloading and checking, installing; event helpers.
#include "engine/update/AssetUpdateManager.h"

#include <stdio.h>
#include <strings.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <map>
#include <memory>
#include <thread>
#include <vector>

#include "engine/base/Log.h"
#include "engine/base/Threads.h"
#include "engine/events/EventDispatcher.h"
#include "engine/platform/FileUtils.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scheduler.h"
#include "engine/update/ManifestSignature.h"
#include "engine/update/Sha256.h"
#include "engine/update/ZipUnpacker.h"

namespace engine {

using Kind = AssetUpdateEvent::Kind;
using File = AssetUpdateEvent::File;

struct AssetUpdateManager::Run {
    Mode mode = Mode::Full;
    std::string localText;
    std::string
        localAddress;  // where the local manifest was read: its relative addresses start there
    bool haveLocal = false;
    bool haveInstalled = false;
    bool installedWhole = false;  // every installed file there, of its recorded size
    Manifest installed;
    Manifest target;
    std::vector<std::string> needed;  // ids of the target's assets to download and install
    std::set<std::string> failed;
    std::map<File, float> lastPercent;  // what the listeners were last told, per file kind
    // Where the run gives its thread back when it has none of its own (see Task.h).
    Slice slice;
    Resumer resumer;
};

namespace {

// Numbers the managers so that each has its own event name; listeners of one manager do not hear
// another. Atomic, so managers made on different threads still get different numbers.
std::atomic<unsigned> gNextId{0};

// The time a frame gives the run when it shares the frame thread.
constexpr auto kSliceBudget = std::chrono::milliseconds(4);

// co_await wait(run.resumer, Transfer::start...(...)): the transfer's result, once
// it has ended.
struct TransferWait {
    std::unique_ptr<Transfer::Pending> pending;
    Resumer& resumer;
    bool await_ready() { return pending->poll(); }
    void await_suspend(coro::coroutine_handle<> handle) {
        resumer.stopped = handle;
        resumer.ready = [](void* p) { return static_cast<Transfer::Pending*>(p)->poll(); };
        resumer.readyArg = pending.get();
    }
    Transfer::Result await_resume() { return std::move(pending->result); }
};
TransferWait wait(Resumer& resumer, std::unique_ptr<Transfer::Pending> pending) {
    return TransferWait{std::move(pending), resumer};
}

bool isWebAddress(const std::string& url) {
    auto starts = [&](const char* prefix) {
        return url.size() >= strlen(prefix) &&
               strncasecmp(url.c_str(), prefix, strlen(prefix)) == 0;
    };
    return starts("http://") || starts("https://");
}

// A missing file also gives 0, so a caller that expects an empty file has to test for its
// existence separately.
uint64_t fileSize(const std::string& path) {
    struct stat st {};
    return stat(path.c_str(), &st) == 0 ? uint64_t(st.st_size) : 0;
}

}  // namespace

// ---------------------------------------------------------------- engine thread

AssetUpdateManager* AssetUpdateManager::create(const std::string& localManifestPath,
                                               const std::string& storagePath) {
    return engine::create<AssetUpdateManager>(localManifestPath, storagePath);
}

AssetUpdateManager::AssetUpdateManager()
    : _eventName("engine.AssetUpdateManager." + std::to_string(gNextId++)),
      _delivery(engineDelivery()),
      _alive(std::make_shared<bool>(true)) {}

bool AssetUpdateManager::init(const std::string& localManifestPath,
                              const std::string& storagePath) {
    _localManifestPath = localManifestPath;
    _store = PackStore(storagePath);
    return true;
}

// The default way to the listeners: `post` carries a function from the worker to the engine
// thread, and `dispatch`, run there, sends the event under the manager's name. The event is passed
// as a plain pointer, valid only during the dispatch.
AssetUpdateManager::Delivery AssetUpdateManager::engineDelivery() {
    Delivery delivery;
    // Taken now, on the engine thread: the worker never asks the director for it.
    Scheduler* scheduler = Director::getInstance()->getScheduler();
    delivery.post = [scheduler](std::function<void()> fn) {
        scheduler->performFunctionInEngineThread(std::move(fn));
    };
    delivery.dispatch = [](const std::string& name, AssetUpdateEvent& event) {
        Director::getInstance()->getEventDispatcher()->dispatchCustomEvent(name, &event);
    };
    return delivery;
}

AssetUpdateManager::~AssetUpdateManager() {
    *_alive = false;
    _cancel = true;
    if (_worker.joinable()) _worker.join();
    stopSlices();
    _job.reset();  // unwinds a run stopped on the frame thread: its transfer ends
}

// Returns a copy taken under the lock, since the worker may replace the set at the same moment.
std::set<std::string> AssetUpdateManager::getFailedAssets() const {
    std::lock_guard<std::mutex> lock(_mutex);
    return _failed;
}

void AssetUpdateManager::setFailed(std::set<std::string> ids) {
    std::lock_guard<std::mutex> lock(_mutex);
    _failed = std::move(ids);
}

void AssetUpdateManager::awaitVerification() {
    // A check of the installed files is short (a few megabytes hashed): an update
    // asked for meanwhile waits for it rather than being dropped.
    if (!isRunning() || _mode != Mode::Verify) return;
    if (_worker.joinable()) _worker.join();
    if (_job && _run) {
        // On the frame thread: the check waits for nothing, so it ends here.
        _run->slice.unlimited();
        while (!_job.done() && _run->resumer.resumeIfReady()) {
        }
        stopSlices();
    }
}

void AssetUpdateManager::update() {
    awaitVerification();
    if (isRunning()) {
        log("AssetUpdateManager: update already running for %s", getStoragePath().c_str());
        return;
    }
    // Read here, on the engine thread, as the file lookup is not for workers.
    FileUtils* files = FileUtils::getInstance();
    std::string path = files->fullPathForFilename(_localManifestPath);
    std::error_code ignored;
    std::string address =
        path.empty() ? ""
                     : Manifest::fileAddress(std::filesystem::absolute(path, ignored).string());
    start(Mode::Full, path.empty() ? "" : files->getStringFromFile(path), !path.empty(),
          std::move(address));
}

void AssetUpdateManager::downloadFailedAssets() {
    awaitVerification();
    if (isRunning()) {
        log("AssetUpdateManager: update already running for %s", getStoragePath().c_str());
        return;
    }
    if (getFailedAssets().empty()) {
        log("AssetUpdateManager: no failed assets to download again for %s",
            getStoragePath().c_str());
        return;
    }
    start(Mode::FailedOnly, "", false, "");
}

bool AssetUpdateManager::checkInstalledPack(std::string* why) const {
    Manifest installed;
    if (!_store.readInstalled(&installed)) {
        *why = "no installed pack record";
        return false;
    }
    if (!_store.checkInstalled(installed, false, why)) return false;
    *why = missingRequiredFiles(getStoragePath());
    return why->empty();
}

std::string AssetUpdateManager::missingRequiredFiles(const std::string& root) const {
    size_t missing = 0;
    std::string first;
    for (const std::string& file : _requiredFiles) {
        struct stat st {};
        if (stat((root + file).c_str(), &st) == 0 && S_ISREG(st.st_mode)) continue;
        if (missing++ == 0) first = file;
    }
    if (missing == 0) return "";
    return "the pack lacks " + std::to_string(missing) + " of the " +
           std::to_string(_requiredFiles.size()) + " files the game needs, " + first + " first";
}

void AssetUpdateManager::verifyInstalledPack() {
    if (isRunning()) {
        log("AssetUpdateManager: update already running for %s", getStoragePath().c_str());
        return;
    }
    start(Mode::Verify, "", false, "");
}

void AssetUpdateManager::start(Mode mode, std::string localText, bool haveLocal,
                               std::string localAddress) {
    // The previous worker has cleared the running state and only returns now.
    if (_worker.joinable()) _worker.join();
    _state = State::Running;
    _mode = mode;
    _cancel = false;
    auto run = std::make_shared<Run>();
    run->mode = mode;
    run->localText = std::move(localText);
    run->haveLocal = haveLocal;
    run->localAddress = std::move(localAddress);
    if constexpr (kWorkerThreads) {
        _worker = std::thread([this, run] {
            // A thread of its own: nothing stops, the run ends in one go.
            Task<> job = work(*run);
            run->resumer.stopped = job.handle();
            while (!job.done())
                if (!run->resumer.resumeIfReady()) std::this_thread::yield();
        });
    } else {
        // The frame thread: a slice of the run each frame, from the next one on.
        stopSlices();
        _run = run;
        _job = work(*run);
        run->resumer.stopped = _job.handle();
        Director::getInstance()->getScheduler()->scheduleUpdate(this, Scheduler::kSystemPriority,
                                                                [this](float) { slice(); });
        _slicing = true;
    }
}

void AssetUpdateManager::slice() {
    if (_run && !_job.done()) {
        _run->slice.begin(kSliceBudget);
        _run->resumer.resumeIfReady();
    }
    if (!_job || _job.done()) stopSlices();
}

void AssetUpdateManager::stopSlices() {
    if (_slicing) Director::getInstance()->getScheduler()->unscheduleUpdate(this);
    _slicing = false;
    _job.reset();
    _run.reset();
}

// ---------------------------------------------------------------- worker thread

Task<> AssetUpdateManager::work(Run& run) {
    std::string error;
    if (!_store.lock(&error)) {
        log("AssetUpdateManager: %s", error.c_str());
        finish(State::Failed, Kind::UpdateFailed, error, 0);
        co_return;
    }
    struct Unlock {
        PackStore& store;
        ~Unlock() { store.unlock(); }
    } unlock{_store};
    co_await run.slice(run.resumer);
    if (!_store.prepare(&error)) {
        log("AssetUpdateManager: %s", error.c_str());
        finish(State::Failed, Kind::UpdateFailed, error, 0);
        co_return;
    }
    co_await run.slice(run.resumer);
    run.haveInstalled = _store.readInstalled(&run.installed);
    co_await run.slice(run.resumer);
    if (run.mode == Mode::Verify) {
        verify(run);
        co_return;
    }
    // A damaged install is never up to date: its missing files are fetched again.
    run.installedWhole = run.haveInstalled &&
                         _store.checkInstalled(run.installed, false, nullptr) &&
                         missingRequiredFiles(getStoragePath()).empty();
    co_await run.slice(run.resumer);
    if (!co_await chooseTarget(run)) co_return;
    if (!co_await downloadAssets(run)) co_return;
    co_await install(run);
}

// Settles which manifest to install and which of its assets to fetch; false when
// the run is over (up to date, or a failure already reported).
Task<bool> AssetUpdateManager::chooseTarget(Run& run) {
    if (run.mode == Mode::FailedOnly) {
        if (!_store.readTarget(&run.target)) {
            finish(State::Failed, Kind::UpdateFailed, "the interrupted update is gone", 0);
            co_return false;
        }
    } else {
        Manifest current;
        if (!chooseCurrent(run, &current)) co_return false;
        if (!co_await checkVersionFile(run, current)) co_return false;
        if (!co_await fetchRemoteManifest(run, current)) co_return false;
        const int order = run.haveInstalled ? Manifest::compareVersions(run.target.getVersion(),
                                                                        run.installed.getVersion())
                                            : 1;
        if (order == 0 && run.installedWhole) {
            upToDate(run);
            co_return false;
        }
        if (order < 0) {
            // A replayed older manifest, validly signed, must not take a pack back.
            std::string why = "remote manifest: version " + run.target.getVersion() +
                              " is older than the installed " + run.installed.getVersion() +
                              "; refused";
            log("AssetUpdateManager: %s (%s)", why.c_str(), getStoragePath().c_str());
            finish(State::Failed, Kind::ManifestParseFailed, why, 0);
            co_return false;
        }
        emit(Kind::NewVersionFound, File::None, "", run.target.getVersion(), 0);
        std::string error;
        if (!_store.saveTarget(run.target, &error)) {
            finish(State::Failed, Kind::UpdateFailed, error, 0);
            co_return false;
        }
    }
    listNeededAssets(run);
    co_return true;
}

// The newer of the shipped manifest and the one kept from an earlier update, which
// says where to look; false (reported) when there is neither.
bool AssetUpdateManager::chooseCurrent(Run& run, Manifest* current) {
    Manifest local;
    std::string error;
    bool haveLocal = false;
    if (run.haveLocal) {
        haveLocal = Manifest::parse(run.localText, Manifest::Kind::Full, &local, &error) &&
                    local.resolveAddresses(run.localAddress, true, &error);
        if (!haveLocal && !run.haveInstalled) {
            finish(State::Failed, Kind::ManifestParseFailed, "local manifest: " + error, 0);
            return false;
        }
    }
    if (!haveLocal && !run.haveInstalled) {
        finish(State::Failed, Kind::NoLocalManifest, "no local manifest " + _localManifestPath, 0);
        return false;
    }
    // Equal versions prefer the kept one, which knows its files.
    *current = !run.haveInstalled ? local
               : !haveLocal       ? run.installed
               : Manifest::compareVersions(local.getVersion(), run.installed.getVersion()) > 0
                   ? local
                   : run.installed;
    return true;
}

// The version file, when the manifest names one, only saves fetching the manifest:
// false when it shows the installed version (the run is then up to date).
Task<bool> AssetUpdateManager::checkVersionFile(Run& run, const Manifest& current) {
    if (current.getRemoteVersionUrl().empty()) co_return true;
    std::string body, error;
    Transfer::Result r =
        co_await fetchDocument(run, current.getRemoteVersionUrl(), File::VersionFile, &body);
    Manifest version;
    if (_cancel) co_return false;
    if (r.ok && Manifest::parse(body, Manifest::Kind::VersionOnly, &version, &error)) {
        if (run.installedWhole &&
            Manifest::compareVersions(version.getVersion(), run.installed.getVersion()) == 0) {
            upToDate(run);
            co_return false;
        }
    } else {
        // Go on without it.
        log("AssetUpdateManager: version file %s unusable (%s), fetching the manifest",
            current.getRemoteVersionUrl().c_str(), r.ok ? error.c_str() : r.error.c_str());
    }
    co_return true;
}

// Fetches, checks the signature of, and reads the remote manifest into run.target;
// false (reported) when any of it fails.
Task<bool> AssetUpdateManager::fetchRemoteManifest(Run& run, const Manifest& current) {
    const std::string& url = current.getRemoteManifestUrl();
    if (url.empty()) {
        finish(State::Failed, Kind::ManifestDownloadFailed, "no remote manifest address", 0);
        co_return false;
    }
    std::string body, error;
    Transfer::Result r = co_await fetchDocument(run, url, File::ManifestFile, &body);
    if (_cancel) co_return false;
    if (!r.ok) {
        finish(State::Failed, Kind::ManifestDownloadFailed, r.error, 0);
        co_return false;
    }
    if (!co_await checkSignature(run, url, body)) co_return false;
    co_await run.slice(run.resumer);
    // Relative addresses of a served manifest stay inside the folder it came from.
    if (!Manifest::parse(body, Manifest::Kind::Full, &run.target, &error) ||
        !run.target.resolveAddresses(url, false, &error)) {
        finish(State::Failed, Kind::ManifestParseFailed, "remote manifest: " + error, 0);
        co_return false;
    }
    const Manifest& t = run.target;
    if (isWebAddress(url) &&
        !(isWebAddress(t.getPackageUrl()) &&
          (t.getRemoteManifestUrl().empty() || isWebAddress(t.getRemoteManifestUrl())) &&
          (t.getRemoteVersionUrl().empty() || isWebAddress(t.getRemoteVersionUrl())))) {
        finish(State::Failed, Kind::ManifestParseFailed,
               "remote manifest: a manifest from the web may name only http and https addresses",
               0);
        co_return false;
    }
    co_return true;
}

// The target's assets that are not installed as they are; an unchanged asset whose
// files have gone missing is fetched again.
void AssetUpdateManager::listNeededAssets(Run& run) {
    for (const auto& [id, asset] : run.target.getAssets()) {
        auto old = run.installed.getAssets().find(id);
        bool same = run.haveInstalled && old != run.installed.getAssets().end() &&
                    old->second.sha256 == asset.sha256 &&
                    old->second.compressed == asset.compressed &&
                    _store.hasInstalledFiles(old->second);
        if (!same) run.needed.push_back(id);
    }
}

// The signature is fetched and checked before anything the manifest says is used;
// false (reported) when it is missing or does not match the key.
Task<bool> AssetUpdateManager::checkSignature(Run& run, std::string manifestUrl,
                                              const std::string& body) {
    if (!ManifestSignature::isPublicKey(_manifestKey)) {
        finish(State::Failed, Kind::ManifestParseFailed,
               "remote manifest: no key to check its signature", 0);
        co_return false;
    }
    std::string signature;
    Transfer::Result r = co_await wait(
        run.resumer, Transfer::startToMemory(manifestUrl + ManifestSignature::kSuffix, 1024,
                                             &signature, _options, nullptr, &_cancel));
    if (_cancel) co_return false;
    if (!r.ok) {
        log("AssetUpdateManager: no signature for %s (%s)", manifestUrl.c_str(), r.error.c_str());
        finish(State::Failed, Kind::ManifestParseFailed, "remote manifest: no signature", 0);
        co_return false;
    }
    if (!ManifestSignature::verify(body, signature, _manifestKey)) {
        log("AssetUpdateManager: the signature of %s does not match", manifestUrl.c_str());
        finish(State::Failed, Kind::ManifestParseFailed, "remote manifest: bad signature", 0);
        co_return false;
    }
    co_return true;
}

Task<Transfer::Result> AssetUpdateManager::fetchDocument(Run& run, std::string url, File file,
                                                         std::string* body) {
    Transfer::Result r = co_await wait(
        run.resumer, Transfer::startToMemory(
                         url, Manifest::kMaxTextSize, body, _options,
                         [this, &run, file](uint64_t got, uint64_t total) {
                             if (total > 0)
                                 progress(run, file, "", 100.f * float(got) / float(total));
                         },
                         &_cancel));
    if (r.ok) progress(run, file, "", 100);
    co_return r;
}

// SHA-256 of a file, a slice at a time; "" when it cannot be read.
Task<std::string> AssetUpdateManager::hashFile(Run& run, std::string path) {
    std::unique_ptr<FILE, int (*)(FILE*)> file(fopen(path.c_str(), "rb"), fclose);
    if (!file) co_return "";
    Sha256 hash;
    std::vector<char> buffer(size_t(64) * 1024);
    size_t n;
    while ((n = fread(buffer.data(), 1, buffer.size(), file.get())) > 0) {
        hash.update(buffer.data(), n);
        co_await run.slice(run.resumer);
    }
    if (ferror(file.get())) co_return "";
    co_return hash.finishHex();
}

// Brings every needed asset into staging, checked by size and SHA-256. A download
// already complete from an earlier run is only checked again. False when any
// asset failed (reported) or the run was cancelled.
Task<bool> AssetUpdateManager::downloadAssets(Run& run) {
    uint64_t total = 0;
    for (const std::string& id : run.needed) total += run.target.getAssets().at(id).size;
    uint64_t done = 0;
    auto percentOf = [&](uint64_t bytes) {
        return total == 0 ? 100.f : 100.f * float(bytes) / float(total);
    };

    progress(run, File::Asset, "", percentOf(0));
    for (const std::string& id : run.needed) {
        if (_cancel) co_return false;
        const ManifestAsset& asset = run.target.getAssets().at(id);
        std::string part = _store.partPath(asset);
        if (fileSize(part) == asset.size && access(part.c_str(), F_OK) == 0) {
            if (co_await hashFile(run, part) == asset.sha256) {
                done += asset.size;
                progress(run, File::Asset, id, percentOf(done));
                continue;
            }
            unlink(part.c_str());  // complete but wrong: fetch it whole again
        }
        Transfer::Result r = co_await wait(
            run.resumer, Transfer::startToFile(
                             run.target.assetUrl(asset), part, asset.size, _options,
                             [&](uint64_t got, uint64_t) {
                                 progress(run, File::Asset, id, percentOf(done + got));
                             },
                             &_cancel));
        if (_cancel) co_return false;
        std::string why;
        if (!r.ok) {
            why = r.error;  // the partial file stays for a resumed transfer
        } else if (fileSize(part) != asset.size) {
            why =
                "got " + std::to_string(fileSize(part)) + " bytes of " + std::to_string(asset.size);
        } else if (co_await hashFile(run, part) != asset.sha256) {
            why = "SHA-256 does not match the manifest";
            unlink(part.c_str());
        }
        if (!why.empty()) {
            log("AssetUpdateManager: asset %s: %s", id.c_str(), why.c_str());
            run.failed.insert(id);
            emit(Kind::AssetError, File::Asset, id, why, run.lastPercent[File::Asset]);
            continue;
        }
        done += asset.size;
        progress(run, File::Asset, id, percentOf(done));
    }
    if (!run.failed.empty()) {
        setFailed(run.failed);
        finish(State::Failed, Kind::UpdateFailed,
               std::to_string(run.failed.size()) + " of " + std::to_string(run.needed.size()) +
                   " assets failed",
               run.lastPercent[File::Asset]);
        co_return false;
    }
    co_return true;
}

// Builds the next generation from the kept files and the checked downloads, then
// switches to it in one step.
Task<> AssetUpdateManager::install(Run& run) {
    std::set<std::string> keep;
    for (auto& [id, asset] : run.target.getAssets()) {
        if (std::find(run.needed.begin(), run.needed.end(), id) == run.needed.end()) {
            keep.insert(id);
            const ManifestAsset& kept = run.installed.getAssets().at(id);
            asset.files = kept.files;
            asset.fileSizes = kept.fileSizes;
            asset.fileHashes = kept.fileHashes;
        }
    }
    std::string error;
    float percent = run.lastPercent[File::Asset];
    if (!_store.beginTree(run.installed, keep, &error)) {
        finish(State::Failed, Kind::UpdateFailed, error, percent);
        co_return;
    }
    for (const std::string& id : run.needed) {
        if (_cancel) co_return;
        ManifestAsset& asset = run.target.getAssets().at(id);
        std::string part = _store.partPath(asset);
        if (asset.compressed) {
            ZipUnpacker::Job unpacking(part, _store.treePath(),
                                       ZipUnpacker::capForArchiveSize(asset.size), &_cancel);
            while (unpacking.step()) co_await run.slice(run.resumer);
            ZipUnpacker::Result r = unpacking.take();
            if (_cancel) co_return;
            if (!r.ok) {
                log("AssetUpdateManager: asset %s: %s", id.c_str(), r.error.c_str());
                unlink(part.c_str());  // the same bytes would fail the same way
                run.failed.insert(id);
                emit(Kind::DecompressError, File::Asset, id, r.error, percent);
                continue;
            }
            asset.files = std::move(r.files);
            co_await recordFiles(run, asset);
        } else if (_store.addFileToTree(part, asset.path, &error)) {
            asset.files = {asset.path};
            co_await recordFiles(run, asset);
        } else {
            log("AssetUpdateManager: asset %s: %s", id.c_str(), error.c_str());
            run.failed.insert(id);
            emit(Kind::AssetError, File::Asset, id, error, percent);
        }
    }
    if (!run.failed.empty()) {
        setFailed(run.failed);
        finish(State::Failed, Kind::UpdateFailed,
               std::to_string(run.failed.size()) + " assets could not be installed", percent);
        co_return;
    }
    co_await run.slice(run.resumer);
    // Everything the game will ask of the pack must be in it before it counts as
    // installed; the same files would be missing again, so nothing is kept to retry.
    if (std::string missing = missingRequiredFiles(_store.treePath()); !missing.empty()) {
        log("AssetUpdateManager: %s; not installed in %s", missing.c_str(),
            getStoragePath().c_str());
        setFailed({});
        finish(State::Failed, Kind::UpdateFailed, missing, percent);
        co_return;
    }
    if (!co_await _store.commitInSlices(run.target, &error, run.slice, run.resumer)) {
        log("AssetUpdateManager: %s", error.c_str());
        setFailed(std::set<std::string>(run.needed.begin(), run.needed.end()));
        finish(State::Failed, Kind::UpdateFailed, error, percent);
        co_return;
    }
    setFailed({});
    for (const std::string& id : run.needed) emit(Kind::AssetUpdated, File::Asset, id, "", 100);
    log("AssetUpdateManager: installed version %s in %s", run.target.getVersion().c_str(),
        getStoragePath().c_str());
    finish(State::Finished, Kind::UpdateFinished, run.target.getVersion(), 100);
}

Task<> AssetUpdateManager::recordFiles(Run& run, ManifestAsset& asset) {
    asset.fileSizes.clear();
    asset.fileHashes.clear();
    for (const std::string& file : asset.files) {
        std::string path = _store.treePath() + file;
        asset.fileSizes.push_back(fileSize(path));
        asset.fileHashes.push_back(co_await hashFile(run, path));
    }
}

// Every installed file against its record, SHA-256 included; the damaged ones go,
// so that the next update sees their assets as missing and fetches them again.
void AssetUpdateManager::verify(Run& run) {
    if (!run.haveInstalled) {
        finish(State::Failed, Kind::PackDamaged, "no installed pack record", 0);
        return;
    }
    std::string why;
    std::vector<std::string> damaged;
    if (_store.checkInstalled(run.installed, true, &why, &damaged) &&
        (why = missingRequiredFiles(getStoragePath())).empty()) {
        finish(State::UpToDate, Kind::PackVerified, run.installed.getVersion(), 100);
        return;
    }
    if (_cancel) return;
    for (const std::string& file : damaged) _store.removeInstalledFile(file);
    log("AssetUpdateManager: the installed pack in %s is damaged (%s; %zu files at fault); "
        "they are removed and the next update fetches them again",
        getStoragePath().c_str(), why.c_str(), damaged.size());
    finish(State::Failed, Kind::PackDamaged, why, 0);
}

void AssetUpdateManager::upToDate(Run& run) {
    // What an interrupted run left for this version is installed already.
    _store.discardStaging();
    finish(State::UpToDate, Kind::AlreadyUpToDate, run.installed.getVersion(), 100);
}

// ---------------------------------------------------------------- events

void AssetUpdateManager::emit(Kind kind, File file, const std::string& assetId,
                              const std::string& message, float percent) {
    // Called on the worker. The event is shared with the queued function, which keeps it until it
    // has been delivered; without a `post` function events are dropped.
    if (!_delivery.post) return;
    auto event = std::make_shared<AssetUpdateEvent>(this, kind, file, assetId, message, percent);
    std::shared_ptr<bool> alive = _alive;
    _delivery.post([this, alive, event] {
        // Runs on the engine thread, perhaps after the manager is gone, so `alive` is tested
        // before any member is touched.
        if (!*alive || !_delivery.dispatch) return;
        // Copies: a listener may destroy the manager while it is being told.
        auto dispatch = _delivery.dispatch;
        std::string name = _eventName;
        dispatch(name, *event);
    });
}

// Keeps the events few and the percentage of each file kind rising. After 41, a value of 41.6 is
// dropped and 42 is sent; after 99.5, 100 is sent although the step is under one point, and a
// second 100 is dropped.
void AssetUpdateManager::progress(Run& run, File file, const std::string& assetId, float percent) {
    percent = std::clamp(percent, 0.f, 100.f);
    auto it = run.lastPercent.find(file);
    // Only news: a first value, a step of at least one point, or the end.
    if (it != run.lastPercent.end() &&
        (percent <= it->second || (percent < it->second + 1 && percent < 100))) {
        return;
    }
    // Remembers only what was sent, so small steps add up against the last value told instead of
    // being lost one by one.
    run.lastPercent[file] = percent;
    emit(Kind::Progress, file, assetId, "", percent);
}

void AssetUpdateManager::finish(State state, Kind kind, const std::string& message, float percent) {
    // Cleared before the last event is posted, so that its listener may start again.
    _state = state;
    // The closing event of a run, one for each run that is not cancelled. Callers must have
    // everything a listener may read, such as the failed ids, in place before they call finish.
    emit(kind, File::None, "", message, percent);
}

}  // namespace engine
