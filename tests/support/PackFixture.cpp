/*
 * Builds update packs in memory, publishes them on a LoopbackHttpServer with signed manifests, and
 * runs the update manager's events on the test's own thread. PackVersion::make creates the zips
 * and remembers the files inside; publish() serves them with a manifest that describes them, and
 * packContents() reads a storage folder back in the same form for comparison. EventPump stands
 * between the manager and the test: delivery() supplies the callbacks that queue work and record
 * events, and runUntilDone() carries out that work until a final event. File contents and signing
 * keys come from fixed seeds, so runs repeat exactly.
 */
#include "support/PackFixture.h"

#include <openssl/evp.h>
#include <stdlib.h>
#include <zip.h>

#include <algorithm>
#include <chrono>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <random>
#include <sstream>
#include <stdexcept>

#include "engine/base/AutoreleasePool.h"
#include "engine/update/Sha256.h"

namespace fs = std::filesystem;
using engine::AssetUpdateEvent;

namespace moxalo_test {

ManagerPtr makeUnpooledManager(const std::string& localManifest, const std::string& storage) {
    // Held in a ManagerPtr before the drain below, which lets go of what the pool holds. Other
    // objects in the current pool are released too.
    ManagerPtr manager = engine::AssetUpdateManager::create(localManifest, storage);
    // These tests run without the director, which would drain the pool each frame.
    engine::AutoreleasePool::current().drain();
    return manager;
}

TempDir::TempDir() {
    std::string pattern = (fs::temp_directory_path() / "moxalo-update-XXXXXX").string();
    // mkdtemp writes the chosen name over the Xs in place, so the pattern must be a string of our
    // own.
    if (!mkdtemp(pattern.data())) throw std::runtime_error("TempDir: mkdtemp failed");
    // The closing slash lets callers append a file name directly.
    _path = pattern + "/";
}

TempDir::~TempDir() {
    // With an error code remove_all reports a failure there instead of throwing out of the
    // destructor.
    std::error_code ec;
    fs::remove_all(_path, ec);
}

std::string makeZip(const std::vector<ZipEntry>& entries) {
    // libzip writes no file for an archive without entries: an empty archive is its
    // end record alone.
    if (entries.empty()) return std::string("PK\x05\x06", 4) + std::string(18, '\0');
    // The archive is built in a folder that goes away on return or on a throw; readFile has copied
    // the bytes by then.
    TempDir dir;
    std::string path = dir.path() + "a.zip";
    int error = 0;
    zip_t* archive = zip_open(path.c_str(), ZIP_CREATE | ZIP_TRUNCATE, &error);
    if (!archive) throw std::runtime_error("makeZip: cannot create");
    for (const ZipEntry& e : entries) {
        zip_int64_t index;
        // A name ending in a slash becomes a plain folder only without a unixMode. With one it is
        // added as a file entry, so the mode and data given are kept.
        if (!e.name.empty() && e.name.back() == '/' && e.unixMode == 0) {
            index = zip_dir_add(archive, e.name.c_str(), ZIP_FL_ENC_UTF_8);
        } else {
            // libzip copies the buffer only on close, so hand it a copy it frees.
            // (An empty buffer it would not free: give it none.)
            void* copy = e.data.empty() ? nullptr : malloc(e.data.size());
            if (copy) std::copy(e.data.begin(), e.data.end(), static_cast<char*>(copy));
            zip_source_t* source = zip_source_buffer(archive, copy, e.data.size(), copy != nullptr);
            index = zip_file_add(archive, e.name.c_str(), source, ZIP_FL_ENC_UTF_8);
            // A source belongs to the archive once it is added; after a failed add it is still
            // ours to free.
            if (index < 0) zip_source_free(source);
        }
        if (index < 0) {
            // Drops the archive without writing it, since no zip_close will follow.
            zip_discard(archive);
            throw std::runtime_error("makeZip: cannot add " + e.name);
        }
        if (e.unixMode != 0) {
            // Unix modes sit in the upper 16 bits of the attributes: 0100644 is 0x81A4 and is
            // stored as 0x81A40000.
            zip_file_set_external_attributes(archive, zip_uint64_t(index), 0, ZIP_OPSYS_UNIX,
                                             e.unixMode << 16);
        }
    }
    // libzip writes the file here, so it can be read only after this succeeds.
    if (zip_close(archive) != 0) throw std::runtime_error("makeZip: cannot write");
    return readFile(path);
}

std::string randomBytes(size_t size, unsigned seed) {
    // The standard fixes the output of mt19937, so a seed gives the same bytes everywhere. Such
    // bytes hardly compress, which keeps a zip about as large as its contents.
    std::mt19937 random(seed);
    std::string bytes(size, '\0');
    for (char& c : bytes) c = char(random());
    return bytes;
}

void writeFile(const std::string& path, const std::string& data) {
    fs::create_directories(fs::path(path).parent_path());
    std::ofstream out(path, std::ios::binary);
    out << data;
}

// A file that cannot be opened reads as an empty string.
std::string readFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// Asset ids and file names stay the same from version to version, while zip paths carry the
// version and contents follow the seed. Two packs made with different seeds thus describe an
// update of the same files.
PackVersion PackVersion::make(const std::string& version, int assetCount, size_t fileSize,
                              unsigned seed) {
    PackVersion pack;
    pack.version = version;
    for (int a = 0; a < assetCount; ++a) {
        std::vector<ZipEntry> entries{{"sound_pack_de/", ""}};
        for (int f = 0; f < 3; ++f) {
            std::string name =
                "sound_pack_de/a" + std::to_string(a) + "_" + std::to_string(f) + ".mp3";
            // Each file gets its own seed: with seed 3, file 1 of asset 2 uses 3021.
            std::string data = randomBytes(fileSize, seed * 1000 + a * 10 + f);
            entries.push_back({name, data});
            pack.files[name] = data;
        }
        Asset asset;
        asset.path = "part" + std::to_string(a) + "-" + version + ".zip";
        asset.bytes = makeZip(entries);
        pack.assets["part" + std::to_string(a)] = asset;
    }
    return pack;
}

// Values go into the JSON unescaped, so versions, ids and paths must hold no quotes or
// backslashes.
std::string PackVersion::manifestJson(const LoopbackHttpServer& server) const {
    std::ostringstream json;
    json << "{\"version\":\"" << version << "\",\"packageUrl\":\"" << server.url("/pack/")
         << "\",\"remoteManifestUrl\":\"" << server.url("/remote.manifest")
         << "\",\"remoteVersionUrl\":\"" << server.url("/version.manifest") << "\",\"assets\":{";
    bool first = true;
    for (const auto& [id, a] : assets) {
        // An asset's own sha256 or size, when set, replaces the real one, so a test can announce
        // values that do not match the bytes. An empty hash or a negative size means the real
        // value is worked out.
        std::string sha = a.sha256.empty()
                              ? engine::Sha256::hexOfBytes(a.bytes.data(), a.bytes.size())
                              : a.sha256;
        int64_t size = a.size >= 0 ? a.size : int64_t(a.bytes.size());
        json << (first ? "" : ",") << "\"" << id << "\":{\"path\":\"" << a.path
             << "\",\"size\":" << size << ",\"sha256\":\"" << sha
             << "\",\"compressed\":" << (a.compressed ? "true" : "false") << "}";
        first = false;
    }
    json << "}}";
    return json.str();
}

namespace {

// Two fixed Ed25519 keys, the second for signatures that must not match testManifestKey(). The
// caller frees the result.
EVP_PKEY* testPrivateKey(bool other) {
    unsigned char seed[32];
    for (int i = 0; i < 32; ++i) seed[i] = static_cast<unsigned char>(other ? 200 - i : 7 * i + 1);
    return EVP_PKEY_new_raw_private_key(EVP_PKEY_ED25519, nullptr, seed, sizeof seed);
}

std::string hex(const unsigned char* bytes, size_t size) {
    static const char digits[] = "0123456789abcdef";
    std::string out;
    for (size_t i = 0; i < size; ++i) {
        out += digits[bytes[i] >> 4];
        out += digits[bytes[i] & 15];
    }
    return out;
}

}  // namespace

// The public half of the key signManifest() uses by default, as 64 hex digits.
std::string testManifestKey() {
    EVP_PKEY* key = testPrivateKey(false);
    unsigned char raw[32];
    size_t size = sizeof raw;
    EVP_PKEY_get_raw_public_key(key, raw, &size);
    EVP_PKEY_free(key);
    return hex(raw, size);
}

std::string signManifest(const std::string& manifest, bool otherKey) {
    EVP_PKEY* key = testPrivateKey(otherKey);
    EVP_MD_CTX* context = EVP_MD_CTX_new();
    unsigned char signature[64];
    size_t size = sizeof signature;
    // Ed25519 does its own hashing, so no digest is named, and the message must be signed in one
    // call rather than in pieces.
    EVP_DigestSignInit(context, nullptr, nullptr, nullptr, key);
    EVP_DigestSign(context, signature, &size,
                   reinterpret_cast<const unsigned char*>(manifest.data()), manifest.size());
    EVP_MD_CTX_free(context);
    EVP_PKEY_free(key);
    // 64 signature bytes become 128 hex digits and a line break.
    return hex(signature, size) + "\n";
}

void setSignedManifest(LoopbackHttpServer& server, const std::string& path,
                       const std::string& manifest) {
    server.set(path, {200, manifest});
    // The signature covers the exact manifest text, so a test that alters the manifest afterwards
    // must sign it again or leave the two mismatched on purpose.
    server.set(path + ".sig", {200, signManifest(manifest)});
}

// Routes of an earlier pack stay served unless their paths are the same.
void publish(LoopbackHttpServer& server, const PackVersion& pack) {
    server.set("/version.manifest", {200, "{\"version\":\"" + pack.version + "\"}"});
    setSignedManifest(server, "/remote.manifest", pack.manifestJson(server));
    for (const auto& [id, a] : pack.assets) server.set("/pack/" + a.path, {200, a.bytes});
}

// A starting manifest that lists no assets and points at the addresses publish() fills.
std::string localManifestJson(const LoopbackHttpServer& server) {
    return "{\"version\":\"0.0.1\",\"packageUrl\":\"" + server.url("/pack/") +
           "\",\"remoteManifestUrl\":\"" + server.url("/remote.manifest") +
           "\",\"remoteVersionUrl\":\"" + server.url("/version.manifest") + "\",\"assets\":{}}";
}

// Keys have the form of PackVersion::files, such as "sound_pack_de/a0_1.mp3", so the two maps can
// be compared. A storage folder that does not exist gives an empty map.
std::map<std::string, std::string> packContents(const std::string& storage) {
    std::map<std::string, std::string> files;
    std::error_code ec;
    for (const auto& top : fs::directory_iterator(storage, ec)) {
        std::string name = top.path().filename().string();
        // Top-level names that begin with a dot are left out of the comparison.
        if (name.empty() || name[0] == '.') continue;
        if (fs::is_regular_file(top.path(), ec)) {
            files[name] = readFile(top.path().string());
            continue;
        }
        // Links to folders are followed, and the key starts with the name seen in storage, not
        // with the folder a link leads to.
        for (const auto& entry : fs::recursive_directory_iterator(
                 top.path(), fs::directory_options::follow_directory_symlink, ec)) {
            if (entry.is_regular_file(ec)) {
                files[name + "/" + fs::relative(entry.path(), top.path()).string()] =
                    readFile(entry.path().string());
            }
        }
    }
    return files;
}

// The kinds that end a run. A new outcome has to be listed here, or runUntilDone() waits for it
// until the timeout.
bool isFinalEvent(AssetUpdateEvent::Kind kind) {
    using K = AssetUpdateEvent::Kind;
    return kind == K::UpdateFinished || kind == K::UpdateFailed || kind == K::AlreadyUpToDate ||
           kind == K::NoLocalManifest || kind == K::ManifestDownloadFailed ||
           kind == K::ManifestParseFailed || kind == K::PackVerified || kind == K::PackDamaged;
}

engine::AssetUpdateManager::Delivery EventPump::delivery() {
    engine::AssetUpdateManager::Delivery d;
    // Captures the queue and not the pump, and locks it, so work may be posted from another
    // thread.
    d.post = [queue = _queue](std::function<void()> fn) {
        std::lock_guard<std::mutex> lock(queue->mutex);
        queue->work.push_back(std::move(fn));
        queue->wake.notify_all();
    };
    // Captures the pump itself, which must therefore live as long as events can be dispatched.
    d.dispatch = [this](const std::string&, AssetUpdateEvent& e) {
        RecordedEvent r{e.getKind(), e.getFile(), e.getAssetId(), e.getMessage(), e.getPercent()};
        events.push_back(r);
        if (isFinalEvent(r.kind)) _done = true;
        // Called after the event is recorded, so a handler already finds it in `events`.
        if (onEvent) onEvent(r);
    };
    return d;
}

bool EventPump::runUntilDone(double timeoutSeconds) {
    auto deadline =
        std::chrono::steady_clock::now() + std::chrono::duration<double>(timeoutSeconds);
    // Cleared at the start so that one pump can serve several runs. `events` is not cleared, so
    // kinds() and has() also cover earlier runs.
    _done = false;
    while (!_done) {
        std::function<void()> fn;
        {
            std::unique_lock<std::mutex> lock(_queue->mutex);
            // The deadline limits the wait for work, not the time a piece of work takes.
            if (!_queue->wake.wait_until(lock, deadline,
                                         [this] { return !_queue->work.empty(); })) {
                return false;
            }
            fn = std::move(_queue->work.front());
            _queue->work.pop_front();
        }
        // Runs outside the lock, because the work may post more work and would otherwise block on
        // the queue's mutex.
        fn();
    }
    return true;
}

std::vector<AssetUpdateEvent::Kind> EventPump::kinds() const {
    std::vector<AssetUpdateEvent::Kind> out;
    for (const RecordedEvent& e : events) out.push_back(e.kind);
    return out;
}

bool EventPump::has(AssetUpdateEvent::Kind kind) const {
    for (const RecordedEvent& e : events) {
        if (e.kind == kind) return true;
    }
    return false;
}

}  // namespace moxalo_test
