// The sound board through the real program: a tapped thumbnail plays its call and
// wiggles while the one before stops, a drag scrolls and plays nothing, the grid
// reaches the last animal of the largest group, the group buttons, the idle hint
// and the back key.
#include "BrowsingFlowFixture.h"

namespace browsingflow {
namespace {

// Thumbnails of the first two rows with the grid at its top, and the group buttons.
constexpr Point kFirstThumb{388, 500}, kSecondThumb{702, 500}, kFifthThumb{388, 186};
constexpr Point kReptilesButton{129, 291};
// The grid's window, and the prompt of the board.
constexpr long kViewBottom = 35, kViewTop = 652;
// Looked for as a substring of the played paths, so a folder in front of it does not matter.
constexpr const char* kPrompt = "soundboard/tap_the_animal_to_hear_its_sound_en.mp3";

// What shows a thumbnail's wiggle in a dump: its box and its frame.
struct Thumb {
    // Only the position and size of the node take part in the comparison; its other fields, such
    // as its type, are ignored.
    DumpNode node;
    std::string frame;
    bool operator!=(const Thumb& other) const { return !(*this == other); }
    // Exact, without tolerance: a thumbnail that is one pixel off or shows another frame image
    // counts as moved.
    bool operator==(const Thumb& other) const {
        return node.x == other.node.x && node.y == other.node.y && node.w == other.node.w &&
               node.h == other.node.h && frame == other.frame;
    }
};

class SoundboardFlowTest : public BrowsingFlow {
protected:
    // A dump is a flat list of nodes, so the frame is read from the texture of the node right
    // after each AnimalButton. A button that ends the dump gets an empty frame, and an index past
    // the last dump gives an empty list.
    std::vector<Thumb> thumbs(size_t index) const {
        std::vector<Thumb> found;
        if (index >= dumps.size()) return found;
        const Dump& dump = dumps[index];
        for (size_t i = 0; i < dump.size(); ++i)
            if (dump[i].type == "AnimalButton")
                found.push_back({dump[i], i + 1 < dump.size() ? dump[i + 1].texture : ""});
        return found;
    }
    // Adds one for each path that contains `part`, however often it occurs in that path.
    size_t countPlayed(size_t index, const std::string& part) const {
        size_t n = 0;
        for (const std::string& path : played(index)) n += path.find(part) != path.npos;
        return n;
    }
};

TEST_F(SoundboardFlowTest, ATappedThumbnailPlaysItsCallAndWigglesWhileThePreviousOneStops) {
    // Dump 0 is the board at rest. Dumps 1 and 2 come about 0.25 s and 0.75 s after the first tap,
    // dumps 3 and 4 about 0.05 s and 2.15 s after the second.
    ASSERT_EQ(play(openHouse(kSoundboardHouse) + "dump\n" + tap(kFirstThumb) + wait(0.25) +
                   "dump\n" + wait(0.5) + "dump\n" + tap(kSecondThumb) + wait(0.05) + "dump\n" +
                   wait(2.1) + "dump\n"),
              0)
        << read("stderr.txt");
    ASSERT_EQ(dumps.size(), 5u);
    // The boxes and frames at rest, against which all later dumps are compared.
    std::vector<Thumb> rest = thumbs(0);
    ASSERT_EQ(rest.size(), 50u) << "the Animal group";
    EXPECT_NE(rest[0].frame.find("image_frame/frame1.png"), std::string::npos);
    EXPECT_EQ(calls(1),
              std::vector<std::string>{"sound/effects/animals/animals/voice/elephant.mp3"});
    // Two moments are sampled and one difference is enough, because a swinging thumbnail may pass
    // through its resting place just when a dump is taken.
    EXPECT_TRUE(thumbs(1)[0] != rest[0] || thumbs(2)[0] != rest[0]) << "the elephant wiggles";
    EXPECT_EQ(thumbs(1)[1], rest[1]);

    // Only the sounds since the dump before count here, so the elephant's call from the first tap
    // is not in the list.
    EXPECT_EQ(calls(3),
              std::vector<std::string>{"sound/effects/animals/animals/voice/giraffe.mp3"});
    EXPECT_EQ(thumbs(3)[0], rest[0]) << "back in its place, size and frame";
    EXPECT_EQ(thumbs(4)[1], rest[1]) << "the wiggle ends after 2 s";
}

TEST_F(SoundboardFlowTest, ADragFromAThumbnailScrollsAndPlaysNothingWhileAShortOneStillTaps) {
    // The first drag goes up 214 pixels, from y 186 to 400, and the wait lets the grid settle
    // before its dump. The second goes up only 18 pixels, from 300 to 318.
    ASSERT_EQ(play(openHouse(kSoundboardHouse) + "dump\n" + drag(kFifthThumb, {388, 400}, 0.3) +
                   wait(1.5) + "dump\n" + drag({702, 300}, {702, 318}, 0.2) + wait(0.1) + "dump\n"),
              0)
        << read("stderr.txt");
    EXPECT_TRUE(calls(1).empty());
    // y grows upwards, so a grid that moved up has a larger y. The bound of 150 is below the 214
    // pixels dragged and does not demand an exact scroll distance.
    EXPECT_GT(thumbs(1)[0].node.y, thumbs(0)[0].node.y + 150) << "the grid moved up";
    EXPECT_EQ(calls(2).size(), 1u) << "18 pixels are still a tap";
}

TEST_F(SoundboardFlowTest, TheGridReachesTheLastAnimalOfTheLargestGroupAndItAnswers) {
    std::string script = openHouse(kSoundboardHouse);
    // Six drags of 540 pixels each, 3240 in all, to bring the grid to its end.
    for (int i = 0; i < 6; ++i) script += drag({900, 100}, {900, 640}, 0.2) + wait(0.5);
    // The dump must show the grid at rest, because the tap in the second run is aimed at the place
    // read from it.
    script += wait(2) + "dump\n";
    ASSERT_EQ(play(script), 0) << read("stderr.txt");
    std::vector<Thumb> all = thumbs(0);
    ASSERT_EQ(all.size(), 50u);
    const DumpNode& last = all.back().node;
    // One pixel of slack at either edge of the window allows for rounded boxes.
    EXPECT_GE(last.y, kViewBottom - 1) << "wholly in view";
    EXPECT_LE(last.y + last.h, kViewTop + 1);
    // In rows of four, index 48 starts the thirteenth row (12 x 4 = 48) and index 49 stands beside
    // it. The distance between thumbnails 0 and 1 gives the column step.
    EXPECT_EQ(last.x, all[48].node.x + (all[1].node.x - all[0].node.x)) << "second column";
    // The roller sits at the bottom of its track.
    auto bars = nodes(0, "VerticalScrollBar");
    ASSERT_EQ(bars.size(), 1u);
    bool rollerAtBottom = false;
    // The roller is known by its box: same left edge, width and bottom as the bar, but less tall.
    // The height test keeps out a sprite that fills the whole track.
    for (const DumpNode& node : nodes(0, "Scale9Sprite"))
        rollerAtBottom |=
            node.x == bars[0].x && node.w == bars[0].w && node.y == bars[0].y && node.h < bars[0].h;
    EXPECT_TRUE(rollerAtBottom);

    // The same script runs again from the start, so that the grid stands where it was measured,
    // and then the tap follows. `last` points into the local copy `all`, so it stays valid when
    // this run brings new dumps.
    ASSERT_EQ(play(script + tap({int(last.centreX()), int(last.centreY())}) + wait(0.1) + "dump\n"),
              0);
    EXPECT_EQ(calls(1).size(), 1u);
    EXPECT_NE(calls(1).front().find("bactrian_camel"), std::string::npos);
}

TEST_F(SoundboardFlowTest, AGroupButtonFillsTheGridFromTheTopAndShowsItselfSelected) {
    ASSERT_EQ(play(openHouse(kSoundboardHouse) + tap(kReptilesButton) + wait(0.1) + "dump\n"), 0)
        << read("stderr.txt");
    std::vector<Thumb> reptiles = thumbs(0);
    ASSERT_EQ(reptiles.size(), 7u);
    // Four, then three from the left.
    EXPECT_EQ(reptiles[4].node.x, reptiles[0].node.x);
    // Indexes 4 to 6 form the second row, under indexes 0 to 2.
    EXPECT_EQ(reptiles[6].node.x, reptiles[2].node.x);
    EXPECT_LT(reptiles[4].node.y, reptiles[0].node.y);
    EXPECT_NEAR(reptiles[0].node.y + reptiles[0].node.h, kViewTop, 2) << "from the top";
    // The Animal group has frame1.png, so the frame image also shows that the group changed.
    EXPECT_NE(reptiles[0].frame.find("image_frame/frame2.png"), std::string::npos);
    EXPECT_TRUE(withTexture(0, "thumbnails/reptiles_active.png"));
    EXPECT_TRUE(withTexture(0, "thumbnails/animal_normal.png"));
    // Together with the line above: the button of the group left behind went back to its normal
    // picture, so two buttons are not shown selected at once.
    EXPECT_FALSE(withTexture(0, "thumbnails/animal_active.png"));
}

TEST_F(SoundboardFlowTest,
       TheBoardInvitesAtTwoSecondsAndAfterThirtyFiveIdleSecondsWigglesAThumbnail) {
    // Dumps 1, 2 and 3 come 34 s, 35 s and 35.5 s after dump 0. The second prompt must therefore
    // fall in the one second between dumps 1 and 2.
    ASSERT_EQ(play(openHouse(kSoundboardHouse) + "dump\n" + wait(34) + "dump\n" + wait(1) +
                   "dump\n" + wait(0.5) + "dump\n"),
              0)
        << read("stderr.txt");
    ASSERT_EQ(dumps.size(), 4u);
    EXPECT_EQ(countPlayed(1, kPrompt), 1u) << "2 s after opening";
    EXPECT_EQ(countPlayed(2, kPrompt), 1u) << "after 35 s without a touch";
    std::vector<Thumb> rest = thumbs(0), a = thumbs(2), b = thumbs(3);
    ASSERT_EQ(a.size(), rest.size());
    size_t moving = 0;
    // A thumbnail counts once if it differs from rest in either of the two dumps, taken half a
    // second apart, so passing through its resting place in one of them does not hide it.
    for (size_t i = 0; i < rest.size(); ++i) moving += a[i] != rest[i] || b[i] != rest[i];
    EXPECT_EQ(moving, 1u);
}

TEST_F(SoundboardFlowTest, WithoutSpokenWordsTheCallsStillPlayAndTheInvitationIsSilent) {
    setStoreBool(kPronounceWordsKey, false);
    // Without spoken words the house opens its screen at once.
    ASSERT_EQ(play(wait(3) + tap(kSoundboardHouse) + wait(3) + "dump\n" + tap(kFirstThumb) +
                   wait(0.1) + "dump\n"),
              0)
        << read("stderr.txt");
    // Shows that the board did open; otherwise the missing prompt below would prove nothing.
    EXPECT_EQ(nodes(0, "SoundboardLayer").size(), 1u);
    EXPECT_EQ(countPlayed(0, kPrompt), 0u);
    EXPECT_EQ(calls(1),
              std::vector<std::string>{"sound/effects/animals/animals/voice/elephant.mp3"});
}

TEST_F(SoundboardFlowTest, TheBackKeyClosesTheBoardAndTheHomeMusicComesBack) {
    // The tap on a house after the first dump tests that the home screen takes input again, not
    // just that the board is gone.
    ASSERT_EQ(play(openHouse(kSoundboardHouse) + "key back\n" + wait(0.5) + "dump\n" + tap(kBirds) +
                   wait(2) + "dump\n"),
              0)
        << read("stderr.txt");
    EXPECT_EQ(nodes(0, "SoundboardLayer").size(), 0u);
    EXPECT_TRUE(segmentHas(0, "SoundManager: stopTrack"));
    EXPECT_TRUE(segmentHas(0, "AudioEngine: playMusic sound/track/bg_music.mp3 loop"));
    EXPECT_EQ(nodes(1, "AnimalGroupLayer").size(), 1u) << "the houses answer again";
    EXPECT_TRUE(thumbs(1).empty());
}

}  // namespace
}  // namespace browsingflow
