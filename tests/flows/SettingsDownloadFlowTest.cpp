// Voice packs from the language popup, with the packs this build publishes: the
// pack offered for a language without one, a row's own Download button, and a
// download that fails. The scripts wait for the download manager's log lines.
#include "ServedPacks.h"
#include "SettingsFlowFixture.h"

namespace settingsflow {
namespace {

class SettingsDownloadFlowTest : public SettingsFlow {
protected:
    // Waits (in real time, at most 30 s) for the end of the update of a language.
    static std::string untilUpdate(const char* outcome, const char* code) {
        return std::string("until log \"DownloadManager: Update ") + outcome +
               "\\. .* for language " + code + "\" 30\n";
    }
    // The status element of a popup row in dump `index` (the row's last child):
    // the Download button's label with the button's opacity, or the "Installed"
    // label (opacity -1 then).
    struct Status {
        std::string text;
        int buttonOpacity = -1;
    };
    Status statusOf(size_t index, Row row) const {
        Status status;
        auto [begin, end] = span(index, "FlagRadioBtn", row);
        if (begin == end) return status;
        const Dump& dump = dumps[index];
        // The status element ends at the row's right end.
        const long rightEnd = dump[begin].x + dump[begin].w;
        size_t last = begin + 1;
        for (size_t i = begin + 1; i < end; ++i)
            if (dump[i].depth == dump[begin].depth + 1 &&
                std::abs(dump[i].x + dump[i].w - rightEnd) <= 1)
                last = i;
        if (dump[last].type == "LocLabel") {
            status.text = dump[last].text;
            return status;
        }
        status.buttonOpacity = opacityOf(index, last);
        for (size_t i = last + 1; i < end && dump[i].depth > dump[last].depth; ++i)
            if (dump[i].type == "LocLabel") status.text = dump[i].text;
        return status;
    }
    // Whether the row of dump `index` shows the line `text` (the failure line).
    bool rowShows(size_t index, Row row, const std::string& text) const {
        auto [begin, end] = span(index, "FlagRadioBtn", row);
        for (size_t i = begin + 1; i < end; ++i)
            if (dumps[index][i].text == text && dumps[index][i].visible) return true;
        return false;
    }
};

constexpr const char* kFailed = "Download failed. Try again.";

TEST_F(SettingsDownloadFlowTest, ChoosingFrenchOffersItsPackWhichDownloadsAndTheRowSaysInstalled) {
    launchedBefore(1);
    ASSERT_EQ(play(enterSettings() + openLanguages() + tap(rowName(kFrenchRow)) +
                       "wait 0.1\ndump\nhost dialog 0\n" + untilUpdate("finished", "fr") +
                       "wait 0.1\ndump\n",
                   ""),
              0)
        << read("stderr.txt") << log;
    ASSERT_EQ(dumps.size(), 2u);
    EXPECT_EQ(
        linesStarting(
            "Host: sharedShowDialogBox \"\" \"Veux-tu télécharger les sons de cette langue ?\" OK "
            "\"Plus tard\" \"\"")
            .size(),
        1u)
        << log;
    EXPECT_EQ(store().getIntegerForKey(kLanguageKey, -1), 2);
    // The whole popup is French at once, the French row checked.
    EXPECT_TRUE(withText(0, "Français"));
    size_t checkedAt = 0, at = 0;
    for (const DumpNode& n : dumps[0])
        if (n.type == "FlagRadioBtn")
            ++at;
        else if (n.texture.find("language_selected.png") != std::string::npos)
            checkedAt = at;
    EXPECT_EQ(checkedAt, size_t(kFrenchRow) + 1);
    EXPECT_EQ(statusOf(0, kFrenchRow).text, "Télécharger");
    EXPECT_EQ(statusOf(1, kFrenchRow).text, "Installé");
    EXPECT_EQ(statusOf(1, kFrenchRow).buttonOpacity, -1);
    EXPECT_EQ(statusOf(1, kGermanRow).text, "Télécharger") << "only the French pack came";
    EXPECT_TRUE(store().getBoolForKey("ff34f3ty3t3dsdsddfr", false));
    EXPECT_TRUE(fs::is_directory(dir / "data" / "fr" / "sound_pack_fr"));
    EXPECT_EQ(count(1, "Spinwheel"), 0u);
}

TEST_F(SettingsDownloadFlowTest, TheDownloadButtonOfAnotherRowFetchesThatPackAndKeepsTheLanguage) {
    launchedBefore(1);
    ASSERT_EQ(play(enterSettings() + openLanguages() + tap(rowDownload(kGermanRow)) +
                       "wait 0.05\ndump\n" + untilUpdate("finished", "de") + "wait 0.1\ndump\n",
                   ""),
              0)
        << read("stderr.txt") << log;
    ASSERT_EQ(dumps.size(), 2u);
    EXPECT_TRUE(linesStarting("Host: sharedShowDialogBox").empty()) << "no offer, no change";
    EXPECT_EQ(store().getIntegerForKey(kLanguageKey, -1), 0);
    // While it runs the button is dimmed; afterwards the row says so, in English.
    EXPECT_EQ(statusOf(0, kGermanRow).buttonOpacity, 150);
    EXPECT_EQ(statusOf(1, kGermanRow).text, "Installed");
    EXPECT_TRUE(withText(1, "German"));
    EXPECT_TRUE(store().getBoolForKey("ff34f3ty3t3dsdsddde", false));
    EXPECT_TRUE(fs::is_directory(dir / "data" / "de" / "sound_pack_de"));
}

TEST_F(SettingsDownloadFlowTest, APackMissingAFileIsFoundAtStartDownloadedAgainAndPlays) {
    launchedBefore(1);
    const std::string download = enterSettings() + openLanguages() + "wait 0.1\ndump\n" +
                                 tap(rowDownload(kGermanRow)) + untilUpdate("finished", "de") +
                                 "wait 0.1\ndump\n";
    ASSERT_EQ(play(download, ""), 0) << read("stderr.txt") << log;
    const std::string line = "sound_pack_de/animals/group_names/birds_de.mp3";
    const fs::path file = dir / "data" / "de" / line;
    ASSERT_TRUE(fs::is_regular_file(file));
    fs::remove(file);

    ASSERT_EQ(play(download, ""), 0) << read("stderr.txt") << log;
    EXPECT_EQ(linesStarting("DownloadManager: the voice pack of language de is damaged (" + line +
                            " is missing); marked not installed")
                  .size(),
              1u)
        << log;
    ASSERT_EQ(dumps.size(), 2u);
    EXPECT_EQ(statusOf(0, kGermanRow).text, "Download");
    EXPECT_EQ(statusOf(1, kGermanRow).text, "Installed");
    EXPECT_TRUE(store().getBoolForKey("ff34f3ty3t3dsdsddde", false));
    EXPECT_TRUE(fs::is_regular_file(file));

    // In German, the birds' house says its name from the mended pack.
    ASSERT_EQ(play(enterSettings() + openLanguages() + tap(rowName(kGermanRow)) +
                       "wait 0.3\nkey back\nwait 0.4\n" + tap(kSettingsHome) + "wait 1\n" +
                       tap(kBirds) + "wait 2\n",
                   ""),
              0)
        << read("stderr.txt");
    EXPECT_TRUE(logHas("birds_de.mp3")) << log;
    EXPECT_FALSE(logHas("cannot play")) << log;
    EXPECT_FALSE(logHas("is damaged")) << log;
}

TEST_F(SettingsDownloadFlowTest, AFailedDownloadShowsTheRowsDownloadButtonAgainAndTheGamePlaysOn) {
    launchedBefore(1);
    // The pack cannot be unpacked where it belongs: a file stands in its way.
    std::ofstream(dir / "data" / "fr") << "in the way";
    ASSERT_EQ(
        play(enterSettings() + openLanguages() + tap(rowDownload(kFrenchRow)) +
                 untilUpdate("failed", "fr") + "wait 0.1\ndump\n" + tap(rowDownload(kFrenchRow)) +
                 untilUpdate("failed", "fr") + "wait 0.1\ndump\nkey back\nwait 0.4\n" +
                 tap(kSettingsHome) + "wait 1\n" + tap(kBirds) + "wait 2\ndump\n",
             ""),
        0)
        << read("stderr.txt") << log;
    ASSERT_EQ(dumps.size(), 3u);
    // Active again after each failure, so the parent can try once more.
    EXPECT_EQ(statusOf(0, kFrenchRow).text, "Download");
    EXPECT_TRUE(rowShows(0, kFrenchRow, kFailed));
    EXPECT_EQ(statusOf(0, kFrenchRow).buttonOpacity, 255);
    EXPECT_EQ(linesStarting("DownloadManager: Update failed.").size(), 2u);
    EXPECT_EQ(statusOf(1, kFrenchRow).buttonOpacity, 255);
    EXPECT_FALSE(store().getBoolForKey("ff34f3ty3t3dsdsddfr", false));
    EXPECT_EQ(count(1, "Spinwheel"), 0u);
    // Home and a house still answer.
    EXPECT_EQ(count(2, "HomeScene"), 1u);
    EXPECT_EQ(count(2, "AnimalGroupLayer"), 1u);
}

TEST_F(SettingsDownloadFlowTest, AFailedDownloadSaysSoOnItsRowAndSucceedsOnceTheServerIsBack) {
    launchedBefore(1);
    moxalo_test::LoopbackHttpServer server;
    moxalo_test::LoopbackHttpServer::Route archive;
    // The server is down for the first update and the game's four retries of it.
    archive.failFirst = 5;
    fs::path tree = servedpacks::serveBuiltPack(server, dir, "fr", archive);
    ASSERT_EQ(play(enterSettings() + openLanguages() + tap(rowDownload(kFrenchRow)) +
                       "until log \"DownloadManager: Download failed for language fr\" 30\n" +
                       "wait 0.1\ndump\n" + tap(rowDownload(kFrenchRow)) + "wait 0.05\ndump\n" +
                       untilUpdate("finished", "fr") + "wait 0.1\ndump\n",
                   "--assets " + tree.string()),
              0)
        << read("stderr.txt") << log;
    ASSERT_EQ(dumps.size(), 3u);
    EXPECT_EQ(linesStarting("DownloadManager: Update failed.").size(), 5u) << log;
    EXPECT_EQ(linesStarting("DownloadManager: Download failed for language fr").size(), 1u);
    // The row tells the parent, its button active again; no other row changes.
    EXPECT_TRUE(rowShows(0, kFrenchRow, kFailed));
    EXPECT_EQ(statusOf(0, kFrenchRow).text, "Download");
    EXPECT_EQ(statusOf(0, kFrenchRow).buttonOpacity, 255);
    EXPECT_FALSE(rowShows(0, kGermanRow, kFailed));
    EXPECT_EQ(count(0, "Spinwheel"), 0u);
    // Pressed again: the line goes, the pack comes.
    EXPECT_FALSE(rowShows(1, kFrenchRow, kFailed));
    EXPECT_EQ(statusOf(1, kFrenchRow).buttonOpacity, 150);
    EXPECT_EQ(statusOf(2, kFrenchRow).text, "Installed");
    EXPECT_FALSE(rowShows(2, kFrenchRow, kFailed));
    EXPECT_TRUE(fs::is_directory(dir / "data" / "fr" / "sound_pack_fr"));
}

}  // namespace
}  // namespace settingsflow
