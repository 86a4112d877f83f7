// A pack manifest: the version, where the pack's files and the newer manifests
// live, and every asset with its size and SHA-256. The same JSON object without
// "assets" is the version file. The copy kept with an installed pack also lists,
// per asset, the files it put in place ("files"), so that an update can carry
// unchanged assets over and drop the files of changed ones.
#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <vector>

namespace engine {

struct ManifestAsset {
    std::string path;  // file name under the package address
    uint64_t size = 0;
    std::string sha256;  // lower-case hex
    bool compressed = false;
    std::vector<std::string> files;  // installed files, relative to the storage directory
    // Of an installed asset's files, in the same order, when recorded: the size and
    // the SHA-256 of each, so that a check can tell a damaged file from a whole one.
    std::vector<uint64_t> fileSizes;
    std::vector<std::string> fileHashes;
};

class Manifest {
public:
    enum class Kind { Full, VersionOnly };

    // Reads `text`; on failure returns false and says why in `error`, leaving
    // `out` unspecified. Every address, path, size and digest is checked here, so
    // the rest of the update may trust a parsed manifest.
    static bool parse(const std::string& text, Kind kind, Manifest* out, std::string* error);
    std::string toJson() const;

    // Dotted numbers, compared number by number; a missing number counts as 0
    // ("1.2" == "1.2.0" < "1.10").
    static int compareVersions(const std::string& a, const std::string& b);
    static bool isVersion(const std::string& text);

    const std::string& getVersion() const { return _version; }
    const std::string& getPackageUrl() const { return _packageUrl; }
    const std::string& getRemoteManifestUrl() const { return _remoteManifestUrl; }
    const std::string& getRemoteVersionUrl() const { return _remoteVersionUrl; }
    const std::map<std::string, ManifestAsset>& getAssets() const { return _assets; }
    std::map<std::string, ManifestAsset>& getAssets() { return _assets; }
    // The address of an asset's file: the package address joined with its path,
    // with characters outside the URL-safe set percent-encoded.
    std::string assetUrl(const ManifestAsset& asset) const;

    // Makes the three addresses absolute. An address may be written relative to the
    // manifest itself ("../voice_packs/de/", "moxalo_remote_de.manifest"), so that a
    // published folder or an installed game can move as a whole; `base` is the address
    // the manifest was read from (file://, http:// or https://) and a relative address
    // takes its scheme and host. A relative address is a plain path: no scheme, no
    // leading '/', only letters, digits and -._~/ (nothing percent-encoded, so "." and
    // ".." mean exactly what they show); with `parentSteps` false it may not use ".."
    // either, so it stays inside the manifest's folder. Absolute addresses are left as
    // they are. On failure returns false with `error` set and changes nothing.
    bool resolveAddresses(const std::string& base, bool parentSteps, std::string* error);
    // `reference` resolved against `base` as above, into `out`.
    static bool resolveAddress(const std::string& base, const std::string& reference,
                               bool parentSteps, std::string* out, std::string* error);
    // The file:// address of an absolute path, with characters outside the URL-safe
    // set percent-encoded.
    static std::string fileAddress(const std::string& absolutePath);

    void setVersion(std::string version) { _version = std::move(version); }
    void setPackageUrl(std::string url) { _packageUrl = std::move(url); }

    static constexpr uint64_t kMaxAssetSize = uint64_t(1) << 32;  // 4 GiB
    static constexpr size_t kMaxAssets = 10000;
    static constexpr size_t kMaxTextSize = 4 << 20;  // bytes of a manifest file

private:
    std::string _version;
    std::string _packageUrl;
    std::string _remoteManifestUrl;
    std::string _remoteVersionUrl;
    std::map<std::string, ManifestAsset> _assets;
};

}  // namespace engine
