/*
 * Runs the download manager against packs published in a local folder, and also against events
 * handed directly to its listeners. Real downloads cover installing, retrying and missing files: a
 * test publishes a pack, starts the download and steps frames until the log, the observers or the
 * failure count show the end. Delivered events cover wording, observer removal and the spinner,
 * where exact percentages matter. The failure count is static and shared by the languages; the
 * fixture resets it around each test. Observers live on the stack, so each test that adds one
 * takes it off again.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <vector>

#include "core/SoundPackPaths.h"
#include "downloads/DownloadManager.h"
#include "downloads/DownloadManagerObserver.h"
#include "downloads/DownloadProgressbar.h"
#include "engine/text/Label.h"
#include "engine/update/AssetUpdateManager.h"
#include "src/downloads/DownloadFixture.h"
#include "ui/Spinwheel.h"

using Game::DownloadManager;
using Game::DownloadManagerObserver;

namespace {

// Records every call in order, and whether the spinner covers the scene when the
// end of a download is told (it is taken away only afterwards).
class RecordingObserver : public DownloadManagerObserver {
public:
    void onDownloadingStarted() override { calls.push_back("started"); }
    // Asks for the spinner's state inside the call, because it is gone by the time the test could
    // look.
    void onDownloadingFinished() override {
        calls.push_back("finished");
        spinnerAtFinish.push_back(DownloadManager::shared()->isDecompressingScreenShown());
    }
    void onDownloadProgression(float percent) override {
        calls.push_back("progress");
        percents.push_back(percent);
    }
    int count(const std::string& call) const {
        return int(std::count(calls.begin(), calls.end(), call));
    }

    std::vector<std::string> calls;
    std::vector<float> percents;
    std::vector<bool> spinnerAtFinish;
};

class DownloadManagerTest : public downloadtest::DownloadTest {
protected:
    // Looks only at the scene's direct children, so a spinner placed deeper would not be counted.
    int spinnersOnScene() const {
        int n = 0;
        for (engine::Node* child : scene->getChildren())
            n += dynamic_cast<Game::Spinwheel*>(child) != nullptr;
        return n;
    }
    // Key under which the store holds a language's installed mark. It has to match the one the
    // manager writes, or the checks for a missing key would pass for nothing.
    std::string key(const char* code) const { return std::string("ff34f3ty3t3dsdsdd") + code; }
};

TEST_F(DownloadManagerTest, InstallsAPackThatStaysInstalledAcrossRuns) {
    publish("fr",
            {{{"animals/birds/parrot.mp3", "ID3 parrot"}, {"hello.mp3", "ID3 hello"}}, "", false});
    auto manager = DownloadManager::shared();
    for (LanguageType language : Game::SettingsManager::getSupportedLanguages()) {
        // English counts as installed from the start and therefore has no update manager; the
        // other languages begin without a pack.
        EXPECT_EQ(manager->isSoundPackInstalled(language), language == LanguageType::ENGLISH);
    }
    EXPECT_EQ(manager->getUpdateManager(LanguageType::ENGLISH), nullptr);
    EXPECT_NE(manager->getUpdateManager(LanguageType::CHINESE), nullptr);

    RecordingObserver observer;
    manager->addObserver(&observer);
    auto* bar = Game::DownloadProgressbar::create();
    scene->addChild(bar);
    EXPECT_EQ(bar->getLabel()->getString(), "0%");

    manager->downloadSoundPack(LanguageType::FRENCH);
    ASSERT_TRUE(wait([&] { return observer.count("finished") == 1; }));
    // Gives late events time to arrive, so that a second start or finish would show up in the
    // counts.
    settle();

    // Told in order: started once, progress never going back, finished once; the
    // spinner was up at the end and is gone now.
    ASSERT_GE(observer.calls.size(), 3u);
    EXPECT_EQ(observer.calls.front(), "started");
    EXPECT_EQ(observer.count("started"), 1);
    EXPECT_EQ(observer.calls.back(), "finished");
    // Equal neighbours pass, so a repeated percentage is allowed while a step back is not.
    EXPECT_TRUE(std::is_sorted(observer.percents.begin(), observer.percents.end()));
    EXPECT_EQ(observer.percents.back(), 100);
    EXPECT_EQ(observer.spinnerAtFinish, std::vector<bool>{true});
    EXPECT_FALSE(manager->isDecompressingScreenShown());
    EXPECT_EQ(spinnersOnScene(), 0);
    EXPECT_FALSE(manager->isDownloading());
    // The bar was never told anything by the test; it follows the download on its own.
    EXPECT_EQ(bar->getLabel()->getString(), "100%");

    for (const char* line : {
             "DownloadManager: Version file: 100.00 % for language fr",
             "DownloadManager: Manifest file: 100.00 % for language fr",
             "DownloadManager: New version found for language fr",
             "DownloadManager: Asset file: 0.00 % for language fr",
             "DownloadManager: Asset file: 100.00 % for language fr",
             "DownloadManager: Asset updated for language fr",
             "DownloadManager: Update finished. 1.0.0 for language fr",
         }) {
        EXPECT_EQ(countLines(line), 1) << line;
    }

    EXPECT_TRUE(manager->isSoundPackInstalled(LanguageType::FRENCH));
    EXPECT_TRUE(engine::KeyValueStore::getInstance()->getBoolForKey(key("fr")));
    // Stronger than reading false: for a language that was not downloaded, nothing is stored at
    // all.
    EXPECT_FALSE(engine::KeyValueStore::getInstance()->hasKey(key("de")));
    // Unpacked where the sound registry reads the language's lines.
    std::string folder;
    // The folder comes from the sound registry, not from a path built here, so unpacking to a
    // place the game does not read would fail the check below.
    for (const Game::SoundPack& pack : Game::getSoundPacks()) {
        if (pack.language == LanguageType::FRENCH) folder = pack.folder;
    }
    EXPECT_EQ(moxalo_test::readFile(folder + "animals/birds/parrot.mp3"), "ID3 parrot");

    manager->removeObserver(&observer);
    // Lets go of the test's own reference before the restart, so that it does not hold the old
    // manager into the next run.
    manager.reset();
    bar->removeFromParent();

    // The next run (store closed and opened again) knows the pack, and asking
    // again finds it up to date without marking anything.
    restart();
    // Has to be fetched again, as the restart ended the services of the first run.
    manager = DownloadManager::shared();
    EXPECT_TRUE(manager->isSoundPackInstalled(LanguageType::FRENCH));
    EXPECT_FALSE(manager->isSoundPackInstalled(LanguageType::GERMAN));
    manager->downloadSoundPack(LanguageType::FRENCH);
    ASSERT_TRUE(wait([&] {
        // The log still holds the first run's lines, but that run ended with an update and not
        // with this message, so one match belongs to the second request.
        return countLines("DownloadManager: Already up to date. 1.0.0 for language fr") == 1;
    }));
}

TEST_F(DownloadManagerTest, APackWithoutALineTheGameNeedsIsNotInstalled) {
    const std::vector<std::string> needed =
        Game::DownloadManager::requiredPackFiles(LanguageType::FRENCH);
    // Guards against a list that is nearly empty, with which the test would prove little.
    ASSERT_GT(needed.size(), 20u) << "prompts, animals' and groups' names";
    const std::string prefix = "sound_pack_fr/";
    ASSERT_EQ(needed.back().rfind(prefix, 0), 0u) << needed.back();
    // The fixture keys its files without the folder prefix, so the prefix is cut off before the
    // line is named as lacking. For "sound_pack_fr/x.mp3" that leaves "x.mp3".
    const std::string lacking = needed.back().substr(prefix.size());
    lackingLine = lacking;
    publish("fr", {});
    auto manager = DownloadManager::shared();
    RecordingObserver observer;
    manager->addObserver(&observer);
    manager->downloadSoundPack(LanguageType::FRENCH);
    // Waits until the end has been told and the manager is idle, whichever comes last.
    ASSERT_TRUE(wait([&] { return observer.count("finished") >= 1 && !manager->isDownloading(); }));
    settle();
    EXPECT_FALSE(manager->isSoundPackInstalled(LanguageType::FRENCH));
    EXPECT_FALSE(engine::KeyValueStore::getInstance()->getBoolForKey(key("fr")));
    // The message gives the number of missing files, the number asked for and the first one
    // missing. A single match also shows that this failure was not tried again.
    EXPECT_EQ(countLines("DownloadManager: Update failed. the pack lacks 1 of the " +
                         std::to_string(needed.size()) + " files the game needs, sound_pack_fr/" +
                         lacking + " first for language fr"),
              1);
    manager->removeObserver(&observer);
}

// Five failed updates in a run: the first four are retried, the fifth ends
// retrying with the spinner taken away, and later failures are not retried.
TEST_F(DownloadManagerTest, RetriesFourFailuresAndNeverLeavesTheSpinner) {
    // Every byte arrives (so the spinner comes up at 100 %), but the check fails.
    publish("fr", {{{"a.mp3", "ID3 a"}}, "", true});
    // Nothing is ever found behind the package address.
    publish("de", {{{"b.mp3", "ID3 b"}}, "file:///nonexistent-moxalo-packs/de/"});
    auto manager = DownloadManager::shared();
    RecordingObserver observer;
    manager->addObserver(&observer);

    manager->downloadSoundPack(LanguageType::FRENCH);
    // Five failures are the first attempt and its four retries.
    ASSERT_TRUE(wait([&] { return DownloadManager::getFailureCount() == 5; }));
    settle();
    EXPECT_EQ(DownloadManager::getFailureCount(), 5);
    EXPECT_FALSE(manager->getUpdateManager(LanguageType::FRENCH)->isRunning());
    // The archive itself arrives and only its digest differs, so each of the five attempts logs
    // the asset error and then the failed update.
    EXPECT_EQ(countLines("DownloadManager: Update failed. 1 of 1 assets failed for language fr"),
              5);
    EXPECT_EQ(countLines("DownloadManager: Update error: Asset sound_pack_fr : SHA-256 does not "
                         "match the manifest for language fr"),
              5);
    EXPECT_EQ(countLines(
                  "DownloadManager: Reach maximum fail count, exit update process for language fr"),
              1);
    EXPECT_EQ(observer.count("finished"), 5);
    // At each of the five ends the spinner was still up, since the download had passed the
    // percentage that shows it.
    EXPECT_EQ(observer.spinnerAtFinish, std::vector<bool>(5, true));
    EXPECT_FALSE(manager->isDecompressingScreenShown());
    EXPECT_EQ(spinnersOnScene(), 0);
    EXPECT_FALSE(manager->isDownloading());

    // Another language, after the limit: tried once, not again.
    observer.calls.clear();
    manager->downloadSoundPack(LanguageType::GERMAN);
    // The count goes on from the five French failures, so German is past the limit with its first
    // failure, the sixth.
    ASSERT_TRUE(wait([&] { return DownloadManager::getFailureCount() == 6; }));
    settle();
    EXPECT_EQ(DownloadManager::getFailureCount(), 6);
    EXPECT_EQ(observer.calls.front(), "started");
    EXPECT_EQ(observer.count("finished"), 1);
    // The opening progress line appears once per attempt, so one match means there was no retry.
    EXPECT_EQ(countLines("DownloadManager: Asset file: 0.00 % for language de"), 1);
    EXPECT_EQ(countLines(
                  "DownloadManager: Reach maximum fail count, exit update process for language de"),
              1);
    EXPECT_EQ(spinnersOnScene(), 0);

    // A language with no local manifest only logs.
    manager->downloadSoundPack(LanguageType::SPANISH);
    ASSERT_TRUE(wait([&] {
        return countLines(
                   "DownloadManager: No local manifest file found, skip assets update for language "
                   "es.") == 1;
    }));
    // A missing local manifest is not counted as a failure.
    EXPECT_EQ(DownloadManager::getFailureCount(), 6);

    for (const char* code : {"fr", "de", "es"}) {
        // No failed attempt may leave a mark, not even one that says false.
        EXPECT_FALSE(engine::KeyValueStore::getInstance()->hasKey(key(code))) << code;
    }
    EXPECT_FALSE(manager->isSoundPackInstalled(LanguageType::FRENCH));
    manager->removeObserver(&observer);
}

TEST_F(DownloadManagerTest, UnreachablePackIsRetriedUntilTheLimit) {
    // The manifests are published as usual and only the package address leads nowhere, so each
    // attempt gets as far as the archive.
    publish("de", {{{"b.mp3", "ID3 b"}}, "file:///nonexistent-moxalo-packs/de/"});
    auto manager = DownloadManager::shared();
    RecordingObserver observer;
    manager->addObserver(&observer);
    manager->downloadSoundPack(LanguageType::GERMAN);
    ASSERT_TRUE(wait([&] { return DownloadManager::getFailureCount() == 5; }));
    settle();
    EXPECT_EQ(observer.count("started"), 5);  // every retry starts again
    EXPECT_EQ(observer.count("finished"), 5);
    EXPECT_EQ(countLines(
                  "DownloadManager: Reach maximum fail count, exit update process for language de"),
              1);
    // No archive data arrives, so progress never gets high enough for the spinner, unlike with the
    // wrong digest.
    EXPECT_EQ(observer.spinnerAtFinish, std::vector<bool>(5, false));
    EXPECT_FALSE(manager->isDownloading());
    manager->removeObserver(&observer);
}

// Every event's line, from events handed to the manager's listener as the engine
// hands them out.
TEST_F(DownloadManagerTest, LogsEveryEventInItsOwnWords) {
    using Kind = engine::AssetUpdateEvent::Kind;
    using File = engine::AssetUpdateEvent::File;
    // One event and the exact log line it must produce. Fields that an event does not use are left
    // empty or 0.
    struct Case {
        Kind kind;
        File file;
        const char* assetId;
        const char* message;
        float percent;
        const char* line;
    };
    // The rows run in order against one manager, so the observer calls checked at the end depend
    // on that order. The two manifest failures share the same text. Percentages are printed with
    // two decimals: 12.345f is stored slightly above 12.345 and so comes out as 12.35.
    const Case cases[] = {
        {Kind::NoLocalManifest, File::None, "", "", 0,
         "DownloadManager: No local manifest file found, skip assets update for language ru."},
        {Kind::ManifestDownloadFailed, File::None, "", "gone", 0,
         "DownloadManager: Fail to download manifest file, update skipped for language ru"},
        {Kind::ManifestParseFailed, File::None, "", "bad", 0,
         "DownloadManager: Fail to download manifest file, update skipped for language ru"},
        {Kind::NewVersionFound, File::None, "", "2.0", 0,
         "DownloadManager: New version found for language ru"},
        {Kind::AlreadyUpToDate, File::None, "", "2.0", 100,
         "DownloadManager: Already up to date. 2.0 for language ru"},
        {Kind::Progress, File::VersionFile, "", "", 12.345f,
         "DownloadManager: Version file: 12.35 % for language ru"},
        {Kind::Progress, File::ManifestFile, "", "", 50,
         "DownloadManager: Manifest file: 50.00 % for language ru"},
        {Kind::Progress, File::Asset, "p", "", 41.7f,
         "DownloadManager: Asset file: 41.70 % for language ru"},
        {Kind::AssetUpdated, File::Asset, "p", "", 100,
         "DownloadManager: Asset updated for language ru"},
        {Kind::AssetError, File::Asset, "p", "cut short", 3,
         "DownloadManager: Update error: Asset p : cut short for language ru"},
        {Kind::DecompressError, File::Asset, "p", "not a zip", 100,
         "DownloadManager: Decomplress error: not a zip for language ru"},
        {Kind::UpdateFailed, File::None, "", "disk full", 100,
         "DownloadManager: Update failed. disk full for language ru"},
        {Kind::UpdateFinished, File::None, "", "2.0", 100,
         "DownloadManager: Update finished. 2.0 for language ru"},
    };
    auto manager = DownloadManager::shared();
    RecordingObserver observer;
    manager->addObserver(&observer);
    for (const Case& c : cases) {
        // Cleared for every row, because the two manifest failures log the same line and the
        // second would otherwise be counted twice.
        log.lines.clear();
        deliver(LanguageType::RUSSIAN, c.kind, c.file, c.percent, c.message, c.assetId);
        EXPECT_EQ(countLines(c.line), 1) << c.line;
    }
    // Only the asset file's progress reached the observers; version and manifest
    // progress did not start a download.
    EXPECT_EQ(observer.calls,
              (std::vector<std::string>{"started", "progress", "finished", "finished"}));
    // One value for the three progress rows: 12.345 and 50 belong to the version and manifest
    // files and are not passed on.
    EXPECT_EQ(observer.percents, std::vector<float>{41.7f});
    // The closing finish event marks the language as installed, although a failed update came
    // before it.
    EXPECT_TRUE(manager->isSoundPackInstalled(LanguageType::RUSSIAN));
    manager->removeObserver(&observer);
}

// An observer that takes another one away while being told, as the home screen
// does with its progress bar: the one taken away is not told afterwards.
TEST_F(DownloadManagerTest, ObserversRemovedWhileBeingToldAreSkipped) {
    // Takes the other observer off the manager while the manager is still going through its list.
    // With no other set, it only counts.
    struct Remover : DownloadManagerObserver {
        DownloadManagerObserver* other = nullptr;
        int told = 0;
        void onDownloadingFinished() override {
            ++told;
            if (other) DownloadManager::shared()->removeObserver(other);
        }
    };
    Remover a, b;
    // Whichever is told first removes the other.
    Remover* first = &a < &b ? &a : &b;
    // The lower address is taken to be told first. If the manager told its observers in another
    // order, second would be called before its removal and the check for 0 would fail.
    Remover* second = first == &a ? &b : &a;
    first->other = second;
    auto manager = DownloadManager::shared();
    manager->addObserver(first);
    manager->addObserver(second);
    manager->addObserver(second);  // once only
    manager->setSoundPackInstalled(LanguageType::KOREAN);
    deliver(LanguageType::KOREAN, engine::AssetUpdateEvent::Kind::UpdateFinished,
            engine::AssetUpdateEvent::File::None, 100, "1.0");
    EXPECT_EQ(first->told, 1);
    // The removal has to take effect within the same round, not only from the next event on.
    EXPECT_EQ(second->told, 0);
    // The other one is already gone, removed during the event.
    manager->removeObserver(first);
}

// A progress of exactly 95 puts up one spinner, however many follow. A failure
// that leaves nothing to retry (here the manager never ran) takes it away at
// once, below the failure limit too.
TEST_F(DownloadManagerTest, SpinnerFromNinetyFivePercentOnceAndGoneWithoutARetry) {
    auto manager = DownloadManager::shared();
    // 94.99 stays just below the threshold and shows nothing; 95 brings the spinner, and 97 and
    // 100 must not add a second.
    for (float percent : {94.99f, 95.f, 97.f, 100.f}) {
        deliverProgress(LanguageType::THAI, percent);
        EXPECT_EQ(spinnersOnScene(), percent >= 95 ? 1 : 0) << percent;
    }
    // Progress events alone put the manager into the downloading state; no transfer was started
    // here.
    EXPECT_TRUE(manager->isDownloading());
    deliver(LanguageType::THAI, engine::AssetUpdateEvent::Kind::UpdateFailed,
            engine::AssetUpdateEvent::File::None, 100, "disk full");
    // One failure is well below the limit of five, so it is not the limit that ends the download
    // and clears the spinner.
    EXPECT_EQ(DownloadManager::getFailureCount(), 1);
    EXPECT_FALSE(manager->isDownloading());
    EXPECT_EQ(spinnersOnScene(), 0);
}

}  // namespace
