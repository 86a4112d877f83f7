// The whole update against a loopback server: events, installed files, and that
// every failure leaves the earlier pack in place and the next update succeeds.
#include <gtest/gtest.h>
#include <sys/mount.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <thread>

#include "engine/base/AutoreleasePool.h"
#include "engine/update/AssetUpdateManager.h"
#include "engine/update/Sha256.h"
#include "engine/update/ZipUnpacker.h"
#include "support/PackFixture.h"

using engine::AssetUpdateEvent;
using engine::AssetUpdateManager;
using Kind = AssetUpdateEvent::Kind;
using File = AssetUpdateEvent::File;
using namespace moxalo_test;
namespace fs = std::filesystem;

namespace {

// Gives each test its own server and temporary folder. makeManager() reads `storage`,
// `localManifest` and `deadlineSeconds` when it is called, so a test that changes one of them must
// do so before it makes the manager or calls runUpdate() or install().
class AssetUpdate : public ::testing::Test {
protected:
    void SetUp() override {
        storage = dir.path() + "de/";
        localManifest = dir.path() + "local.manifest";
        writeFile(localManifest, localManifestJson(server));
    }

    // The manager delivers its events into `pump`. The tests declare the pump before the manager,
    // so the manager is destroyed first and does not outlive the place its events go to.
    ManagerPtr makeManager(EventPump& pump) {
        ManagerPtr m = makeUnpooledManager(localManifest, storage);
        m->setDelivery(pump.delivery());
        m->setManifestKey(testManifestKey());
        engine::Transfer::Options options;
        // These limits are short so that the failure cases end quickly. The 4 s pause in
        // StallHitsTheTimeout exceeds the 1 s stall limit, while 200 bytes every 20 ms is 10,000
        // bytes/s, ten times the minimum rate, so such a transfer is left for the deadline to end.
        options.connectTimeoutSeconds = 5;
        options.stallSeconds = 1;
        options.minBytesPerSecond = 1000;
        options.rateWindowSeconds = 3;  // a drip of 5 bytes/s fails within it
        options.deadlineSeconds = deadlineSeconds;
        m->setTransferOptions(options);
        return m;
    }

    // Runs one update on a fresh manager and returns its events.
    EventPump runUpdate() {
        EventPump pump;
        auto m = makeManager(pump);
        m->update();
        EXPECT_TRUE(pump.runUntilDone());
        return pump;
    }

    // Brings the storage folder to a known installed state through a real update, so later steps
    // start from what the manager itself wrote. The pack stays published afterwards, until a test
    // publishes another one or changes its routes.
    void install(const PackVersion& pack) {
        publish(server, pack);
        EventPump pump = runUpdate();
        ASSERT_EQ(pump.last()->kind, Kind::UpdateFinished) << pump.last()->message;
        ASSERT_EQ(packContents(storage), pack.files);
    }

    // Publishes a one-archive pack of 60,000 bytes sent `chunk` bytes every 20 ms.
    PackVersion publishSlowly(size_t chunk) {
        PackVersion pack = PackVersion::make("1.0.0", 1, 60000, 1);
        publish(server, pack);
        // This route replaces the one publish() has just set for the archive, so it has to come
        // second. About 60,000 bytes take 15 pieces or 0.3 s with a chunk of 4000, 60 pieces or
        // 1.2 s with 1000, and 300 pieces or 6 s with 200.
        LoopbackHttpServer::Route slow;
        slow.body = pack.assets["part0"].bytes;
        slow.chunk = chunk;
        slow.chunkDelayMs = 20;
        server.set("/pack/" + pack.assets["part0"].path, slow);
        return pack;
    }

    // The asset's transfer closes after half its body.
    void cutInHalf(const PackVersion::Asset& asset) {
        // Call this after publish(), which would otherwise put the full route back. Publishing the
        // pack again is also how the tests repair the cut.
        LoopbackHttpServer::Route half;
        half.body = asset.bytes;
        half.cutAfter = asset.bytes.size() / 2;
        server.set("/pack/" + asset.path, half);
    }

    // An ASSERT leaves only the function it stands in, so callers wrap this in
    // ASSERT_NO_FATAL_FAILURE to stop the test as well. It takes the manager from outside because
    // the retry has to run on the same one, which remembers the assets that failed.
    void runToFailure(EventPump& pump, AssetUpdateManager& m) {
        m.update();
        ASSERT_TRUE(pump.runUntilDone());
        ASSERT_EQ(pump.last()->kind, Kind::UpdateFailed);
    }

