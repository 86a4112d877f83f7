/*
 * Turns manifest text into a checked Manifest and back, compares versions and builds the addresses
 * to fetch from. parse goes from cheap checks to detailed ones: text size, JSON shape, version,
 * addresses, then each asset through parseAsset, stopping at the first problem with its reason in
 * the error string. Relative addresses pass through parse as they are written; resolveAddresses
 * makes them absolute once the manifest's own address is known, and should run before assetUrl is
 * used for fetching. toJson writes the same keys that parse reads, so a stored manifest can be
 * loaded again.
 */
#include "engine/update/Manifest.h"

#include <json/json.h>
#include <strings.h>

#include <algorithm>
#include <cctype>
#include <cstring>
#include <memory>
#include <sstream>
#include <stdexcept>

#include "engine/update/PackPath.h"
#include "engine/update/Sha256.h"

namespace engine {

namespace {

// A missing or null key is fine and leaves `out` as it was. The root must already be known to be
// an object, since jsoncpp refuses a lookup by name on other kinds of value.
bool readUrl(const Json::Value& root, const char* key, std::string* out, std::string* error) {
    const Json::Value& v = root[key];
    if (v.isNull()) return true;
    if (!v.isString()) {
        *error = std::string("\"") + key + "\" is not a string";
        return false;
    }
    *out = v.asString();
    // Addresses are ASCII (anything else arrives percent-encoded): no spaces, no controls.
    bool printable =
        std::all_of(out->begin(), out->end(), [](char c) { return c > 0x20 && c < 0x7f; });
    if (out->size() > 4096 || !printable) {
        *error = std::string("\"") + key + "\" is not a usable address";
        return false;
    }
    return true;
}

// Serves two purposes: percentEncoded leaves these characters alone, and resolveAddress accepts no
// others in a relative address. '/' is included so that whole paths can be encoded in one go; '%'
// is not, so already encoded text would be encoded twice.
bool isUrlSafe(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '-' ||
           c == '_' || c == '.' || c == '~' || c == '/';
}

std::string percentEncoded(const std::string& text) {
    static const char kHex[] = "0123456789ABCDEF";
    std::string url;
    // The loop variable is unsigned so that c >> 4 stays within 0 to 15 for bytes above 0x7f. The
    // UTF-8 bytes C3 A9 become "%C3%A9", and a space becomes "%20".
    for (unsigned char c : text) {
        if (isUrlSafe(static_cast<char>(c))) {
            url.push_back(static_cast<char>(c));
        } else {
            url.push_back('%');
            url.push_back(kHex[c >> 4]);
            url.push_back(kHex[c & 15]);
        }
    }
    return url;
}

bool startsWithNoCase(const std::string& text, const char* prefix) {
    size_t n = strlen(prefix);
    return text.size() >= n && strncasecmp(text.c_str(), prefix, n) == 0;
}

// "scheme:" at the start, as an absolute address has it.
bool hasScheme(const std::string& text) {
    size_t colon = text.find(':');
    if (colon == std::string::npos || colon == 0) return false;
    if (!std::isalpha(static_cast<unsigned char>(text[0]))) return false;
    // Everything before the colon must be a scheme character, so "de/a:b" has no scheme: the '/'
    // rules it out.
    return std::all_of(text.begin(), text.begin() + long(colon), [](char c) {
        return std::isalnum(static_cast<unsigned char>(c)) || c == '+' || c == '-' || c == '.';
    });
}

// Splits at the dots, so "1.10" gives {1, 10}. Characters other than digits and dots are skipped
// and empty text gives {0}; isVersion is the strict test.
std::vector<unsigned long long> versionNumbers(const std::string& text) {
    std::vector<unsigned long long> numbers;
    unsigned long long current = 0;
    for (char c : text) {
        if (c == '.') {
            numbers.push_back(current);
            current = 0;
        } else if (c >= '0' && c <= '9') {
            // The cap is applied after each digit, so the product never exceeds about ten thousand
            // million and cannot overflow. Components of 1000000000 or more therefore compare as
            // equal.
            current = std::min<unsigned long long>(current * 10 + (c - '0'), 1000000000ull);
        }
    }
    numbers.push_back(current);
    return numbers;
}

}  // namespace

bool Manifest::isVersion(const std::string& text) {
    if (text.empty() || text.size() > 64 || text.front() == '.' || text.back() == '.') return false;
    for (size_t i = 0; i < text.size(); ++i) {
        char c = text[i];
        if (c == '.') {
            // The index is at least 1 here, because a leading dot was refused above.
            if (text[i - 1] == '.') return false;
        } else if (c < '0' || c > '9') {
            return false;
        }
    }
    return true;
}

int Manifest::compareVersions(const std::string& a, const std::string& b) {
    std::vector<unsigned long long> x = versionNumbers(a), y = versionNumbers(b);
    size_t n = std::max(x.size(), y.size());
    // Padding with zeros makes the shorter version comparable: "1.2" against "1.2.1" becomes {1,
    // 2, 0} against {1, 2, 1} and gives -1.
    x.resize(n, 0);
    y.resize(n, 0);
    for (size_t i = 0; i < n; ++i) {
        if (x[i] != y[i]) return x[i] < y[i] ? -1 : 1;
    }
    return 0;
}

namespace {

// The text as a JSON object, with a depth limit and duplicate keys refused; false
// with the reason.
bool readJsonObject(const std::string& text, Json::Value* root, std::string* error) {
    Json::CharReaderBuilder builder;
    builder["collectComments"] = false;
    // Without this a repeated key would silently replace the earlier value.
    builder["rejectDupKeys"] = true;
    builder["stackLimit"] = 64;
    std::unique_ptr<Json::CharReader> reader(builder.newCharReader());
    std::string jsonError;
    bool parsed = false;
    try {  // jsoncpp throws where the nesting passes the stack limit
        parsed = reader->parse(text.data(), text.data() + text.size(), root, &jsonError);
    } catch (const std::exception& e) {
        jsonError = e.what();
    }
    if (!parsed) {
        *error = "not JSON: " + jsonError;
        // jsoncpp ends its messages with a newline; trimming it keeps the reason usable inside a
        // log line.
        while (!error->empty() && (error->back() == '\n' || error->back() == ' '))
            error->pop_back();
        return false;
    }
    // Callers look up members by name straight away, which is only valid on an object.
    if (!root->isObject()) {
        *error = "not a JSON object";
        return false;
    }
    return true;
}

// One entry of "assets"; false with the reason (prefixed with `where`).
bool parseAsset(const Json::Value& a, const std::string& where, ManifestAsset* asset,
                std::string* error) {
    if (!a["path"].isString()) {
        *error = where + "\"path\" missing";
        return false;
    }
    asset->path = a["path"].asString();
    if (const char* why = PackPath::check(asset->path)) {
        *error = where + "\"path\": " + why;
        return false;
    }
    const Json::Value& size = a["size"];
    // The type test comes first because asUInt64 throws on a value it cannot convert. It turns
    // away strings, negative numbers and fractions; the limit itself, 4294967296, is still
    // accepted.
    if (!size.isUInt64() || size.asUInt64() > Manifest::kMaxAssetSize) {
        *error = where + "\"size\" missing or out of range";
        return false;
    }
    asset->size = size.asUInt64();
    if (!a["sha256"].isString() || !Sha256::isHexDigest(a["sha256"].asString())) {
        *error = where + "\"sha256\" missing or not 64 hex digits";
        return false;
    }
    asset->sha256 = a["sha256"].asString();
    // Stored in lower case so that digests can be compared as plain strings, however the manifest
    // spelled them.
    std::transform(asset->sha256.begin(), asset->sha256.end(), asset->sha256.begin(),
                   [](char c) { return c >= 'A' && c <= 'F' ? char(c - 'A' + 'a') : c; });
    const Json::Value& compressed = a["compressed"];
    if (!compressed.isNull() && !compressed.isBool()) {
        *error = where + "\"compressed\" is not true or false";
        return false;
    }
    // A missing value is null, which asBool turns into false.
    asset->compressed = compressed.asBool();
    const Json::Value& files = a["files"];
    if (files.isArray()) {
        for (const Json::Value& f : files) {
            // PackPath::check returns a reason on refusal, so a non-null result means a bad name.
            if (!f.isString() || PackPath::check(f.asString())) {
                *error = where + "bad installed file name";
                return false;
            }
            asset->files.push_back(f.asString());
        }
    }
    // The installed record's per-file lists, each as long as "files".
    auto readList = [&](const char* name, auto&& take) {
        const Json::Value& list = a[name];
        if (list.isNull()) return true;
        if (!list.isArray() || list.size() != asset->files.size()) {
            *error = where + "\"" + name + "\" does not match \"files\"";
            return false;
        }
        for (const Json::Value& item : list) {
            if (!take(item)) {
                *error = where + "bad entry in \"" + name + "\"";
                return false;
            }
        }
        return true;
    };
    return readList("fileSizes",
                    [&](const Json::Value& size) {
                        if (!size.isUInt64()) return false;
                        asset->fileSizes.push_back(size.asUInt64());
                        return true;
                    }) &&
           readList("fileHashes", [&](const Json::Value& hash) {
               if (!hash.isString() || !Sha256::isHexDigest(hash.asString())) return false;
               asset->fileHashes.push_back(hash.asString());
               return true;
           });
}

}  // namespace

bool Manifest::parse(const std::string& text, Kind kind, Manifest* out, std::string* error) {
    // Lets the helpers write a reason without testing for null when the caller wants none.
    std::string scratch;
    if (!error) error = &scratch;
    *out = Manifest();
    if (text.size() > kMaxTextSize) {
        *error = "manifest too large";
        return false;
    }
    Json::Value root;
    if (!readJsonObject(text, &root, error)) return false;
    if (!root["version"].isString() || !isVersion(root["version"].asString())) {
        *error = "\"version\" missing or not a dotted number";
        return false;
    }
    out->_version = root["version"].asString();
    if (!readUrl(root, "packageUrl", &out->_packageUrl, error) ||
        !readUrl(root, "remoteManifestUrl", &out->_remoteManifestUrl, error) ||
        !readUrl(root, "remoteVersionUrl", &out->_remoteVersionUrl, error)) {
        return false;
    }
    // assetUrl simply appends the path, so "packs/de" and "a.zip" would otherwise run together as
    // "packs/dea.zip". An empty address stays empty, which the check for assets without one relies
    // on.
    if (!out->_packageUrl.empty() && out->_packageUrl.back() != '/') out->_packageUrl += '/';
    // Anything under "assets" is ignored for this kind, not rejected.
    if (kind == Kind::VersionOnly) return true;

    const Json::Value& assets = root["assets"];
    if (assets.isNull()) return true;
    if (!assets.isObject()) {
        *error = "\"assets\" is not an object";
        return false;
    }
    if (assets.size() > kMaxAssets) {
        *error = "too many assets";
        return false;
    }
    if (assets.size() > 0 && out->_packageUrl.empty()) {
        *error = "assets without \"packageUrl\"";
        return false;
    }
    for (auto it = assets.begin(); it != assets.end(); ++it) {
        std::string id = it.name();
        std::string where = "asset \"" + id + "\": ";
        // The id becomes a map key and part of error messages. The object test is needed before
        // parseAsset, which looks up members by name.
        if (id.empty() || id.size() > 256 || !PackPath::isPlainText(id) || !it->isObject()) {
            *error = where + "bad entry";
            return false;
        }
        ManifestAsset asset;
        if (!parseAsset(*it, where, &asset, error)) return false;
        // The map started empty and JSON keys are unique by now, so no entry is dropped here.
        out->_assets.emplace(id, std::move(asset));
    }
    return true;
}

std::string Manifest::toJson() const {
    Json::Value root(Json::objectValue);
    root["version"] = _version;
    root["packageUrl"] = _packageUrl;
    root["remoteManifestUrl"] = _remoteManifestUrl;
    root["remoteVersionUrl"] = _remoteVersionUrl;
    Json::Value assets(Json::objectValue);
    for (const auto& [id, asset] : _assets) {
        Json::Value a(Json::objectValue);
        a["path"] = asset.path;
        a["size"] = Json::UInt64(asset.size);
        a["sha256"] = asset.sha256;
        a["compressed"] = asset.compressed;
        // Empty lists are left out, and parse reads a missing list as empty. The per-file lists
        // must match "files" in length, or the text written here will not parse again.
        if (!asset.files.empty()) {
            Json::Value files(Json::arrayValue);
            for (const std::string& f : asset.files) files.append(f);
            a["files"] = files;
        }
        if (!asset.fileSizes.empty()) {
            Json::Value sizes(Json::arrayValue);
            for (uint64_t size : asset.fileSizes) sizes.append(Json::UInt64(size));
            a["fileSizes"] = sizes;
        }
        if (!asset.fileHashes.empty()) {
            Json::Value hashes(Json::arrayValue);
            for (const std::string& hash : asset.fileHashes) hashes.append(hash);
            a["fileHashes"] = hashes;
        }
        assets[id] = a;
    }
    root["assets"] = assets;
    Json::StreamWriterBuilder writer;
    writer["indentation"] = " ";
    return Json::writeString(writer, root) + "\n";
}

// Relies on the package address ending in '/'. parse and resolveAddresses see to that, but
// setPackageUrl stores its text unchanged.
std::string Manifest::assetUrl(const ManifestAsset& asset) const {
    return _packageUrl + percentEncoded(asset.path);
}

std::string Manifest::fileAddress(const std::string& absolutePath) {
    return "file://" + percentEncoded(absolutePath);
}

bool Manifest::resolveAddress(const std::string& base, const std::string& reference,
                              bool parentSteps, std::string* out, std::string* error) {
    // An empty reference stays empty, so an address that was never given does not turn into the
    // manifest's folder.
    if (reference.empty() || hasScheme(reference)) {
        *out = reference;
        return true;
    }
    if (reference.front() == '/' ||
        !std::all_of(reference.begin(), reference.end(), [](char c) { return isUrlSafe(c); })) {
        *error = "a relative address must be a plain path";
        return false;
    }
    // The base: scheme://authority, then its path up to the last '/' (a query or a
    // fragment is not part of it).
    size_t schemeEnd = base.find("://");
    if (schemeEnd == std::string::npos ||
        !(startsWithNoCase(base, "file://") || startsWithNoCase(base, "http://") ||
          startsWithNoCase(base, "https://"))) {
        *error = "a relative address needs a file, http or https manifest to start from";
        return false;
    }
    // The query and fragment go first, because a '/' inside them would be mistaken for part of the
    // path.
    std::string rest = base.substr(0, base.find_first_of("?#"));
    size_t pathStart = rest.find('/', schemeEnd + 3);
    std::string origin = pathStart == std::string::npos ? rest : rest.substr(0, pathStart);
    std::string path = pathStart == std::string::npos ? "/" : rest.substr(pathStart);
    // Drops the leading '/' and the manifest's file name: path "/a/b/m.json" with reference
    // "../c/" merges to "a/b/../c/". The loop below reduces that to the segments a and c, and the
    // result ends in "/a/c/".
    std::string merged = path.substr(1, path.rfind('/')) + reference;

    std::vector<std::string> segments;
    bool folder = false;  // the result names a folder: it ends with '/'
    size_t at = 0;
    // The bound is inclusive so that text ending in '/' yields one last empty segment, which marks
    // the result as a folder.
    while (at <= merged.size()) {
        size_t end = std::min(merged.find('/', at), merged.size());
        std::string segment = merged.substr(at, end - at);
        bool last = end == merged.size();
        // Overwritten on every pass, so only the final segment decides. A final "." or ".." names
        // a folder too.
        folder = last && (segment.empty() || segment == "." || segment == "..");
        if (segment == "..") {
            if (!parentSteps) {
                *error = "a relative address may not leave its manifest's folder";
                return false;
            }
            if (segments.empty()) {
                *error = "a relative address climbs above the top folder";
                return false;
            }
            segments.pop_back();
        } else if (!segment.empty() && segment != ".") {
            segments.push_back(segment);
        }
        at = end + 1;
    }
    std::string url = origin;
    for (const std::string& segment : segments) url += "/" + segment;
    // With no segments left the result is the top folder, which still needs its '/'.
    if (folder || segments.empty()) url += "/";
    *out = url;
    return true;
}

bool Manifest::resolveAddresses(const std::string& base, bool parentSteps, std::string* error) {
    // Results are collected here and moved into the members only after all three have resolved, so
    // a failure leaves the manifest unchanged.
    std::string package, manifest, version;
    std::string scratch;
    if (!error) error = &scratch;
    // Puts the key in front of the reason, so the caller can tell which address failed.
    auto resolve = [&](const char* key, const std::string& reference, std::string* out) {
        if (resolveAddress(base, reference, parentSteps, out, error)) return true;
        *error = std::string("\"") + key + "\": " + *error;
        return false;
    };
    if (!resolve("packageUrl", _packageUrl, &package) ||
        !resolve("remoteManifestUrl", _remoteManifestUrl, &manifest) ||
        !resolve("remoteVersionUrl", _remoteVersionUrl, &version)) {
        return false;
    }
    _packageUrl = std::move(package);
    if (!_packageUrl.empty() && _packageUrl.back() != '/') _packageUrl += '/';
    _remoteManifestUrl = std::move(manifest);
    _remoteVersionUrl = std::move(version);
    return true;
}

}  // namespace engine
