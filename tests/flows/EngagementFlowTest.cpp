// Leaving the game from the home screen: which goodbye popup each count of earlier
// launches brings, every way of dismissing it ending the program cleanly with the
// store intact, the rated mark, and the products of the other-apps page and of the
// settings screen's rising strip opening their store pages.
#include <moxalo/BuildSettings.h>

#include "EngagementFlowFixture.h"

namespace engagementflow {
namespace {

using EngagementFlowTest = EngagementFlow;
using namespace moxalo::settings;

const std::string kBack = "key back\n";

TEST_F(EngagementFlowTest, TheLaunchCountAndRatedFlagChooseThePopupAndEveryDismissalEndsTheGame) {
    struct Case {
        int launches;
        bool rated;
        const char* popup;
        std::string dismiss;  // script lines
        bool ratedAfter;
    };
    const Case cases[] = {
        {0, false, "MoreAppsLayer", tap(kMoreAppsClose), false},
        {1, false, "MoreAppsLayer", kBack, false},
        {2, false, "MoreAppsLayer", tap(kMoreAppsClose), false},
        {4, false, "MoreAppsLayer", kBack, false},
        {5, false, "MoreAppsLayer", tap(kMoreAppsClose), false},
        {3, false, "RequestReviewLayer", tap(kReviewClose), false},
        {9, false, "RequestReviewLayer", kBack, false},
        {15, false, "RequestReviewLayer", tap(kNoThanks), true},
        {6, false, "RateUsLayer", tap(kRateUsLater), false},
        {12, false, "RateUsLayer", tap(kRateUsClose), false},
        {6, false, "RateUsLayer", kBack, false},
        {3, true, "MoreAppsLayer", tap(kMoreAppsClose), true},
        {6, true, "MoreAppsLayer", kBack, true},
        {12, true, "MoreAppsLayer", tap(kMoreAppsClose), true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.launches) + (c.rated ? " launches, rated, " : " launches, ") +
                     c.popup + ", " + c.dismiss);
        fs::remove_all(dir / "data");
        fs::create_directories(dir / "data");
        launchedBefore(c.launches, c.rated);
        setFavourite();
        // Spoken words turned off on the settings screen, back home, then leaving.
        ASSERT_EQ(play(enterSettings() + tap(kPronounce) + tap(kSettingsHome) + "wait 1\n" +
                       tap(kCloseButton) + "wait 1.2\ndump\n" + c.dismiss + "wait 1\ndump\n"),
                  0)
            << read("stderr.txt");
        ASSERT_EQ(dumps.size(), 1u) << "the game did not end";
        EXPECT_EQ(exitPopup(0), c.popup);
        EXPECT_TRUE(segmentHas(0, "SoundManager: stopTrack"));
        auto s = store();
        EXPECT_FALSE(s.getBoolForKey(kPronounceKey, true));
        EXPECT_TRUE(s.getBoolForKey(kFavouriteKey, false));
        EXPECT_EQ(s.getIntegerForKey(kLaunchCountKey, -1), c.launches + 1);
        EXPECT_EQ(s.getBoolForKey(kRatedKey, false), c.ratedAfter);
    }
    // The next start finds what the last one left.
    ASSERT_EQ(play(enterSettings() + "dump\n"), 0);
    EXPECT_TRUE(switchShows(0, kPronounce, kSwitchOff));
}

TEST_F(EngagementFlowTest, AQuickSecondTapOnTheCloseButtonLeavesThePopupOpen) {
    struct Case {
        int launches;
        const char* popup;
        Point close;
    };
    const Case cases[] = {{1, "MoreAppsLayer", kMoreAppsClose},
                          {3, "RequestReviewLayer", kReviewClose},
                          {6, "RateUsLayer", kRateUsClose}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.popup);
        fs::remove_all(dir / "data");
        fs::create_directories(dir / "data");
        launchedBefore(c.launches);
        // A double tap on the home close button, then the popup's own close tapped
        // while it still opens: it stays. Once open, its close tapped after a pause
        // ends the game.
        ASSERT_EQ(play("wait 1\n" + tap(kCloseButton) + "wait 0.05\n" + tap(kCloseButton) +
                       "wait 0.05\n" + tap(c.close) + "wait 1.2\ndump\n" + tap(c.close) +
                       "wait 1\ndump\n"),
                  0)
            << read("stderr.txt");
        ASSERT_EQ(dumps.size(), 1u);
        EXPECT_EQ(exitPopup(0), c.popup);
    }
}

