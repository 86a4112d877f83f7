// Game::DownloadManager: installs the voice packs of the languages other than
// English through one engine asset-update manager per language, records which packs
// are installed in the engine's key-value store, tells observers how a download goes
// and covers the running scene with a spinner while the last part of an update runs.
//
// Files of a language with locale code L: the local manifest
// "assets_manager/moxalo_local_" + L + ".manifest" among the asset files (it holds
// the packs' addresses), and the storage directory <writable path> + L + "/", into
// which a pack unpacks its folder "sound_pack_" + L.
//
// An installed pack is checked when the instance is made: every file there with
// its size at once, every file's SHA-256 on the update's worker; a damaged one is
// marked not installed (one log line) and downloads again like a new one.
//
// One instance per process, created on the first shared() (the home screen's) and
// kept by the service registry until the process ends; releaseShared() exists for
// tests. The failure counter is process-wide and shared by every language: the first
// four failed updates are retried, the fifth ends retrying for good. Engine thread
// only; the asset-update events arrive there through the event dispatcher.
#pragma once

#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "core/LanguageType.h"
#include "engine/base/RefPtr.h"
#include "engine/events/EventListener.h"
#include "engine/update/AssetUpdateManager.h"
#include "platform/ObserverSet.h"
#include "ui/Spinwheel.h"

namespace engine {
class AssetUpdateEvent;
}  // namespace engine

namespace Game {

class DownloadManagerObserver;
class Spinwheel;

class DownloadManager {
public:
    // Prefix of the key of each language's installed flag; the locale code follows.
    static constexpr const char* kInstalledKeyPrefix = "ff34f3ty3t3dsdsdd";
    static constexpr int kMaxFailCount = 4;
    static constexpr float kDecompressingPercent = 95;
    static constexpr int kListenerPriority = 1;

    static std::shared_ptr<DownloadManager> shared();
    // The instance if it exists; never creates one (for observers going away).
    static std::shared_ptr<DownloadManager> sharedIfCreated();
    static void releaseShared();

    static std::string installedKey(LanguageType language);
    static std::string localManifestPath(LanguageType language);
    static std::string storagePath(LanguageType language);
    // Every line the game asks of the language's pack (SoundManager::getPackLines),
    // relative to its storage directory: a pack without one is not installed.
    static std::vector<std::string> requiredPackFiles(LanguageType language);

    // Failed updates of this process so far (never reset by the game).
    static int getFailureCount();
    static void resetFailureCountForTesting();

    DownloadManager();
    ~DownloadManager();
    DownloadManager(const DownloadManager&) = delete;
    DownloadManager& operator=(const DownloadManager&) = delete;

    // English always counts as installed. `language` must be a supported one.
    bool isSoundPackInstalled(LanguageType language) const;
    bool isSoundPackForCurrentLangaugeInstalled() const;
    bool isDownloading() const { return _downloading; }

    // Starts (or resumes) the update of a supported language other than English.
    void downloadSoundPack(LanguageType language);
    // True from the end of a failed download of the language (one that nothing
    // retries any more) until its next download starts.
    bool hasDownloadFailed(LanguageType language) const { return _failed.count(language) != 0; }
    // Marks the language installed and flushes its key to the store.
    void setSoundPackInstalled(LanguageType language);
    // Marks an installed language's pack not installed (one log line with `why`), so
    // that it shows for download again.
    void setSoundPackDamaged(LanguageType language, const std::string& why);

    void addObserver(DownloadManagerObserver* observer);
    void removeObserver(DownloadManagerObserver* observer);

    void showDecompressingScreen();
    void hideDecompressingScreen();
    bool isDecompressingScreenShown() const { return _decompressingScreen != nullptr; }

    // The update manager of a downloadable language, or null.
    engine::AssetUpdateManager* getUpdateManager(LanguageType language) const;

private:
    void checkInstalledPack(LanguageType language, engine::AssetUpdateManager* manager);
    void onUpdateEvent(engine::AssetUpdateEvent* event, LanguageType language);
    void onAssetProgress(float percent);
    void onUpdateFinished(LanguageType language);
    void onUpdateFailed(engine::AssetUpdateManager* manager, LanguageType language);
    // The update of `language` ended for good without its pack.
    void onDownloadFailed(LanguageType language);
    template <typename Call>
    void notifyObservers(Call call);

    std::map<LanguageType, engine::RefPtr<engine::AssetUpdateManager>> _updateManagers;
    std::map<LanguageType, engine::RefPtr<engine::EventListenerCustom>> _listeners;  // registered
    engine::RefPtr<Spinwheel> _decompressingScreen;                                  // while shown
    zq::ObserverSet<DownloadManagerObserver> _observers;
    bool _downloading = false;
    std::map<LanguageType, bool> _installed;
    std::set<LanguageType> _failed;
};

}  // namespace Game
