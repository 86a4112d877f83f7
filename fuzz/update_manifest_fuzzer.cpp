// Pack manifests, version files and archive entry names as an update receives them
// from a server (the archives themselves: zip_unpacker_fuzzer.cpp). The first byte
// picks the reader; the checks below are the properties the rest of the update
// relies on.
#include <stdlib.h>
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <string>
#include <utility>

#include "engine/update/Manifest.h"
#include "engine/update/PackPath.h"
#include "engine/update/Sha256.h"
#include "engine/update/ZipUnpacker.h"

namespace fs = std::filesystem;
using engine::Manifest;

namespace {

void check(bool condition, const char* what) {
    if (!condition) {
        fprintf(stderr, "fuzz_update_manifest: %s\n", what);
        abort();
    }
}

// A name the checks accept must stay below the folder it is joined to.
void checkEntryName(const std::string& name, uint32_t mode) {
    if (engine::ZipUnpacker::checkEntry(name, mode)) return;
    fs::path joined = (fs::path("/root/dir") / name).lexically_normal();
    std::string text = joined.string();
    check(text.rfind("/root/dir/", 0) == 0, "accepted entry leaves the folder");
    check(name.find('\\') == std::string::npos, "accepted entry with a backslash");
}

void checkManifest(const std::string& text, Manifest::Kind kind) {
    Manifest m;
    std::string error;
    if (!Manifest::parse(text, kind, &m, &error)) {
        check(!error.empty(), "refused without a reason");
        return;
    }
    check(Manifest::isVersion(m.getVersion()), "accepted a bad version");
    for (const auto& [id, asset] : m.getAssets()) {
        check(engine::PackPath::check(asset.path) == nullptr, "accepted an unsafe asset path");
        check(engine::Sha256::isHexDigest(asset.sha256), "accepted a bad digest");
        check(asset.size <= Manifest::kMaxAssetSize, "accepted a huge asset");
        for (const std::string& f : asset.files)
            check(!engine::PackPath::check(f), "bad file name");
    }
    Manifest again;
    check(Manifest::parse(m.toJson(), kind, &again, &error), "written manifest does not read back");
    check(again.toJson() == m.toJson(), "manifest changes on a round trip");
    check(Manifest::compareVersions(m.getVersion(), again.getVersion()) == 0,
          "version unequal to itself");

    // Read from a server, an address written relative to the manifest stays inside
    // the manifest's folder on that server; an absolute one is left as it is.
    const std::string folder = "https://h.example/packs/fr/";
    Manifest resolved = m;
    if (resolved.resolveAddresses(folder + "remote.manifest", false, &error)) {
        const std::pair<const std::string&, const std::string&> pairs[] = {
            {m.getPackageUrl(), resolved.getPackageUrl()},
            {m.getRemoteManifestUrl(), resolved.getRemoteManifestUrl()},
            {m.getRemoteVersionUrl(), resolved.getRemoteVersionUrl()}};
        for (const auto& [before, after] : pairs) {
            if (after != before)
                check(after.rfind(folder, 0) == 0 && after.find("/../") == std::string::npos,
                      "a relative address left its manifest's folder");
        }
    } else {
        check(!error.empty(), "an address refused without a reason");
        check(resolved.toJson() == m.toJson(), "a refused resolution changed the manifest");
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size == 0) return 0;
    std::string text(reinterpret_cast<const char*>(data) + 1, size - 1);
    switch (data[0] % 3) {
        case 0:
            checkManifest(text, Manifest::Kind::Full);
            break;
        case 1:
            checkManifest(text, Manifest::Kind::VersionOnly);
            break;
        case 2: {
            uint32_t mode = text.size() >= 4 ? uint32_t(uint8_t(text[0])) << 12 : 0;
            checkEntryName(text.size() >= 4 ? text.substr(1) : text, mode);
            size_t cut = text.find('\n');
            if (cut != std::string::npos) {
                std::string a = text.substr(0, cut), b = text.substr(cut + 1);
                int ab = Manifest::compareVersions(a, b), ba = Manifest::compareVersions(b, a);
                check(ab == -ba, "version order not antisymmetric");
            }
            break;
        }
    }
    return 0;
}