TEST_F(EngagementFlowTest, NoThanksAndOkMarkTheGameRatedLaterAndACancelledTouchDoNot) {
    // Later: not rated, and a later qualifying launch asks again.
    launchedBefore(6);
    ASSERT_EQ(play(openExitPopup() + tap(kRateUsLater) + "wait 1\n"), 0);
    EXPECT_FALSE(store().getBoolForKey(kRatedKey, true));
    setLaunchCount(12);
    ASSERT_EQ(play(openExitPopup() + "dump\n"), 0);
    EXPECT_EQ(exitPopup(0), "RateUsLayer");

    // OK (held by a parent): rated, the store page opened once, the popup still
    // there; the user then leaves through Later. From then on the other-apps page
    // is shown.
    setLaunchCount(6);
    ASSERT_EQ(play(openExitPopup() + press(kRateUsOk, 3.2) + "wait 1.2\ndump\n" +
                       tap(kRateUsLater) + "wait 1\ndump\n",
                   ""),
              0)
        << read("stderr.txt");
    ASSERT_EQ(dumps.size(), 1u);
    EXPECT_EQ(exitPopup(0), "RateUsLayer");
    EXPECT_EQ(opened(kStorePageUrl), 1u) << log;
    EXPECT_TRUE(store().getBoolForKey(kRatedKey, false));
    setLaunchCount(12);
    ASSERT_EQ(play(openExitPopup() + "dump\n"), 0);
    EXPECT_EQ(exitPopup(0), "MoreAppsLayer");

    // A touch that begins on "No, Thanks" and slides off it changes nothing; lifted
    // on it, it marks the game rated and ends the game.
    launchedBefore(9);
    ASSERT_EQ(play(openExitPopup() + "drag " + std::to_string(kNoThanks.x) + " " +
                   std::to_string(kNoThanks.y) + " 700 400 0.3\nwait 1.2\ndump\n" + tap(kNoThanks) +
                   "wait 1\ndump\n"),
              0);
    ASSERT_EQ(dumps.size(), 1u);
    EXPECT_EQ(exitPopup(0), "RequestReviewLayer");
    EXPECT_TRUE(store().getBoolForKey(kRatedKey, false));
    launchedBefore(9);
    ASSERT_EQ(play(openExitPopup() + "drag " + std::to_string(kNoThanks.x) + " " +
                   std::to_string(kNoThanks.y) + " 700 400 0.3\nwait 0.2\ndump\n"),
              0);
    EXPECT_EQ(exitPopup(0), "RequestReviewLayer");
    EXPECT_FALSE(store().getBoolForKey(kRatedKey, true));

    // The review page's own Rate button, held: rated, the store page once, the page
    // stays.
    launchedBefore(3);
    ASSERT_EQ(play(openExitPopup() + press(kReviewRate, 3.2) + "wait 0.5\ndump\n", ""), 0);
    EXPECT_EQ(exitPopup(0), "RequestReviewLayer");
    EXPECT_EQ(opened(kStorePageUrl), 1u);
    EXPECT_TRUE(store().getBoolForKey(kRatedKey, false));
}

TEST_F(EngagementFlowTest, EachProductOfThePageOpensItsLinkOnceWhenHeldAndADragOpensNothing) {
    const std::pair<Point, const char*> products[] = {
        {kLittleWordGallery, kProductUrlLittleWordGallery},
        {kHopNSpell, kProductUrlHopNSpell},
        {kBrightblocks, kProductUrlBrightblocks},
        {kTinyTuneParade, kProductUrlTinyTuneParade},
    };
    std::string script = openExitPopup();
    for (const auto& [where, link] : products) script += press(where, 3.2) + "wait 0.3\n";
    // A finger that starts on a product and slides away is no tap.
    script += "drag " + std::to_string(kHopNSpell.x) + " " + std::to_string(kHopNSpell.y) +
              " 1000 100 0.4\nwait 0.3\ndump\n";
    ASSERT_EQ(play(script, ""), 0) << read("stderr.txt");
    ASSERT_EQ(dumps.size(), 1u);
    EXPECT_EQ(exitPopup(0), "MoreAppsLayer");
    for (const auto& [where, link] : products) EXPECT_EQ(opened(link), 1u) << link << "\n" << log;
    EXPECT_EQ(openedAny(), 4u);
}

