// The favourites: marked in a group viewer, kept through a killed process, shown by
// the favourites viewer as a list taken when it opens, and the house's warning
// once none is left.
#include "BrowsingFlowFixture.h"

namespace browsingflow {
namespace {

using FavoritesFlowTest = BrowsingFlow;
constexpr const char* kViewer = "FavoritesLayer";
constexpr const char* kNoFavorites = "You have no favorite animals.";

// The key is built from the English name whatever language is played: the French round below
// stores "Puppy" and reads the title "Chiot".
std::string favorite(const std::string& name) { return kFavoriteKeyPrefix + name; }

TEST_F(FavoritesFlowTest, AFavouriteMarkedJustBeforeTheProcessIsKilledShowsAfterARestart) {
    // The long wait keeps the script running after the dump, so the process is still alive when
    // the kill comes and never reaches an orderly end.
    ASSERT_TRUE(
        playAndKillAt(openHouse(kBirds) + tap(kGroupFavorite) + "dump\n" + wait(600), "Dump: "));
    // Read between the two runs, so a mark that was never saved is told apart from one that was
    // saved but not shown.
    EXPECT_TRUE(storeBool(favorite("Parrot")));

    ASSERT_EQ(play(openHouse(kFavorites) + "dump\n"), 0) << read("stderr.txt");
    EXPECT_EQ(count(0, "WarningMessageBox"), 0u);
    EXPECT_EQ(title(0, kViewer), "Parrot");
    EXPECT_TRUE(shown(0, kViewer, ViewerButton::Favorite));
}

TEST_F(FavoritesFlowTest,
       ADamagedStoreIsSetAsideSaidOnTheTerminalAndItsReadableFavouritesComeBack) {
    const fs::path path = dir / "data" / engine::KeyValueStore::kFileName;
    {
        // The favourite first, then enough other values to fill many pages.
        engine::KeyValueStore store(path.string());
        store.setBoolForKey(favorite("Parrot"), true);
        // 300 values of 300 bytes are about 90,000 bytes, some 22 pages of 4096, so half the file
        // is still many pages. The store's scope ends before the file is damaged below.
        for (int i = 0; i < 300; ++i)
            store.setStringForKey("zz-other-" + std::to_string(1000 + i), std::string(300, 'o'));
    }
    // The store is not refilled between rounds: the second one damages what the first recovery
    // left behind, so that recovery must have kept the favourite too.
    for (bool overwrite : {false, true}) {
        SCOPED_TRACE(overwrite ? "a page overwritten" : "cut short");
        if (overwrite) {
            // Opening with both in and out keeps the existing bytes; out alone would empty the
            // file.
            std::fstream f(path, std::ios::in | std::ios::out | std::ios::binary);
            // Integer division rounds the middle down to a page boundary: 100,000 bytes give
            // 50,000, then 12 pages, so offset 49,152. Exactly one whole page is replaced.
            f.seekp(std::streamoff(fs::file_size(path) / 2 / 4096 * 4096));
            f << std::string(4096, '\x5a');
        } else {
            fs::resize_file(path, fs::file_size(path) / 2 / 4096 * 4096);
        }
        ASSERT_EQ(play(openHouse(kFavorites) + "dump\n"), 0) << read("stderr.txt");
        const std::string terminal = read("stderr.txt");
        EXPECT_NE(terminal.find("KeyValueStore: cannot use the store " + path.string()),
                  std::string::npos)
            << terminal;
        EXPECT_NE(terminal.find("values that could be read from it"), std::string::npos);
        EXPECT_NE(terminal.find(".broken-"), std::string::npos) << "where the old file is";
        EXPECT_EQ(title(0, kViewer), "Parrot");
        EXPECT_TRUE(storeBool(favorite("Parrot")));
    }
}

TEST_F(FavoritesFlowTest, AnUnmarkedFavouriteStaysBrowsableUntilTheViewerIsOpenedAgain) {
    setStoreBool(favorite("Parrot"), true);
    setStoreBool(kShowTitlesKey, false);  // not consulted here
    // The five dumps are: as opened, after unmarking, after next, after previous, and after
    // closing and opening again.
    ASSERT_EQ(
        play(openHouse(kFavorites) + "dump\n" + tap(kFavoritesFavorite) + wait(0.1) + "dump\n" +
             tap(kFavoritesNext) + wait(0.1) + "dump\n" + tap(kFavoritesPrev) + wait(0.1) +
             "dump\n" + tap(kFavoritesClose) + wait(0.5) + tap(kFavorites) + wait(0.3) + "dump\n"),
        0)
        << read("stderr.txt");
    ASSERT_EQ(dumps.size(), 5u);
    EXPECT_EQ(title(0, kViewer), "Parrot") << "titles show even when switched off";
    EXPECT_TRUE(withText(1, "Removed from Favourites"));
    EXPECT_TRUE(shown(1, kViewer, ViewerButton::NotFavorite));
    EXPECT_FALSE(storeBool(favorite("Parrot")));
    for (size_t i : {2, 3}) {
        SCOPED_TRACE(i);
        // One animal: next and previous show it again, and it speaks again.
        EXPECT_EQ(title(i, kViewer), "Parrot");
        EXPECT_TRUE(shown(i, kViewer, ViewerButton::NotFavorite));
        EXPECT_EQ(names(i).size(), 1u);
    }
    // The second opening takes a new list, now empty, so the warning comes instead of the viewer.
    EXPECT_FALSE(viewer(4, kViewer));
    EXPECT_TRUE(withText(4, kNoFavorites));
}

TEST_F(FavoritesFlowTest, TheListIsTheFavouritesInCatalogueOrderAndWrapsRound) {
    // Marked in another order than the one expected below, so a list kept in order of marking
    // would fail.
    for (const char* name : {"Puppy", "Lion", "Parrot"}) setStoreBool(favorite(name), true);
    ASSERT_EQ(play(openHouse(kFavorites) + "dump\n" + tap(kFavoritesNext) + wait(0.1) + "dump\n" +
                   tap(kFavoritesNext) + wait(0.1) + "dump\n" + tap(kFavoritesNext) + wait(0.1) +
                   "dump\n" + tap(kFavoritesPrev) + wait(0.1) + "dump\n"),
              0)
        << read("stderr.txt");
    // Three steps forward pass the end, from Puppy to Lion; the one step back from Lion then
    // passes the start, to Puppy.
    const char* expected[] = {"Lion", "Parrot", "Puppy", "Lion", "Puppy"};
    for (size_t i = 0; i < std::size(expected); ++i) EXPECT_EQ(title(i, kViewer), expected[i]);
}

TEST_F(FavoritesFlowTest, ABabyWaitsFourSecondsBetweenNameAndCallInEnglishAndTwoInFrench) {
    for (auto [language, gap] : {std::pair{0, 4.0}, std::pair{2, 2.0}}) {
        SCOPED_TRACE(language);
        // Each language starts from an empty store, so nothing saved in the English round reaches
        // the French one.
        fs::remove_all(dir / "data");
        fs::create_directories(dir / "data");
        launchedBefore(1, false, language);
        setStoreBool(favorite("Puppy"), true);
        // The last two dumps stand 0.1 s either side of the expected call. In English they come
        // 5.45 s and 5.65 s after the tap on the house, in French 3.45 s and 3.65 s.
        ASSERT_EQ(play(wait(3) + tap(kFavorites) + wait(1.55) + "dump\n" + wait(gap - 0.1) +
                       "dump\n" + wait(0.2) + "dump\n"),
                  0)
            << read("stderr.txt");
        EXPECT_EQ(title(0, kViewer), language == 0 ? "Puppy" : "Chiot") << log;
        EXPECT_EQ(names(0).size(), 1u);
        EXPECT_TRUE(calls(1).empty());
        // The animal's call is the same recording in both languages; only the title and the wait
        // differ.
        EXPECT_EQ(calls(2),
                  std::vector<std::string>{"sound/effects/animals/animal_babies/voice/puppy.mp3"});
    }
}

TEST_F(FavoritesFlowTest, ASlideShowOnAtOpeningRunsWithoutArrowsAndIgnoresSwipes) {
    for (const char* name : {"Parrot", "Puppy"}) setStoreBool(favorite(name), true);
    setStoreBool(kSlideshowKey, true);
    ASSERT_EQ(
        play(wait(3) + tap(kFavorites) + wait(1.6) + "dump\n" + drag({1000, 400}, {600, 400}, 0.2) +
             wait(0.1) + "dump\n" + wait(6) + "dump\n" + "key back\n" + wait(0.5) + "dump\n"),
        0)
        << read("stderr.txt");
    EXPECT_EQ(title(0, kViewer), "Parrot");
    EXPECT_FALSE(shown(0, kViewer, ViewerButton::Next));
    EXPECT_FALSE(shown(0, kViewer, ViewerButton::Prev));
    EXPECT_EQ(viewerButtons(0, kViewer).size(), 9u) << "no slide-show switch here";
    EXPECT_EQ(title(1, kViewer), "Parrot") << "the swipe is ignored";
    // With the swipe ignored and no arrow to tap, only the slide show can have moved on to the
    // second animal during the 6 s wait.
    EXPECT_EQ(title(2, kViewer), "Puppy");
    EXPECT_FALSE(shown(2, kViewer, ViewerButton::Next));
    EXPECT_FALSE(viewer(3, kViewer));
    // Leaving by the back key must not switch the stored slide-show setting off.
    EXPECT_TRUE(storeBool(kSlideshowKey));
}

}  // namespace
}  // namespace browsingflow
