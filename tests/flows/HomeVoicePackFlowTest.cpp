// The voice pack of the device's language, end to end with the packs this build
// publishes: the offer on the first start, the download with its bar, the
// installed pack after a restart; and a pack that cannot be fetched, which is
// retried and then left alone without locking the child out.
//
// Downloads run on a worker thread in real time while the script's frames run as
// fast as they can; the scripts look at the bar with dumps and screenshots (each
// costs a few milliseconds of real time), then wait with `until` for the log line
// that ends the download, in frames paced at real time. The pack comes over a slow
// loopback line, so that the bar is on screen for many of the looks and the
// download is still running when the wait begins.
#include <regex>

#include "HomeFlowFixture.h"
#include "ServedPacks.h"
#include "support/PackFixture.h"

namespace homeflow {
namespace {

// The voice-pack flows run in a small window: their screenshots cost less.
constexpr const char* kWindow = "--window 800x400 --language fr";
constexpr Point kSmallBirds{428, 224};
constexpr int kSmallWidth = 800, kSmallHeight = 400;

using servedpacks::readFile;

class HomeVoicePackFlowTest : public HomeFlow {
protected:
    // Frames with a dump and a screenshot each, then a wait for the worker's last word.
    std::string watchTheDownload(int looks, const std::string& lastWord) {
        std::string script;
        for (int i = 0; i < looks; ++i)
            script += "wait 0.25\ndump\nscreenshot " +
                      (dir / ("look" + std::to_string(i) + ".png")).string() + "\n";
        return script + "until log \"" + lastWord + "\" 20\n";
    }
    fs::path assetsWithFrenchManifest(const std::string& manifest) {
        return servedpacks::assetsWithLocalManifest(dir, "fr", manifest);
    }
    // In every dump with the bar, its percentage is the bar's own last child: drawn
    // after the clipped fill and train, never under them.
    bool percentageOverTheBar() const {
        bool seen = false;
        for (const Dump& dump : dumps) {
            for (size_t i = 0; i < dump.size(); ++i) {
                if (dump[i].type != "DownloadProgressbar") continue;
                size_t end = i + 1;
                while (end < dump.size() && dump[end].depth > dump[i].depth) ++end;
                const DumpNode& last = dump[end - 1];
                if (last.type != "Label" || last.depth != dump[i].depth + 1 || last.text.empty() ||
                    last.text.back() != '%')
                    return false;
                seen = true;
            }
        }
        return seen;
    }
    // Whether any dump showed the progress bar at the top centre with a whole
    // percentage on it.
    bool barSeenAtTheTopCentre() const {
        static const std::regex percentage("[0-9]{1,3}%");
        for (size_t i = 0; i < dumps.size(); ++i) {
            auto bars = nodes(i, "DownloadProgressbar");
            if (bars.empty()) continue;
            bool label = false;
            for (const DumpNode& n : dumps[i])
                if (n.type == "Label" && std::regex_match(n.text, percentage)) label = true;
            // 10 design points below the top edge, at half scale.
            if (label && std::abs(bars[0].centreX() - kSmallWidth / 2) <= 1 &&
                std::abs(bars[0].y + bars[0].h - (kSmallHeight - 5)) <= 1)
                return true;
        }
        return false;
    }
};

TEST_F(HomeVoicePackFlowTest, TheOfferedFrenchPackDownloadsWithItsBarAndSpeaksAfterARestart) {
    // The built French pack, served over a slow loopback line so that the download
    // lasts long enough to be seen.
    fs::path packs = fs::path(MOXALO_TEST_BIN_DIR) / "voice_packs" / "fr";
    moxalo_test::LoopbackHttpServer server;
    moxalo_test::LoopbackHttpServer::Route archive;
    archive.chunk = size_t(16) * 1024;
    // About five seconds for the whole archive: well beyond what the looks take even
    // on a busy machine, so that the download ends while the script waits for it.
    archive.chunkDelayMs = 80;
    fs::path tree = servedpacks::serveBuiltPack(server, dir, "fr", archive);
    std::string flags = std::string(kWindow) + " --assets " + tree.string();

    ASSERT_EQ(
        play("wait 0.7\ndump\nhost dialog 0\n" + watchTheDownload(16, "Update finished") + "dump\n",
             flags),
        0)
        << read("stderr.txt");
    EXPECT_EQ(
        linesStarting(
            "Host: sharedShowDialogBox \"\" \"Veux-tu télécharger les sons de cette langue ?\" OK "
            "\"Plus tard\" \"\"")
            .size(),
        1u)
        << log;
    EXPECT_EQ(count(0, "DownloadProgressbar"), 0u) << "no bar before the answer";
    EXPECT_TRUE(barSeenAtTheTopCentre()) << log;
    EXPECT_TRUE(percentageOverTheBar()) << log;
    EXPECT_TRUE(logHas("DownloadManager: Asset file: "));
    // The version the build served, whatever the French source names.
    std::smatch served;
    std::string versionFile = readFile(packs / "moxalo_version_fr.manifest");
    ASSERT_TRUE(std::regex_search(versionFile, served, std::regex("\"version\": *\"([0-9.]+)\"")));
    EXPECT_TRUE(logHas("DownloadManager: Update finished. " + served[1].str() + " for language fr"))
        << log;
    size_t last = dumps.size() - 1;
    EXPECT_EQ(count(last, "DownloadProgressbar"), 0u);
    EXPECT_EQ(count(last, "Spinwheel"), 0u);
    EXPECT_TRUE(fs::is_directory(dir / "data" / "fr" / "sound_pack_fr"));

    // The next start: no offer, and the French lines play from the writable directory.
    ASSERT_EQ(play("wait 3\n" + tap(kSmallBirds) + "wait 2\ndump\n", flags), 0)
        << read("stderr.txt");
    EXPECT_TRUE(linesStarting("Host: sharedShowDialogBox").empty()) << log;
    EXPECT_EQ(linesStarting("AudioEngine: playEffect fr/sound_pack_fr/app_flow/").size(), 1u)
        << log;
    EXPECT_EQ(linesStarting(
                  "AudioEngine: playEffect fr/sound_pack_fr/animals/group_names/birds_fr.mp3 id ")
                  .size(),
              1u);
    EXPECT_FALSE(logHas("(not played)")) << log;
    EXPECT_EQ(count(0, "AnimalGroupLayer"), 1u);
}

TEST_F(HomeVoicePackFlowTest, APackThatCannotBeFetchedIsRetriedThenLeftAndTheGameStaysPlayable) {
    // Published manifests that send the pack to an address with nothing behind it.
    fs::path served = dir / "served";
    fs::create_directories(served);
    std::string base = "file://" + served.string() + "/";
    std::string addresses = "\"packageUrl\":\"file://" + (dir / "nothing-here").string() +
                            "/\",\"remoteManifestUrl\":\"" + base +
                            "moxalo_remote_fr.manifest\",\"remoteVersionUrl\":\"" + base +
                            "moxalo_version_fr.manifest\"";
    std::ofstream(served / "moxalo_version_fr.manifest")
        << "{\"version\":\"1.0.0\"," << addresses << "}";
    std::string remote = "{\"version\":\"1.0.0\"," + addresses +
                         ",\"assets\":{\"sound_pack_fr\":{\"path\":\"sound_pack_fr.zip\","
                         "\"size\":1000,\"sha256\":\"" +
                         std::string(64, 'a') + "\",\"compressed\":true}}}";
    std::ofstream(served / "moxalo_remote_fr.manifest") << remote;
    std::ofstream(served / "moxalo_remote_fr.manifest.sig") << moxalo_test::signManifest(remote);
    fs::path tree =
        assetsWithFrenchManifest("{\"version\":\"0.0.0\"," + addresses + ",\"assets\":{}}");

    ASSERT_EQ(play("wait 0.7\nhost dialog 0\n" + watchTheDownload(0, "Reach maximum fail count") +
                       "dump\n" + tap(kSmallBirds) + "wait 2\ndump\n",
                   std::string(kWindow) + " --assets " + tree.string()),
              0)
        << read("stderr.txt");
    EXPECT_EQ(linesStarting("DownloadManager: Update failed. ").size(), 5u) << log;
    EXPECT_EQ(linesStarting(
                  "DownloadManager: Reach maximum fail count, exit update process for language fr")
                  .size(),
              1u);
    EXPECT_FALSE(logHas("DownloadManager: Update finished."));
    size_t settled = dumps.size() - 2;
    EXPECT_EQ(count(settled, "Spinwheel"), 0u);
    EXPECT_EQ(count(settled, "DownloadProgressbar"), 0u);
    EXPECT_EQ(count(settled + 1, "AnimalGroupLayer"), 1u) << "the houses still open";
}

}  // namespace
}  // namespace homeflow
