// A small child's quick taps and back keys on the close corner, where the screens
// opened from a house, the home screen and the goodbye popups all have a close
// button, never end the game; and every link out of the game on a goodbye popup
// waits for a parent's 3-second hold.
#include <moxalo/BuildSettings.h>

#include "BrowsingFlowFixture.h"
#include "EngagementFlowFixture.h"
#include "QuizFlowFixture.h"
#include "ServedPacks.h"

namespace childproofflow {
namespace {

using namespace engagementflow;
using browsingflow::kSoundboardHouse;
using quizflow::kFind;
using quizflow::kIdentify;

constexpr const char* kHoldLonger = "Long press and hold for 3 seconds to open";

// A screen opened from the town whose close button lies over the home screen's.
struct Screen {
    const char* layer;
    std::string open;    // script lines from the start to the screen, open and settled
    std::string window;  // extra flags
    Point corner;        // the close corner at that window size
};

std::vector<Screen> screens() {
    const std::string toQuiz = "wait 2.7\n" + tap(kSparrowRight) + "wait 0.6\n";
    // At 1024 x 768 the town and the corner scale by 768 / 800.
    constexpr double g = 0.96;
    const Point smallBirds{int(kBirds.x * g), int(kBirds.y * g)};
    return {
        {"SoundboardLayer", browsingflow::openHouse(kSoundboardHouse), "", kCloseButton},
        {kFind.layer, toQuiz + tap(kFind.house) + "wait " + kFind.ready + "\n", "", kCloseButton},
        {kIdentify.layer, toQuiz + tap(kIdentify.house) + "wait " + kIdentify.ready + "\n", "",
         kCloseButton},
        {"FavoritesLayer", browsingflow::openHouse(kFavorites), "", kCloseButton},
        // The viewer's frame fits the 4:3 window (scale 0.64), its close button at
        // the frame's top-right column, above the town's buttons.
        {"AnimalGroupLayer", browsingflow::openHouse(smallBirds), "--window 1024x768", {821, 601}},
    };
}

class ChildProofFlowTest : public EngagementFlow {
protected:
    void SetUp() override {
        EngagementFlow::SetUp();
        launchedBefore(1);
        setFavourite();  // the favourites viewer opens only with one
    }
};

TEST_F(ChildProofFlowTest, QuickTapsAndBackKeysOnTheCloseCornerLeaveTheGameOnTheHomeScreen) {
    for (const Screen& screen : screens()) {
        SCOPED_TRACE(screen.layer);
        std::string taps;
        for (int i = 0; i < 5; ++i) taps += tap(screen.corner) + "wait 0.5\n";
        const std::string backs = "key back\nwait 0.1\nkey back\n";
        for (const std::string& series : {taps, backs}) {
            ASSERT_EQ(play(screen.open + "dump\n" + series + "wait 1\ndump\n", screen.window), 0)
                << read("stderr.txt");
            ASSERT_EQ(dumps.size(), 2u) << "the game ended\n" << log;
            EXPECT_EQ(count(0, screen.layer), 1u) << "the screen was not open";
            EXPECT_EQ(count(1, "HomeScene"), 1u);
            EXPECT_EQ(count(1, screen.layer), 0u) << "the first one closes the screen";
            EXPECT_EQ(exitPopup(1), "");
            EXPECT_EQ(count(1, "WarningMessageBox"), 0u) << "no back-key warning either";
        }
    }
}

TEST_F(ChildProofFlowTest, ADeliberateTapAfterAPauseStillLeavesThroughTheGoodbyePopup) {
    // The quiz closed, a pause, the home close, a look at the popup, its close.
    const Screen quiz = screens()[1];
    ASSERT_EQ(play(quiz.open + tap(kCloseButton) + "wait 1.5\n" + tap(kCloseButton) +
                   "wait 1.2\ndump\n" + tap(kMoreAppsClose) + "wait 1\ndump\n"),
              0)
        << read("stderr.txt");
    ASSERT_EQ(dumps.size(), 1u) << "the game did not end";
    EXPECT_EQ(exitPopup(0), "MoreAppsLayer");
    // The back key after a pause, too.
    ASSERT_EQ(play(openExitPopup() + "key back\nwait 1\ndump\n"), 0);
    EXPECT_EQ(dumps.size(), 0u) << "the game did not end";
}

// A control of a goodbye popup that leads out of the game and the log line that
// shows it did.
struct Link {
    const char* name;
    std::string marker;
};

TEST_F(ChildProofFlowTest, EveryLinkOfTheGoodbyePopupsOpensOnlyAfterAThreeSecondHold) {
    using namespace moxalo::settings;
    const std::string url = kOpenUrl, mail = "Host: sharedPresentEmailComposer ";
    struct Popup {
        int launches;
        const char* layer;
        std::vector<Link> links;
    };
    const Popup popups[] = {
        {1,
         "MoreAppsLayer",
         {{"Little Word Gallery", url + kProductUrlLittleWordGallery},
          {"Hop'N'Spell", url + kProductUrlHopNSpell},
          {"Brightblocks", url + kProductUrlBrightblocks},
          {"Tiny Tune Parade", url + kProductUrlTinyTuneParade}}},
        {6, "RateUsLayer", {{"OK", url + kStorePageUrl}}},
        {3,
         "RequestReviewLayer",
         {{"Rate", url + kStorePageUrl},
          {"Facebook", "SWProfile: Login to facebook"},
          {"Twitter", "SWProfile: Login to twitter"},
          {"Google", "SWProfile: Login to google"},
          {"E-mail", mail + "\"\" [" + kFeedbackAddress + "]"},
          {"Website", url + kWebsiteUrl},
          {"Suggest", mail + kFeedbackAddress}}},
    };
    for (const Popup& popup : popups) {
        // Where the popup's links are, from a look at it.
        launchedBefore(popup.launches);
        ASSERT_EQ(play(openExitPopup() + "dump\n"), 0) << read("stderr.txt");
        std::vector<Point> where;
        if (popup.launches == 1) {
            where = {kLittleWordGallery, kHopNSpell, kBrightblocks, kTinyTuneParade};
        } else if (popup.launches == 6) {
            where = {kRateUsOk};
        } else {
            for (const DumpNode& n : nodes(0, "SocialButton"))
                where.push_back({int(n.centreX()), int(n.centreY())});
            auto suggest = withTexture(0, "suggest");
            ASSERT_TRUE(suggest);
            where.push_back({int(suggest->centreX()), int(suggest->centreY())});
        }
        ASSERT_EQ(where.size(), popup.links.size()) << popup.layer;

        for (size_t i = 0; i < where.size(); ++i) {
            const Link& link = popup.links[i];
            SCOPED_TRACE(std::string(popup.layer) + ": " + link.name);
            launchedBefore(popup.launches);
            // A tap shows the warning and opens nothing; once the warning is closed,
            // a hold of 3 seconds opens the link once.
            ASSERT_EQ(
                play(openExitPopup() + tap(where[i]) + "wait 0.5\ndump\n" + tap(kMessageBoxClose) +
                         "wait 1\n" + press(where[i], 3.2) + "wait 1\ndump\n",
                     ""),
                0)
                << read("stderr.txt");
            ASSERT_EQ(dumps.size(), 2u) << log;
            size_t before = 0;
            for (const std::string& line : segment(0))
                if (line.rfind(link.marker, 0) == 0) ++before;
            EXPECT_EQ(before, 0u) << "a tap opened it\n" << log;
            EXPECT_EQ(linesStarting(link.marker).size(), 1u) << log;
            ASSERT_EQ(count(0, "WarningMessageBox"), 1u);
            EXPECT_TRUE(withText(0, kHoldLonger));
            EXPECT_EQ(count(1, "WarningMessageBox"), 0u) << "no warning after the hold";
            EXPECT_EQ(exitPopup(1), popup.layer) << "the popup stays";
        }
    }
}

// Pictures for people to look at, under build/<preset>/screenshots/childproof/: the
// hold-longer warning over the other-apps page, the review page, and a language
// row whose download failed, in English, Arabic and Japanese.
TEST_F(ChildProofFlowTest, ScreenshotsOfTheGateWarningAndAFailedDownloadRow) {
    const fs::path out = fs::path(MOXALO_TEST_BIN_DIR) / "screenshots" / "childproof";
    fs::create_directories(out);
    struct Language {
        const char* code;
        int value;
        const char* download;  // the pack whose row is shown: the chosen one, French for English
        const char* rowName;   // that language's name in the chosen table
    };
    const Language languages[] = {
        {"en", 0, "fr", "French"}, {"ar", 12, "ar", "ةيبرعلا"}, {"ja", 9, "ja", "日本語"}};
    for (const Language& l : languages) {
        SCOPED_TRACE(l.code);
        const std::string gate = (out / (std::string("gate-") + l.code + ".png")).string();
        const std::string row = (out / (std::string("failed-row-") + l.code + ".png")).string();
        const std::string review = (out / (std::string("review-") + l.code + ".png")).string();
        launchedBefore(1, false, l.value);
        ASSERT_EQ(play(openExitPopup() + tap(kHopNSpell) + "wait 0.5\nscreenshot " + gate + "\n"),
                  0)
            << read("stderr.txt");
        // The review page with its translated lines.
        launchedBefore(3, false, l.value);
        ASSERT_EQ(play(openExitPopup() + "screenshot " + review + "\n"), 0);

        // Where the row's Download button is, then a download that cannot succeed.
        ASSERT_EQ(play(enterSettings() + openLanguages() + "dump\n"), 0);
        std::optional<Point> button;
        for (size_t n = 0;; ++n) {
            auto [begin, end] = span(0, "FlagRadioBtn", n);
            if (begin == end) break;
            bool named = false;
            for (size_t i = begin + 1; i < end; ++i) {
                const DumpNode& node = dumps[0][i];
                if (node.text == l.rowName) named = true;
                if (named && node.type == "Button" &&
                    node.texture.find("download_btn") != node.texture.npos)
                    button = Point{int(node.centreX()), int(node.centreY())};
            }
        }
        ASSERT_TRUE(button) << "no row for " << l.rowName;
        moxalo_test::LoopbackHttpServer server;
        moxalo_test::LoopbackHttpServer::Route archive;
        archive.failFirst = 1000;
        fs::path tree = servedpacks::serveBuiltPack(server, dir, l.download, archive);
        ASSERT_EQ(play(enterSettings() + openLanguages() + tap(*button) +
                           "until log \"DownloadManager: Download failed\" 30\nwait 0.1\n" +
                           "screenshot " + row + "\n",
                       "--no-host --assets " + tree.string()),
                  0)
            << read("stderr.txt") << log;
        for (const std::string& file : {gate, review, row}) {
            ASSERT_TRUE(fs::exists(file)) << file;
            EXPECT_GT(fs::file_size(file), 20000u) << file << " looks blank";
        }
        fs::remove_all(dir / "assets");
    }
}

}  // namespace
}  // namespace childproofflow
