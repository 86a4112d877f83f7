// Shared pieces of the update tests: temporary folders, pack archives built with
// libzip, a published pack on the loopback server, an event pump standing in for
// the engine thread, and a reader of what a storage folder holds.
#pragma once

#include <condition_variable>
#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "engine/update/AssetUpdateManager.h"
#include "support/LoopbackHttpServer.h"

namespace moxalo_test {

// A manager held by the test alone: the pool's reference is dropped at once, so the
// manager (and its worker) goes exactly when the pointer does.
using ManagerPtr = engine::RefPtr<engine::AssetUpdateManager>;
ManagerPtr makeUnpooledManager(const std::string& localManifest, const std::string& storage);

class TempDir {
public:
    TempDir();
    ~TempDir();
    const std::string& path() const { return _path; }  // ends with '/'

private:
    std::string _path;
};

struct ZipEntry {
    std::string name;
    std::string data;
    uint32_t unixMode = 0;  // 0: a plain file (or a directory for names ending in '/')
};
std::string makeZip(const std::vector<ZipEntry>& entries);
std::string randomBytes(size_t size, unsigned seed);
void writeFile(const std::string& path, const std::string& data);
std::string readFile(const std::string& path);

// One version of a pack as the server publishes it.
struct PackVersion {
    struct Asset {
        std::string path;   // under the package address
        std::string bytes;  // what the server sends
        bool compressed = true;
        std::string sha256;  // defaults to the hash of `bytes`
        int64_t size = -1;   // defaults to the size of `bytes`
    };
    std::string version;
    std::map<std::string, Asset> assets;
    std::map<std::string, std::string> files;  // what an install of it holds

    // A pack of `assetCount` archives under sound_pack_de/, each with a few files.
    static PackVersion make(const std::string& version, int assetCount, size_t fileSize,
                            unsigned seed);
    std::string manifestJson(const LoopbackHttpServer& server) const;
};

// The test key pair of remote manifests: the public key the managers under test
// are given, and signatures made with its private key (or with another one, for
// tests of a wrong signer), as the content pipeline writes them.
std::string testManifestKey();
std::string signManifest(const std::string& manifest, bool otherKey = false);
// Serves `manifest` at `path` with its signature at `path` + ".sig".
void setSignedManifest(LoopbackHttpServer& server, const std::string& path,
                       const std::string& manifest);

// Routes /version.manifest, /remote.manifest (signed) and /pack/<asset path>.
void publish(LoopbackHttpServer& server, const PackVersion& pack);
// The local manifest a game ships: addresses only, an old version.
std::string localManifestJson(const LoopbackHttpServer& server);

// Every regular file reached through the storage folder's public names (not the
// dot names of the store's own bookkeeping), by relative path.
std::map<std::string, std::string> packContents(const std::string& storage);

struct RecordedEvent {
    engine::AssetUpdateEvent::Kind kind;
    engine::AssetUpdateEvent::File file;
    std::string assetId;
    std::string message;
    float percent;
};

// Stands in for the engine thread: posted functions queue up and run on the
// thread that calls run().
class EventPump {
public:
    engine::AssetUpdateManager::Delivery delivery();
    // Runs posted work until a final event arrives; false on timeout.
    bool runUntilDone(double timeoutSeconds = 20);
    std::vector<RecordedEvent> events;
    std::function<void(const RecordedEvent&)> onEvent;  // called on the pump's thread

    std::vector<engine::AssetUpdateEvent::Kind> kinds() const;
    bool has(engine::AssetUpdateEvent::Kind kind) const;
    const RecordedEvent* last() const { return events.empty() ? nullptr : &events.back(); }

private:
    // Shared so that a pump can be returned by value once its manager is gone.
    struct Queue {
        std::mutex mutex;
        std::condition_variable wake;
        std::deque<std::function<void()>> work;
    };
    std::shared_ptr<Queue> _queue = std::make_shared<Queue>();
    bool _done = false;
};

bool isFinalEvent(engine::AssetUpdateEvent::Kind kind);

}  // namespace moxalo_test