    LoopbackHttpServer server;
    TempDir dir;
    std::string storage;
    std::string localManifest;
    double deadlineSeconds = 60;
};

TEST_F(AssetUpdate, FullUpdateInstallsThePackWithEventsInOrder) {
    PackVersion v1 = PackVersion::make("1.0.0", 2, 20000, 1);
    publish(server, v1);
    EventPump pump = runUpdate();

    ASSERT_EQ(pump.last()->kind, Kind::UpdateFinished);
    EXPECT_EQ(pump.last()->message, "1.0.0");
    EXPECT_EQ(packContents(storage), v1.files);

    // Version file, manifest, new version, asset progress, asset updated, finished.
    auto firstOf = [&](Kind kind, File file) {
        // Gives the index of the first event with this kind and file, or -1 when there is none.
        for (size_t i = 0; i < pump.events.size(); ++i) {
            if (pump.events[i].kind == kind && pump.events[i].file == file) return int(i);
        }
        return -1;
    };
    int version = firstOf(Kind::Progress, File::VersionFile);
    int manifest = firstOf(Kind::Progress, File::ManifestFile);
    int found = firstOf(Kind::NewVersionFound, File::None);
    int asset = firstOf(Kind::Progress, File::Asset);
    int updated = firstOf(Kind::AssetUpdated, File::Asset);
    // Only the first index needs a check against -1. If version is at least 0 and each later index
    // is strictly greater than the one before, none of the later ones can be -1 either.
    ASSERT_GE(version, 0);
    EXPECT_LT(version, manifest);
    EXPECT_LT(manifest, found);
    EXPECT_LT(found, asset);
    EXPECT_LT(asset, updated);
    EXPECT_EQ(pump.events[found].message, "1.0.0");

    std::map<File, float> last;
    std::set<std::string> updatedIds;
    for (const RecordedEvent& e : pump.events) {
        if (e.kind == Kind::AssetUpdated) updatedIds.insert(e.assetId);
        if (e.kind != Kind::Progress) continue;
        // Progress is tracked separately for each kind of file, since each has its own run of
        // percentages. A kind not seen before starts at 0 in the map, so a negative first value
        // would fail too.
        EXPECT_GE(e.percent, last[e.file]) << "progress went back";
        EXPECT_LE(e.percent, 100.f);
        last[e.file] = e.percent;
    }
    EXPECT_EQ(last[File::Asset], 100.f);
    EXPECT_EQ(updatedIds, (std::set<std::string>{"part0", "part1"}));
    // Nothing about the user or device travels with the requests.
    for (const auto& r : server.requests()) {
        EXPECT_EQ(r.headers.find("User-Agent"), std::string::npos) << r.headers;
        EXPECT_EQ(r.headers.find("Cookie"), std::string::npos) << r.headers;
    }
}

TEST_F(AssetUpdate, SameVersionIsAlreadyUpToDateWithoutFetchingAssets) {
    install(PackVersion::make("1.0.0", 1, 5000, 1));
    server.clearRequests();
    EventPump pump = runUpdate();
    EXPECT_EQ(pump.last()->kind, Kind::AlreadyUpToDate);
    EXPECT_EQ(pump.last()->message, "1.0.0");
    // install() made requests of its own, which clearRequests() dropped. The single one left shows
    // that an equal version in the version file ends the update before the manifest or its
    // signature is asked for.
    ASSERT_EQ(server.requests().size(), 1u);
    EXPECT_EQ(server.requests()[0].path, "/version.manifest");
}

TEST_F(AssetUpdate, MissingVersionFileFallsBackToTheManifest) {
    PackVersion v1 = PackVersion::make("1.0.0", 1, 5000, 1);
    publish(server, v1);
    // Removing the route after publish() leaves the manifest, its signature and the archive in
    // place, so only the early version comparison is lost.
    server.remove("/version.manifest");
    EventPump pump = runUpdate();
    EXPECT_EQ(pump.last()->kind, Kind::UpdateFinished);
    EXPECT_EQ(packContents(storage), v1.files);
}

TEST_F(AssetUpdate, MissingOrUnreadableLocalManifestIsReported) {
    std::filesystem::remove(localManifest);
    EXPECT_EQ(runUpdate().last()->kind, Kind::NoLocalManifest);
    // The text lacks its closing brace. The file exists but is not valid JSON, which must be told
    // apart from the missing file of the run before.
    writeFile(localManifest, "{\"version\": 1");
    EXPECT_EQ(runUpdate().last()->kind, Kind::ManifestParseFailed);
}

TEST_F(AssetUpdate, OnlyChangedAssetsAreFetchedAndUnchangedOnesCarriedOver) {
    PackVersion v1 = PackVersion::make("1.0.0", 2, 5000, 1);
    install(v1);
    PackVersion v2 = PackVersion::make("1.1.0", 2, 5000, 2);
    // Taking over version 1's part0 gives both manifests the same entry for it, while part1 keeps
    // its new bytes. The files of part0 are those with "/a0_" in their names, so the expected
    // contents take version 1's data for them and version 2's for the rest.
    v2.assets["part0"] = v1.assets["part0"];
    for (const auto& [name, data] : v1.files) {
        if (name.find("/a0_") != std::string::npos) v2.files[name] = data;
    }
    publish(server, v2);
    server.clearRequests();
    EventPump pump = runUpdate();
    ASSERT_EQ(pump.last()->kind, Kind::UpdateFinished);
    EXPECT_EQ(packContents(storage), v2.files);
    for (const auto& r : server.requests()) EXPECT_NE(r.path, "/pack/" + v1.assets["part0"].path);
}

TEST_F(AssetUpdate, AnUnchangedAssetWithMissingFilesIsFetchedAgain) {
    PackVersion v1 = PackVersion::make("1.0.0", 2, 5000, 1);
    install(v1);
    // Only the version number differs, so going by the manifests alone nothing would need
    // fetching. The deleted file can't be carried over from the old pack, so the full contents at
    // the end show that its archive was fetched again.
    PackVersion v2 = v1;
    v2.version = "1.1.0";
    std::filesystem::remove(storage + "sound_pack_de/a0_1.mp3");
    publish(server, v2);
    EventPump pump = runUpdate();
    ASSERT_EQ(pump.last()->kind, Kind::UpdateFinished) << pump.last()->message;
    EXPECT_EQ(packContents(storage), v1.files);
}

// Each case breaks the server for version 2 in one way; the update must fail with
// the given events, keep version 1 exactly, and a repaired server must then bring
// version 2 with a plain update().
struct FailureCase {
    // Becomes part of the test's name through the generator below, so it must be unique in the
    // table and, by GoogleTest's naming rules, hold no spaces or punctuation.
    const char* name;
    std::function<void(LoopbackHttpServer&, PackVersion&)> breakIt;
    std::vector<Kind> expected;  // must all appear; the last is the final event
};

// Joins the fixture with the table, so each case runs as a separate test with a fresh server and
// folder and can't affect the next one.
class AssetUpdateFailure : public AssetUpdate, public ::testing::WithParamInterface<FailureCase> {};

TEST_P(AssetUpdateFailure, LeavesTheEarlierPackAndTheNextUpdateSucceeds) {
    PackVersion v1 = PackVersion::make("1.0.0", 2, 20000, 1);
    install(v1);
    // The manifest kept with the installed pack is compared as raw text, so a failed update that
    // left the files alone but rewrote this record would still be caught.
    std::string v1Record = readFile(storage + ".pack/.manifest");

    PackVersion v2 = PackVersion::make("2.0.0", 2, 20000, 2);
    // The case may edit this copy to build its broken manifest or archive. `v2` itself stays
    // intact for the repair and for the final comparison.
    PackVersion broken = v2;
    publish(server, v2);
    GetParam().breakIt(server, broken);
    EventPump pump = runUpdate();
    // This checks presence, not order. Only the last expected kind is tied to a position, as the
    // event that ends the update.
    for (Kind k : GetParam().expected) EXPECT_TRUE(pump.has(k)) << AssetUpdateEvent::kindName(k);
    EXPECT_EQ(pump.last()->kind, GetParam().expected.back()) << pump.last()->message;
    EXPECT_EQ(packContents(storage), v1.files);
    EXPECT_EQ(readFile(storage + ".pack/.manifest"), v1Record);

    // Publishing the intact pack puts back the routes the case removed or replaced. The second
    // update uses a new manager on the same storage folder, so it also has to cope with whatever
    // the failure left there.
    publish(server, v2);
    EventPump again = runUpdate();
    EXPECT_EQ(again.last()->kind, Kind::UpdateFinished) << again.last()->message;
    EXPECT_EQ(packContents(storage), v2.files);
}

// Replaces the route of part1 only, so part0 still downloads normally and the failure comes from
// one asset of two. An empty body means the asset's full bytes, which lets a case set only how
// they are sent, such as `cutAfter` or `stallMs`.
void setAsset(LoopbackHttpServer& server, const PackVersion& pack,
              LoopbackHttpServer::Route route) {
    const auto& asset = pack.assets.at("part1");
    if (route.body.empty()) route.body = asset.bytes;
    server.set("/pack/" + asset.path, route);
}

// The first entry is harmless, so the archive opens as a valid one and only the second entry can
// be the reason to refuse it. For a link entry the text "/etc/passwd" is the link's target;
// otherwise it is plain file content.
std::string evilArchive(const std::string& name, uint32_t mode = 0) {
    return makeZip({{"sound_pack_de/ok.mp3", "fine"}, {name, "/etc/passwd", mode}});
}

// Serves `archive` as part1, with a manifest whose hash and size match it.
void serveArchive(LoopbackHttpServer& server, PackVersion& pack, const std::string& archive) {
    // The bytes must be replaced before manifestJson() runs, because the manifest describes the
    // bytes held at that moment. The download then passes its checks and the failure arises in
    // unpacking, as DecompressError and not AssetError.
    pack.assets["part1"].bytes = archive;
    setSignedManifest(server, "/remote.manifest", pack.manifestJson(server));
    setAsset(server, pack, {});
}

// Each case starts from a server that already publishes version 2 in full and changes one thing.
// Cases that fail at the manifest end with that single event. Cases that fail at an asset report
// the asset's error first and then end with UpdateFailed.
const FailureCase kFailures[] = {
    {"VersionAndManifest404",
     [](LoopbackHttpServer& s, PackVersion&) {
         s.remove("/version.manifest");
         s.remove("/remote.manifest");
     },
     {Kind::ManifestDownloadFailed}},
    {"MalformedManifest",
     [](LoopbackHttpServer& s, PackVersion&) {
         // The unfinished JSON carries a valid signature, so the refusal comes from parsing it and
         // not from the signature check.
         setSignedManifest(s, "/remote.manifest", "{\"version\":\"2.0.0\",\"assets\":[");
     },
     {Kind::ManifestParseFailed}},
    {"ManifestWithUnsafePath",
     [](LoopbackHttpServer& s, PackVersion& p) {
         // The path is changed before the manifest is built and signed, so the signature matches
         // and the path is the only thing to refuse.
         p.assets["part1"].path = "../../escape.zip";
         setSignedManifest(s, "/remote.manifest", p.manifestJson(s));
     },
     {Kind::ManifestParseFailed}},
    {"WrongHash",
     [](LoopbackHttpServer& s, PackVersion& p) {
         std::string bytes = p.assets["part1"].bytes;
         // Flipping one bit in the middle keeps the length the same, so a size check can't notice
         // it and only the hash does.
         bytes[bytes.size() / 2] ^= 1;
         setAsset(s, p, {200, bytes});
     },
     {Kind::AssetError, Kind::UpdateFailed}},
    {"BodyCutInTheMiddle",
     [](LoopbackHttpServer& s, PackVersion& p) {
         LoopbackHttpServer::Route r;
         // The body stays empty here, so setAsset() fills in the whole archive and the server
         // closes after half of it.
         r.cutAfter = p.assets["part1"].bytes.size() / 2;
         setAsset(s, p, r);
     },
     {Kind::AssetError, Kind::UpdateFailed}},
    {"ConnectionReset",
     [](LoopbackHttpServer& s, PackVersion& p) {
         LoopbackHttpServer::Route r;
         r.cutAfter = 1000;
         r.reset = true;
         setAsset(s, p, r);
     },
     {Kind::AssetError, Kind::UpdateFailed}},
    {"StallHitsTheTimeout",
     [](LoopbackHttpServer& s, PackVersion& p) {
         LoopbackHttpServer::Route r;
         r.chunk = 1000;
         r.stallMs = 4000;
         setAsset(s, p, r);
     },
     {Kind::AssetError, Kind::UpdateFailed}},
    {"OneByteDripIsGivenUpOnBelowTheMinimumRate",
     [](LoopbackHttpServer& s, PackVersion& p) {
         LoopbackHttpServer::Route r;
         r.chunk = 1;
         r.chunkDelayMs = 200;  // never quiet long enough to count as a stall
         setAsset(s, p, r);
     },
     {Kind::AssetError, Kind::UpdateFailed}},
    {"ServerError",
     [](LoopbackHttpServer& s, PackVersion& p) {
         setAsset(s, p, {500, "oops"});
     },
     {Kind::AssetError, Kind::UpdateFailed}},
    {"BodyLongerThanDeclared",
     [](LoopbackHttpServer& s, PackVersion& p) {
         // Four extra bytes follow the correct content, so the beginning matches the manifest and
         // only the length gives the body away.
         setAsset(s, p, {200, p.assets["part1"].bytes + "tail"});
     },
     {Kind::AssetError, Kind::UpdateFailed}},
    {"ArchiveWithDotDotEntry",
     [](LoopbackHttpServer& s, PackVersion& p) {
         // The name starts inside the pack's folder, goes one level down and two up, and so ends
         // one level above the unpacking root. Looking only at how the name begins would let it
         // pass.
         serveArchive(s, p, evilArchive("sound_pack_de/../../x"));
     },
     {Kind::DecompressError, Kind::UpdateFailed}},
    {"ArchiveWithAbsoluteEntry",
     [](LoopbackHttpServer& s, PackVersion& p) {
         serveArchive(s, p, evilArchive("/tmp/moxalo-evil"));
     },
     {Kind::DecompressError, Kind::UpdateFailed}},
    {"ArchiveWithLinkEntry",
     [](LoopbackHttpServer& s, PackVersion& p) {
         // The mode 0120777 is octal for a symbolic link with full permissions. The name itself is
         // harmless, so the refusal has to come from the entry's type.
         serveArchive(s, p, evilArchive("sound_pack_de/link", 0120777));
     },
     {Kind::DecompressError, Kind::UpdateFailed}},
    {"NotAnArchive",
     [](LoopbackHttpServer& s, PackVersion& p) { serveArchive(s, p, randomBytes(3000, 7)); },
     {Kind::DecompressError, Kind::UpdateFailed}},
    {"ArchiveWithTooManyEntries",
     [](LoopbackHttpServer& s, PackVersion& p) {
         std::vector<ZipEntry> entries;
         // The loop includes the limit itself, so it makes kMaxEntries + 1 entries, the smallest
         // number that is too many. A limit of 10 would give entries e0 to e10, which is 11.
         for (uint64_t i = 0; i <= engine::ZipUnpacker::kMaxEntries; ++i) {
             entries.push_back({"sound_pack_de/e" + std::to_string(i), ""});
         }
         serveArchive(s, p, makeZip(entries));
     },
     {Kind::DecompressError, Kind::UpdateFailed}},
    {"SignedEmptyArchive",
     [](LoopbackHttpServer& s, PackVersion& p) { serveArchive(s, p, makeZip({})); },
     {Kind::DecompressError, Kind::UpdateFailed}},
    // A replayed manifest of an older version, validly signed, is no update.
    {"ReplayedOlderSignedManifest",
     [](LoopbackHttpServer& s, PackVersion&) {
         // Everything is published consistently for 0.9.0, below the installed 1.0.0, so the
         // version is the only reason left to refuse it.
         PackVersion older = PackVersion::make("0.9.0", 2, 20000, 3);
         publish(s, older);
     },
     {Kind::ManifestParseFailed}},
    // Signatures: the manifest must be signed by the game's key, checked before any
    // asset is asked for.
    {"ManifestSignedWithAnotherKey",
     [](LoopbackHttpServer& s, PackVersion& p) {
         // The signature covers exactly the manifest being served, but `true` has it made with
         // another key. The manifest's text is left as it was.
         s.set("/remote.manifest.sig", {200, signManifest(p.manifestJson(s), true)});
     },
     {Kind::ManifestParseFailed}},
    {"ManifestWithoutSignature",
     [](LoopbackHttpServer& s, PackVersion&) { s.remove("/remote.manifest.sig"); },
     {Kind::ManifestParseFailed}},
    {"ManifestChangedAfterSigning",
     [](LoopbackHttpServer& s, PackVersion& p) {
         // The signature is taken first, then the asset's bytes change and with them the
         // manifest's description of that asset. The server ends up with a new text beside the
         // signature of the old one.
         std::string signature = signManifest(p.manifestJson(s));
         p.assets["part1"].bytes = randomBytes(20000, 99);
         s.set("/remote.manifest", {200, p.manifestJson(s)});
         s.set("/remote.manifest.sig", {200, signature});
     },
     {Kind::ManifestParseFailed}},
    // A manifest fetched from the web may not send the game to its own disk.
    {"WebManifestNamingLocalFiles",
     [](LoopbackHttpServer& s, PackVersion& p) {
         // One web address in the manifest is swapped for a local one and the result is signed
         // again, so the refusal comes from the address and not from the signature.
         std::string manifest = p.manifestJson(s);
         std::string web = s.url("/pack/");
         manifest.replace(manifest.find(web), web.size(), "file:///etc/");
         setSignedManifest(s, "/remote.manifest", manifest);
     },
     {Kind::ManifestParseFailed}},
};

INSTANTIATE_TEST_SUITE_P(Cases, AssetUpdateFailure, ::testing::ValuesIn(kFailures),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(AssetUpdate, ADamagedInstallIsFoundAndTheNextUpdateOfTheSameVersionMendsIt) {
    PackVersion v1 = PackVersion::make("1.0.0", 2, 20000, 1);
    install(v1);
    // The damage functions all act on this one file, the first in the pack's list. Each round ends
    // with a mended pack, so the next kind of damage starts from a complete install.
    const std::string file = storage + v1.files.begin()->first;
    struct Case {
        const char* name;
        std::function<void()> damage;
        bool cheapCheckSees;  // the start's check of names and sizes
    } cases[] = {
        {"a file deleted", [&] { fs::remove(file); }, true},
        {"a file cut short", [&] { fs::resize_file(file, 100); }, true},
        {"a file's bytes changed",
         [&] {
             // Opening for both reading and writing keeps the existing content, so four bytes at
             // offset 10 are overwritten in place and the size stays the same. The stream closes
             // when the function returns, so the change is written out before the check.
             std::fstream f(file, std::ios::in | std::ios::out | std::ios::binary);
             f.seekp(10);
             f << "XXXX";
         },
         false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        c.damage();
        EventPump pump;
        auto m = makeManager(pump);
        std::string why;
        EXPECT_EQ(m->checkInstalledPack(&why), !c.cheapCheckSees) << why;
        // The full check reports all three kinds of damage and names the file. Afterwards even the
        // cheap check fails, also for the changed bytes it had just accepted, and this is how an
        // update to the same version finds something to mend.
        m->verifyInstalledPack();
        ASSERT_TRUE(pump.runUntilDone());
        EXPECT_EQ(pump.last()->kind, Kind::PackDamaged);
        EXPECT_NE(pump.last()->message.find(v1.files.begin()->first), std::string::npos)
            << pump.last()->message;
        EXPECT_FALSE(m->checkInstalledPack(&why)) << "the damaged file is gone";
        // A worker holds the folder's lock a moment past its last event; the next
        // manager starts once this one is gone and has joined it.
        m = nullptr;
        engine::AutoreleasePool::current().drain();

        EventPump again;
        auto mender = makeManager(again);
        mender->update();
        ASSERT_TRUE(again.runUntilDone());
        EXPECT_EQ(again.last()->kind, Kind::UpdateFinished) << again.last()->message;
        EXPECT_EQ(packContents(storage), v1.files);
        mender = nullptr;
        engine::AutoreleasePool::current().drain();
        // A last full check by a new manager confirms that the mended pack passes verification
        // before the next round damages it again.
        EventPump verified;
        auto checker = makeManager(verified);
        checker->verifyInstalledPack();
        ASSERT_TRUE(verified.runUntilDone());
        EXPECT_EQ(verified.last()->kind, Kind::PackVerified);
    }
}

TEST_F(AssetUpdate, ATransferStillRunningAtItsDeadlineFails) {
    publishSlowly(200);  // 10 kB/s: fast enough, but six seconds in all
    deadlineSeconds = 1.5;
    auto started = std::chrono::steady_clock::now();
    EventPump pump = runUpdate();
    // The limit of 4 s is well under the six seconds the whole transfer needs, so staying below it
    // shows that the transfer was ended early.
    EXPECT_LT(std::chrono::steady_clock::now() - started, std::chrono::seconds(4));
    EXPECT_TRUE(pump.has(Kind::AssetError));
    EXPECT_EQ(pump.last()->kind, Kind::UpdateFailed);
    bool said = false;
    for (const RecordedEvent& e : pump.events)
        said |= e.kind == Kind::AssetError && e.message == "not done after 1.5 s";
    EXPECT_TRUE(said);
}

TEST_F(AssetUpdate, DownloadFailedAssetsRetriesOnlyTheFailedOnesAndResumes) {
    PackVersion v1 = PackVersion::make("1.0.0", 3, 30000, 1);
    publish(server, v1);
    const auto& cut = v1.assets["part1"];
    cutInHalf(cut);
    server.set("/pack/" + v1.assets["part2"].path, {503, "busy"});

    EventPump pump;
    auto m = makeManager(pump);
    ASSERT_NO_FATAL_FAILURE(runToFailure(pump, *m));
    EXPECT_EQ(m->getFailedAssets(), (std::set<std::string>{"part1", "part2"}));
    // part0 arrived complete, but a pack is installed as a whole or not at all, so the storage
    // folder still holds no pack files.
    EXPECT_TRUE(packContents(storage).empty());

    publish(server, v1);
    server.clearRequests();
    // The retry runs on the same manager, since that one knows which assets failed. Fixing the
    // server first and clearing its log leaves only the retry's own requests to look at.
    m->downloadFailedAssets();
    ASSERT_TRUE(pump.runUntilDone());
    ASSERT_EQ(pump.last()->kind, Kind::UpdateFinished) << pump.last()->message;
    EXPECT_EQ(packContents(storage), v1.files);
    // Maps each requested path to its range. A size of 2 also shows that the retry asked for
    // neither the version file nor the manifest again.
    std::map<std::string, std::string> asked;
    for (const auto& r : server.requests()) asked[r.path] = r.range;
    EXPECT_EQ(asked.size(), 2u) << "only the two failed assets are fetched again";
    // The resumed range repeats the last bytes it holds, to compare them.
    EXPECT_EQ(
        asked["/pack/" + cut.path],
        "bytes=" + std::to_string(cut.bytes.size() / 2 - engine::Transfer::kResumeOverlap) + "-");
    // The 503 answer left nothing of part2 to continue from, so it is asked for without a range.
    EXPECT_EQ(asked["/pack/" + v1.assets["part2"].path], "");
}

TEST_F(AssetUpdate, ResumeStartsOverWhenTheServerIgnoresTheRange) {
    PackVersion v1 = PackVersion::make("1.0.0", 1, 30000, 1);
    publish(server, v1);
    const auto& asset = v1.assets["part0"];
    cutInHalf(asset);
    EventPump pump;
    auto m = makeManager(pump);
    ASSERT_NO_FATAL_FAILURE(runToFailure(pump, *m));

    LoopbackHttpServer::Route whole;
    whole.body = asset.bytes;
    // The server answers the range request with the whole body from its first byte. Appending that
    // to the stored half would give a wrong file, so the transfer has to begin again at zero.
    whole.ignoreRange = true;
    server.set("/pack/" + asset.path, whole);
    m->downloadFailedAssets();
    ASSERT_TRUE(pump.runUntilDone());
    EXPECT_EQ(pump.last()->kind, Kind::UpdateFinished) << pump.last()->message;
    EXPECT_EQ(packContents(storage), v1.files);
}

// A full answer that is not the file (an error page sent with 200) is refused
// before a byte is stored, and a stored part that is not the start of the file is
// never continued: the overlap it asks for again does not match, so it starts over.
TEST_F(AssetUpdate, ResumeContinuesOnlyTheSameFileFromTheSamePlace) {
    PackVersion v1 = PackVersion::make("1.0.0", 1, 30000, 1);
    const auto& asset = v1.assets["part0"];
    publish(server, v1);
    server.set("/pack/" + asset.path, {200, std::string(5000, '<')});
    EventPump pump;
    auto m = makeManager(pump);
    ASSERT_NO_FATAL_FAILURE(runToFailure(pump, *m));
    size_t stored = 0;
    for (const auto& entry : std::filesystem::directory_iterator(storage + ".staging/")) {
        // Partial downloads end in ".part". Adding up their sizes accepts both an empty part file
        // and none at all.
        if (entry.path().extension() == ".part") stored += entry.file_size();
    }
    EXPECT_EQ(stored, 0u) << "the page was refused, not kept as a prefix";

    // A part of the right length but from another file.
    std::string sha = engine::Sha256::hexOfBytes(asset.bytes.data(), asset.bytes.size());
    // The part file is named after the SHA-256 of the finished asset, so this one is taken for the
    // first half of the download although its bytes are unrelated.
    writeFile(storage + ".staging/" + sha + ".part", randomBytes(asset.bytes.size() / 2, 5));
    publish(server, v1);
    server.clearRequests();
    m->downloadFailedAssets();
    ASSERT_TRUE(pump.runUntilDone());
    ASSERT_EQ(pump.last()->kind, Kind::UpdateFinished) << pump.last()->message;
    EXPECT_EQ(packContents(storage), v1.files);
    std::vector<std::string> ranges;
    for (const auto& r : server.requests()) {
        if (r.path == "/pack/" + asset.path) ranges.push_back(r.range);
    }
    // The first request continues from the planted part and finds that the overlap differs. The
    // second drops the part and asks for the whole file.
    ASSERT_EQ(ranges.size(), 2u);
    EXPECT_FALSE(ranges[0].empty()) << "it tried to resume";
    EXPECT_TRUE(ranges[1].empty()) << "and then fetched the file whole";
}

TEST_F(AssetUpdate, TwoManagersNeverUpdateOneStorageAtOnce) {
    // At 4000 bytes every 20 ms the archive takes about 0.3 s, which keeps the first manager busy
    // while the second one starts.
    PackVersion v1 = publishSlowly(4000);
    EventPump first, second;
    auto a = makeManager(first);
    auto b = makeManager(second);
    a->update();
    // Wait until the first holds the storage, then start the second.
    for (int i = 0; i < 500 && server.requests().empty(); ++i) {
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    b->update();
    ASSERT_TRUE(second.runUntilDone());
    EXPECT_EQ(second.last()->kind, Kind::UpdateFailed);
    EXPECT_NE(second.last()->message.find("another process"), std::string::npos)
        << second.last()->message;
    ASSERT_TRUE(first.runUntilDone());
    EXPECT_EQ(first.last()->kind, Kind::UpdateFinished) << first.last()->message;
    EXPECT_EQ(packContents(storage), v1.files);
}

TEST_F(AssetUpdate, ListenerMayRetryFromTheFailureEvent) {
    PackVersion v1 = PackVersion::make("1.0.0", 1, 5000, 1);
    publish(server, v1);
    server.set("/pack/" + v1.assets["part0"].path, {500, ""});
    EventPump pump;
    auto m = makeManager(pump);
    // The handler repairs the server and starts the retry while the failure event is still being
    // delivered, so the manager must already accept a new run at that point.
    pump.onEvent = [&](const RecordedEvent& e) {
        if (e.kind == Kind::UpdateFailed) {
            publish(server, v1);
            m->downloadFailedAssets();  // what the game's download manager does
        }
    };
    m->update();
    ASSERT_TRUE(pump.runUntilDone());
    ASSERT_EQ(pump.last()->kind, Kind::UpdateFailed);
    // The first runUntilDone() stopped at the failure, so a second call is needed to receive the
    // events of the retry.
    ASSERT_TRUE(pump.runUntilDone());
    EXPECT_EQ(pump.last()->kind, Kind::UpdateFinished);
}

TEST_F(AssetUpdate, FullDiskLeavesTheEarlierPack) {
    TempDir mountPoint;
    // Mounting needs privileges the test may not have, so it is skipped where that fails. The 256
    // KB limit holds the first pack but not the larger update beside it.
    if (mount("tmpfs", mountPoint.path().c_str(), "tmpfs", 0, "size=256k") != 0) {
        GTEST_SKIP() << "cannot mount a small tmpfs here (" << strerror(errno) << ")";
    }
    storage = mountPoint.path() + "de/";
    PackVersion v1 = PackVersion::make("1.0.0", 1, 10000, 1);
    install(v1);
    PackVersion big = PackVersion::make("2.0.0", 2, 60000, 2);  // ~360 KB
    publish(server, big);
    EventPump pump = runUpdate();
    EXPECT_EQ(pump.last()->kind, Kind::UpdateFailed);
    EXPECT_EQ(packContents(storage), v1.files);

    // This pack is small enough for the disk only if the remains of the failed update don't keep
    // its space taken, so its success covers the cleaning up as well.
    PackVersion v3 = PackVersion::make("3.0.0", 1, 12000, 3);
    publish(server, v3);
    EventPump again = runUpdate();
    EXPECT_EQ(again.last()->kind, Kind::UpdateFinished) << again.last()->message;
    EXPECT_EQ(packContents(storage), v3.files);
    // MNT_DETACH takes the mount away at once, even if something on it is still in use.
    umount2(mountPoint.path().c_str(), MNT_DETACH);
}

TEST_F(AssetUpdate, UncompressedAssetIsPlacedAtItsPath) {
    PackVersion v1;
    v1.version = "1.0.0";
    PackVersion::Asset a;
    a.path = "sound_pack_de/hello.mp3";
    a.bytes = randomBytes(4000, 9);
    // Without compression the downloaded bytes are the installed file itself, so the same path and
    // bytes serve as both the asset and the expected content.
    a.compressed = false;
    v1.assets["hello"] = a;
    v1.files[a.path] = a.bytes;
    install(v1);
}

TEST_F(AssetUpdate, FileAddressesWork) {
    PackVersion v1 = PackVersion::make("1.0.0", 1, 5000, 1);
    std::string root = dir.path() + "server/";
    std::string manifest = v1.manifestJson(server);
    auto replace = [&](const std::string& from, const std::string& to) {
        // Replaces every occurrence, searching from the start each time until none is left. The
        // new text must not contain the old one, or the loop would never end.
        for (size_t at; (at = manifest.find(from)) != std::string::npos;)
            manifest.replace(at, from.size(), to);
    };
    replace(server.url("/"), "file://" + root);
    writeFile(root + "remote.manifest", manifest);
    // The signature is made after the addresses were rewritten, because it must cover the exact
    // text in the file.
    writeFile(root + "remote.manifest.sig", signManifest(manifest));
    writeFile(root + "version.manifest", "{\"version\":\"1.0.0\"}");
    writeFile(root + "pack/" + v1.assets["part0"].path, v1.assets["part0"].bytes);
    writeFile(localManifest, "{\"version\":\"0.1\",\"remoteManifestUrl\":\"file://" + root +
                                 "remote.manifest\",\"remoteVersionUrl\":\"file://" + root +
                                 "version.manifest\"}");
    EventPump pump = runUpdate();
    EXPECT_EQ(pump.last()->kind, Kind::UpdateFinished) << pump.last()->message;
    EXPECT_EQ(packContents(storage), v1.files);
}

// A game that ships its packs beside its assets names them relative to the local
// manifest, and the published manifests name their files relative to themselves:
// the folders can then sit anywhere, on disk or on a web server.
TEST_F(AssetUpdate, RelativeAddressesFollowTheManifestThatNamesThem) {
    // Cuts the server's base address out of the manifest, so an address such as the base followed
    // by "pack/x" becomes just "pack/x". The result has to be signed again, as both users of this
    // function do.
    auto relative = [&](const PackVersion& pack) {
        std::string manifest = pack.manifestJson(server);
        for (size_t at; (at = manifest.find(server.url("/"))) != std::string::npos;)
            manifest.replace(at, server.url("/").size(), "");
        return manifest;
    };
    // On disk: <share>/assets/assets_manager/local.manifest and <share>/voice_packs/de/.
    std::string share = dir.path() + "the game/share/";
    std::string served = share + "voice_packs/de/";
    auto publishOnDisk = [&](const PackVersion& pack) {
        std::string manifest = relative(pack);
        writeFile(served + "remote.manifest", manifest);
        writeFile(served + "remote.manifest.sig", signManifest(manifest));
        writeFile(served + "version.manifest", "{\"version\":\"" + pack.version + "\"}");
        for (const auto& [id, a] : pack.assets) writeFile(served + "pack/" + a.path, a.bytes);
    };
    // From share/assets/assets_manager/ the "../../" in the addresses below leads up to share/,
    // and "voice_packs/de/" then leads down to the served folder. The space in "the game" also
    // tests how such a path is turned into an address.
    localManifest = share + "assets/assets_manager/local.manifest";
    writeFile(localManifest,
              "{\"version\":\"0.0.0\",\"packageUrl\":\"../../voice_packs/de/\","
              "\"remoteManifestUrl\":\"../../voice_packs/de/remote.manifest\","
              "\"remoteVersionUrl\":\"../../voice_packs/de/version.manifest\",\"assets\":{}}");
    PackVersion v1 = PackVersion::make("1.0.0", 1, 5000, 1);
    publishOnDisk(v1);
    EventPump first = runUpdate();
    ASSERT_EQ(first.last()->kind, Kind::UpdateFinished) << first.last()->message;
    EXPECT_EQ(packContents(storage), v1.files);
    // The kept manifest knows the folder by its full address, so the next update
    // finds the newer pack from the storage directory alone.
    EXPECT_NE(readFile(storage + ".pack/.manifest").find(engine::Manifest::fileAddress(served)),
              std::string::npos);
    PackVersion v2 = PackVersion::make("2.0.0", 1, 5000, 2);
    publishOnDisk(v2);
    EventPump second = runUpdate();
    ASSERT_EQ(second.last()->kind, Kind::UpdateFinished) << second.last()->message;
    EXPECT_EQ(packContents(storage), v2.files);

    // On the web: the same relative manifest, served next to its archive folder.
    PackVersion v3 = PackVersion::make("3.0.0", 1, 5000, 3);
    publish(server, v3);
    // Replaces the manifest with full addresses that publish() has just set, so this line must
    // come after it.
    setSignedManifest(server, "/remote.manifest", relative(v3));
    writeFile(localManifest, localManifestJson(server));
    // An empty storage folder has no kept manifest pointing at the disk, so the rewritten local
    // manifest is what leads this update to the server.
    storage = dir.path() + "web/";
    EventPump third = runUpdate();
    ASSERT_EQ(third.last()->kind, Kind::UpdateFinished) << third.last()->message;
    EXPECT_EQ(packContents(storage), v3.files);
}

TEST_F(AssetUpdate, DestroyingTheManagerMidTransferCancelsAndDropsEvents) {
    PackVersion v1 = publishSlowly(1000);
    EventPump pump;
    auto m = makeManager(pump);
    pump.onEvent = [&](const RecordedEvent& e) {
        // Waiting for asset progress above zero makes sure the transfer is under way. The manager
        // is then destroyed from inside its own event delivery, the hardest moment for it.
        if (e.kind == Kind::Progress && e.file == File::Asset && e.percent > 0) m.reset();
    };
    m->update();
    // No final event may arrive, so here the expected result is that the wait runs out after half
    // a second.
    EXPECT_FALSE(pump.runUntilDone(0.5));
    EXPECT_TRUE(packContents(storage).empty());
}

}  // namespace