TEST_F(EngagementFlowTest, ACardTapOpensItsLinkOnceAndADragOnTheStripOpensNothing) {
    launchedBefore(1);
    const std::map<std::string, std::string> links = {
        {"letter_racer", kProductUrlLetterRacer},
        {"little_word_gallery", kProductUrlLittleWordGallery},
        {"tiny_tune_parade", kProductUrlTinyTuneParade},
        {"brightblocks", kProductUrlBrightblocks},
        {"hop_n_spell", kProductUrlHopNSpell},
    };
    auto linkOf = [&](const std::string& texture) {
        for (const auto& [name, link] : links)
            if (texture.find("/" + name + ".") != std::string::npos) return link;
        return std::string("none for ") + texture;
    };
    const std::string x = std::to_string(kStripX), at = x + " 400";
    // A tap; a short wobble (less than 50 points) is still a tap; a long drag down
    // (which pulls the bottom cards over the top) and a long drag up open nothing.
    ASSERT_EQ(play(enterSettings() + "dump\ntap " + at + "\nwait 0.5\ndump\ndrag " + at + " " + x +
                       " 430 0.2\nwait 0.5\ndump\ndrag " + x + " 750 " + x + " 50 0.3\ndump\n" +
                       "wait 0.5\ndrag " + x + " 50 " + x + " 750 0.3\nwait 2\ndump\n",
                   ""),
              0)
        << read("stderr.txt");
    ASSERT_EQ(dumps.size(), 5u);
    const std::string tapped = cardAt(0, 400), wobbled = cardAt(1, 400);
    auto opens = linesStarting(kOpenUrl);
    ASSERT_EQ(opens.size(), 2u) << log;
    EXPECT_EQ(opens[0], kOpenUrl + linkOf(tapped));
    EXPECT_EQ(opens[1], kOpenUrl + linkOf(wobbled));
    for (size_t i = 0; i < dumps.size(); ++i) EXPECT_EQ(stripFault(i), "") << "dump " << i;
    // The card that was in the middle followed the finger 700 points down: the
    // strip did not stop at the end of its five cards.
    const std::string middle = cardAt(2, 400);
    long before = 0, after = 0;
    for (const Card& card : cards(2))
        if (card.texture == middle) before = card.bottom;
    for (const Card& card : cards(3))
        if (card.texture == middle) after = card.bottom;
    // It may have gone round the five cards' 1250 points once on the way.
    long off = ((after - before + 700) % 1250 + 1250) % 1250;
    EXPECT_LT(std::min(off, 1250 - off), 60) << middle << " moved " << after - before;
}

TEST_F(EngagementFlowTest, TheStripRisesForTenMinutesWithoutAGapOrNewNodes) {
    launchedBefore(1);
    std::string script = enterSettings() + "dump\n";
    // Ten minutes, a dump every two seconds; six seconds of a dump every frame, so
    // that at least one card changes places under the eye; drags down past the top
    // and up now and then.
    for (int i = 0; i < 300; ++i) {
        script += "wait 2\ndump\n";
        if (i == 100)
            for (int f = 0; f < 360; ++f) script += "wait 0.0166667\ndump\n";
        if (i % 60 == 30)
            script += "drag " + std::to_string(kStripX) + " 100 " + std::to_string(kStripX) +
                      " 780 0.2\ndump\n";
        if (i % 60 == 45)
            script += "drag " + std::to_string(kStripX) + " 700 " + std::to_string(kStripX) +
                      " 20 0.2\ndump\n";
    }
    ASSERT_EQ(play(script), 0) << read("stderr.txt");
    ASSERT_GT(dumps.size(), 660u);
    const size_t nodes = dumps[0].size();
    size_t topChanges = 0;
    for (size_t i = 0; i < dumps.size(); ++i) {
        ASSERT_EQ(stripFault(i), "") << "dump " << i;
        ASSERT_EQ(dumps[i].size(), nodes) << "dump " << i;
        if (i > 0 && cards(i).front().texture != cards(i - 1).front().texture) ++topChanges;
    }
    // 50 points a second for ten minutes is 120 cards of 250 points gone over the top.
    EXPECT_GT(topChanges, 100u);
}

}  // namespace
}  // namespace engagementflow
