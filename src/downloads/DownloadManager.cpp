// Sections: the instance and its files; construction; queries and calls; the
// asset-update events; observers and the spinner.
#include "downloads/DownloadManager.h"

#include <vector>

#include "core/Localized.h"
#include "core/SettingsManager.h"
#include "core/SoundManager.h"
#include "downloads/DownloadManagerObserver.h"
#include "engine/base/Log.h"
#include "engine/base/ServiceRegistry.h"
#include "engine/events/EventDispatcher.h"
#include "engine/events/EventListener.h"
#include "engine/platform/FileUtils.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "engine/storage/KeyValueStore.h"
#include "engine/update/AssetUpdateEventListener.h"
#include "engine/update/AssetUpdateManager.h"
#include "moxalo/BuildSettings.h"
#include "ui/Spinwheel.h"

namespace Game {

namespace {

// Shared by the updates of every language for the life of the process.
int gFailureCount = 0;

// The locale code built here goes into the store key, the manifest path, the storage path and the
// pack folder name, so a changed code would cut a language off from its saved flag and its files
// on disk.
std::string localeOf(LanguageType language) {
    return zq::localized::shared()->typeToLocale(language);
}

engine::EventDispatcher* dispatcher() {
    return engine::Director::getInstance()->getEventDispatcher();
}

}  // namespace

// ---------------------------------------------------------------- instance and files

std::shared_ptr<DownloadManager> DownloadManager::shared() {
    return engine::ServiceRegistry::obtain<DownloadManager>(
        [] { return std::make_shared<DownloadManager>(); });
}

std::shared_ptr<DownloadManager> DownloadManager::sharedIfCreated() {
    return engine::ServiceRegistry::find<DownloadManager>();
}

void DownloadManager::releaseShared() { engine::ServiceRegistry::release<DownloadManager>(); }

std::string DownloadManager::installedKey(LanguageType language) {
    // For a locale code "de" the key is the prefix followed by "de". Flags already saved on a
    // device are found only under this exact text, so neither part may change.
    return kInstalledKeyPrefix + localeOf(language);
}

std::string DownloadManager::localManifestPath(LanguageType language) {
    return "assets_manager/moxalo_local_" + localeOf(language) + ".manifest";
}

std::string DownloadManager::storagePath(LanguageType language) {
    // The sound registry looks for the pack at the same place (SoundPackPaths).
    std::string writable = engine::FileUtils::getInstance()->getWritablePath();
    // Drops one trailing slash so that the join below gives a single one: "/data/files/" and
    // "/data/files" both lead to "/data/files/de/". The empty test must come first, because back()
    // on an empty string is undefined.
    if (!writable.empty() && writable.back() == '/') writable.pop_back();
    return writable + "/" + localeOf(language) + "/";
}

std::vector<std::string> DownloadManager::requiredPackFiles(LanguageType language) {
    // From the pack's own folder on, wherever the writable directory was.
    const std::string folder = "/sound_pack_" + localeOf(language) + "/";
    // Each absolute path is cut at the last occurrence of the pack folder, and at + 1 skips the
    // slash in front of it: "/data/files/de/sound_pack_de/a.mp3" becomes "sound_pack_de/a.mp3",
    // which is relative to storagePath(). A path that doesn't contain the folder is left out of
    // the list.
    std::vector<std::string> files;
    for (const std::string& path : SoundManager::shared()->getPackLines(language))
        if (size_t at = path.rfind(folder); at != std::string::npos)
            files.push_back(path.substr(at + 1));
    return files;
}

int DownloadManager::getFailureCount() { return gFailureCount; }

void DownloadManager::resetFailureCountForTesting() { gFailureCount = 0; }

// ---------------------------------------------------------------- construction

DownloadManager::DownloadManager() {
    auto* store = engine::KeyValueStore::getInstance();
    const std::vector<LanguageType> languages = SettingsManager::getSupportedLanguages();
    // The first pass fills the flags that the second one reads. English has no pack, so it counts
    // as installed without a look at the store; a language whose key was never written starts as
    // not installed.
    for (LanguageType language : languages) {
        _installed[language] = language == LanguageType::ENGLISH ||
                               store->getBoolForKey(installedKey(language), false);
    }
    for (LanguageType language : languages) {
        // Without a manager for English, getUpdateManager() answers null for it and
        // downloadSoundPack() only logs.
        if (language == LanguageType::ENGLISH) continue;
        auto* manager =
            engine::AssetUpdateManager::create(localManifestPath(language), storagePath(language));
        // The key and the list of required files are set before the check at the end of this loop
        // body, and before any download can start.
        manager->setManifestKey(moxalo::settings::kPackPublicKey);
        manager->setRequiredFiles(requiredPackFiles(language));
        _updateManagers[language] = manager;
        // Each manager gets its own listener, and the captured language tells onUpdateEvent()
        // whose update is reporting. The lambda holds a bare `this`, which is why the destructor
        // has to remove the listeners.
        auto* listener = engine::AssetUpdateEventListener::create(
            manager,
            [this, language](engine::AssetUpdateEvent* event) { onUpdateEvent(event, language); });
        _listeners[language] = listener;
        dispatcher()->addEventListenerWithFixedPriority(listener, kListenerPriority);
        // Comes after the listener is registered, since the result of the hash check arrives as an
        // event. Languages not marked installed have nothing to check.
        if (_installed[language]) checkInstalledPack(language, manager);
    }
}

void DownloadManager::checkInstalledPack(LanguageType language,
                                         engine::AssetUpdateManager* manager) {
    // At once, that every file is there with its size; then, off the engine thread,
    // every file's SHA-256.
    std::string why;
    // Only a pack that passes the quick check goes on to the hashing, whose result comes back
    // later as PackVerified or PackDamaged in onUpdateEvent(). A pack that fails it is marked at
    // once; no observer is told, because this runs inside the constructor, before one can have
    // registered.
    if (manager->checkInstalledPack(&why)) {
        manager->verifyInstalledPack();
        return;
    }
    setSoundPackDamaged(language, why);
}

void DownloadManager::setSoundPackDamaged(LanguageType language, const std::string& why) {
    engine::log(
        "DownloadManager: the voice pack of language %s is damaged (%s); marked not installed, "
        "it can be downloaded again",
        localeOf(language).c_str(), why.c_str());
    // Changes only the flag, in memory and in the store: files stay where they are and observers
    // are not told, so a caller that needs them to know must notify them itself, as the
    // PackDamaged case does. The flush keeps the change if the process ends soon after.
    _installed[language] = false;
    auto* store = engine::KeyValueStore::getInstance();
    store->setBoolForKey(installedKey(language), false);
    store->flush();
}

DownloadManager::~DownloadManager() {
    // Listeners go first, so that no event can reach the captured `this` while the members are
    // being torn down.
    for (auto& [language, listener] : _listeners) dispatcher()->removeEventListener(listener);
    _listeners.clear();
    // Releasing a manager cancels its run and drops the events still queued for it.
    _updateManagers.clear();
    // The spinner is a child of the running scene, so it has to be taken out of it; dropping the
    // pointer held here would not remove it from the screen.
    hideDecompressingScreen();
}

// ---------------------------------------------------------------- queries and calls

bool DownloadManager::isSoundPackInstalled(LanguageType language) const {
    // Uses find() so that asking about an unsupported language answers false and adds no entry to
    // the map.
    auto it = _installed.find(language);
    return it != _installed.end() && it->second;
}

bool DownloadManager::isSoundPackForCurrentLangaugeInstalled() const {
    return isSoundPackInstalled(SettingsManager::shared()->getLanguage());
}

engine::AssetUpdateManager* DownloadManager::getUpdateManager(LanguageType language) const {
    // The map keeps ownership; the pointer is good only as long as this instance lives.
    auto it = _updateManagers.find(language);
    return it == _updateManagers.end() ? nullptr : it->second;
}

void DownloadManager::downloadSoundPack(LanguageType language) {
    engine::AssetUpdateManager* manager = getUpdateManager(language);
    if (!manager) {
        engine::log("DownloadManager: no sound pack to download for language %s",
                    localeOf(language).c_str());
        return;
    }
    // Cleared before update(), so that a failure reported by the new run is not wiped out
    // afterwards. The failure counter is left alone: once it has passed its limit, a new download
    // still starts, but its first failure is final.
    _failed.erase(language);
    manager->update();
}

void DownloadManager::setSoundPackInstalled(LanguageType language) {
    // Takes the caller's word and checks no file. Memory and store are changed together, so that
    // the next start of the game reads the same state.
    _installed[language] = true;
    auto* store = engine::KeyValueStore::getInstance();
    store->setBoolForKey(installedKey(language), true);
    store->flush();
}

// ---------------------------------------------------------------- asset-update events

void DownloadManager::onUpdateEvent(engine::AssetUpdateEvent* event, LanguageType language) {
    using Kind = engine::AssetUpdateEvent::Kind;
    using File = engine::AssetUpdateEvent::File;
    const std::string code = localeOf(language);
    const char* L = code.c_str();
    const char* message = event->getMessage().c_str();
    switch (event->getKind()) {
        // A missing or unusable manifest ends the attempt straight away: it is neither counted in
        // gFailureCount nor retried.
        case Kind::NoLocalManifest:
            engine::log(
                "DownloadManager: No local manifest file found, skip assets update for language "
                "%s.",
                L);
            onDownloadFailed(language);
            break;
        case Kind::ManifestDownloadFailed:
        case Kind::ManifestParseFailed:
            engine::log(
                "DownloadManager: Fail to download manifest file, update skipped for language %s",
                L);
            onDownloadFailed(language);
            break;
        case Kind::NewVersionFound:
            engine::log("DownloadManager: New version found for language %s", L);
            break;
        case Kind::AlreadyUpToDate:
            engine::log("DownloadManager: Already up to date. %s for language %s", message, L);
            break;
        // Version and manifest percentages are only logged. Observers hear of asset progress
        // alone, so for them a download starts with its first asset percentage.
        case Kind::Progress:
            if (event->getFile() == File::VersionFile) {
                engine::log("DownloadManager: Version file: %.2f %% for language %s",
                            event->getPercent(), L);
            } else if (event->getFile() == File::ManifestFile) {
                engine::log("DownloadManager: Manifest file: %.2f %% for language %s",
                            event->getPercent(), L);
            } else {
                engine::log("DownloadManager: Asset file: %.2f %% for language %s",
                            event->getPercent(), L);
                onAssetProgress(event->getPercent());
            }
            break;
        case Kind::AssetUpdated:
            engine::log("DownloadManager: Asset updated for language %s", L);
            break;
        // An error on a single asset is only logged; retrying or giving up is decided when
        // UpdateFailed arrives.
        case Kind::AssetError:
            engine::log("DownloadManager: Update error: Asset %s : %s for language %s",
                        event->getAssetId().c_str(), message, L);
            break;
        case Kind::UpdateFinished:
            // Cleared before observers are called, so that isDownloading() already answers false
            // inside their callbacks.
            _downloading = false;
            engine::log("DownloadManager: Update finished. %s for language %s", message, L);
            onUpdateFinished(language);
            break;
        case Kind::UpdateFailed:
            _downloading = false;
            engine::log("DownloadManager: Update failed. %s for language %s", message, L);
            onUpdateFailed(event->getManager(), language);
            break;
        case Kind::DecompressError:
            engine::log("DownloadManager: Decomplress error: %s for language %s", message, L);
            break;
        // The flag is already set, so a pack that passes its hash check needs no change.
        case Kind::PackVerified:
            break;
        // The flag is cleared first, so observers that ask isSoundPackInstalled() in the callback
        // get false. The observer interface has no call for damage; the finished call serves as
        // the signal to look again, even though no download ran.
        case Kind::PackDamaged:
            setSoundPackDamaged(language, event->getMessage());
            notifyObservers([](DownloadManagerObserver* o) { o->onDownloadingFinished(); });
            break;
    }
}

void DownloadManager::onAssetProgress(float percent) {
    // The flag turns a stream of percentages into one start call, sent ahead of the first progress
    // call. It is shared by all languages.
    if (!_downloading) {
        _downloading = true;
        notifyObservers([](DownloadManagerObserver* o) { o->onDownloadingStarted(); });
    }
    notifyObservers([percent](DownloadManagerObserver* o) { o->onDownloadProgression(percent); });
    // Holds for every event from 95 on: 94.9 shows nothing, while 95, 97 and 100 each ask for the
    // spinner, and showDecompressingScreen() ignores the repeats.
    if (percent >= kDecompressingPercent) showDecompressingScreen();
}

void DownloadManager::onUpdateFinished(LanguageType language) {
    // Marked installed before observers are told, because they use that flag to tell success from
    // failure.
    setSoundPackInstalled(language);
    notifyObservers([](DownloadManagerObserver* o) { o->onDownloadingFinished(); });
    hideDecompressingScreen();
}

void DownloadManager::onUpdateFailed(engine::AssetUpdateManager* manager, LanguageType language) {
    // Counted before the comparison: failures 1 to 4 are not above kMaxFailCount (4) and are
    // retried, while the fifth makes 5 > 4 and stops. The count covers all languages, so three
    // failures of one leave a single retry for another.
    ++gFailureCount;
    bool retrying = false;
    if (gFailureCount > kMaxFailCount) {
        engine::log(
            "DownloadManager: Reach maximum fail count, exit update process for language %s",
            localeOf(language).c_str());
    } else {
        manager->downloadFailedAssets();
        retrying = manager->isRunning();  // false when there was nothing left to retry
    }
    // Sent for a retried failure too. As _downloading is already false by then, the next asset
    // progress of the retry sends a new start call.
    notifyObservers([](DownloadManagerObserver* o) { o->onDownloadingFinished(); });
    // Without a retry nothing will finish this update any more, and a spinner left
    // up would cover the game for good. A retry keeps it until it ends.
    if (!retrying) {
        hideDecompressingScreen();
        onDownloadFailed(language);
    }
}

void DownloadManager::onDownloadFailed(LanguageType language) {
    // Recorded before the notification, so that hasDownloadFailed() is already true inside the
    // callback.
    _failed.insert(language);
    engine::log("DownloadManager: Download failed for language %s", localeOf(language).c_str());
    notifyObservers([language](DownloadManagerObserver* o) { o->onDownloadingFailed(language); });
}

// ---------------------------------------------------------------- observers and spinner

void DownloadManager::addObserver(DownloadManagerObserver* observer) { _observers.add(observer); }

void DownloadManager::removeObserver(DownloadManagerObserver* observer) {
    _observers.remove(observer);
}

// Defined in this source file, so only members compiled here can use it; a call from another
// source file would not link.
template <typename Call>
void DownloadManager::notifyObservers(Call call) {
    // Observers may come and go meanwhile; one removed by an earlier observer (a
    // progress bar its screen took away) may be gone from memory and is skipped.
    _observers.notify(call);
}

void DownloadManager::showDecompressingScreen() {
    // Keeps a single spinner however often progress asks for it. With no running scene nothing is
    // created, and the next progress event at 95 or above tries again.
    if (_decompressingScreen) return;
    engine::Scene* scene = engine::Director::getInstance()->getRunningScene();
    if (!scene) return;
    _decompressingScreen = Spinwheel::create();
    scene->addChild(_decompressingScreen);
}

void DownloadManager::hideDecompressingScreen() {
    // Callers need not know whether a spinner is up. The pointer held here keeps it alive through
    // removeFromParent(), and the reset lets a later download show a new one.
    if (!_decompressingScreen) return;
    _decompressingScreen->removeFromParent();
    _decompressingScreen.reset();
}

}  // namespace Game
