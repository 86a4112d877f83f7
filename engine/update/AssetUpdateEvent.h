// What an asset-update manager tells its listeners. Events are made on the
// manager's worker thread and handed to listeners on the engine thread; a listener
// sees the event only for the duration of its call.
#pragma once

#include <string>

namespace engine {

class AssetUpdateManager;

class AssetUpdateEvent {
public:
    enum class Kind {
        NoLocalManifest,         // neither a local manifest nor an installed pack
        ManifestDownloadFailed,  // the remote manifest could not be fetched; nothing changed
        ManifestParseFailed,     // a manifest was fetched or read but is not valid
        NewVersionFound,         // message: the new version
        AlreadyUpToDate,         // message: the installed version
        Progress,                // see getFile(); getPercent() 0..100, never decreasing
        AssetUpdated,            // an asset is installed (sent after the whole pack is)
        AssetError,              // an asset failed; message: why
        UpdateFinished,          // the new pack is installed; message: its version
        UpdateFailed,            // nothing was installed; failed assets can be retried
        DecompressError,         // an archive was refused or could not be unpacked
        PackVerified,            // verifyInstalledPack(): whole; message: its version
        PackDamaged,             // verifyInstalledPack(): damaged; message: why. Its damaged
                                 // files are gone, and the next update fetches them again
    };
    // What a Progress event measures.
    enum class File { None, VersionFile, ManifestFile, Asset };

    AssetUpdateEvent(AssetUpdateManager* manager, Kind kind, File file, std::string assetId,
                     std::string message, float percent)
        : _manager(manager),
          _kind(kind),
          _file(file),
          _assetId(std::move(assetId)),
          _message(std::move(message)),
          _percent(percent) {}

    AssetUpdateManager* getManager() const { return _manager; }
    Kind getKind() const { return _kind; }
    File getFile() const { return _file; }
    // The asset concerned; empty when the event is about the whole update.
    const std::string& getAssetId() const { return _assetId; }
    const std::string& getMessage() const { return _message; }
    // Version and manifest files: that file's share received. Assets: the share of
    // all bytes this update downloads, received so far.
    float getPercent() const { return _percent; }

    static const char* kindName(Kind kind);

private:
    AssetUpdateManager* _manager;
    Kind _kind;
    File _file;
    std::string _assetId;
    std::string _message;
    float _percent;
};

}  // namespace engine
