// The jigsaw house through the real program: the selection, every puzzle solved
// by dragging, the snap boundary, one finger at a time, the challenge timer, the
// restart, the patterns across puzzles, the back key and bad content.
#include <unistd.h>

#include <filesystem>

#include "JigsawFlowFixture.h"

namespace jigsawflow {
namespace {

using homeflow::tap;

// Opens the animal twice (the patterns alternate, so both are cut), solves each
// puzzle, and watches the celebration and the screen closing by itself.
class JigsawSolveFlow : public JigsawFlow, public ::testing::WithParamInterface<int> {};

TEST_P(JigsawSolveFlow, BothPatternsSolvedByDraggingCloseByThemselves) {
    const int animal = GetParam();
    std::string script = openSelection() + openPuzzle(animal) + "dump\n";
    ASSERT_EQ(play(script), 0);
    Puzzle first = puzzle(0);
    ASSERT_GE(first.pieces.size(), 4u) << "no puzzle open";
    EXPECT_EQ(first.pattern, "Pattern2");
    for (const Piece& piece : first.pieces)
        EXPECT_FALSE(piece.atPlace(20)) << piece.layer << " starts on its place";

    // Solve it; the screen is still there 8.8 s after the last drop, gone at 9.3 s.
    script += solve(first) + "dump\nwait 1\ndump\nwait 7.8\ndump\nwait 0.5\ndump\n" +
              openPuzzle(animal) + "dump\n";
    ASSERT_EQ(play(script), 0);
    for (const Piece& piece : puzzle(1).pieces) EXPECT_TRUE(piece.atPlace()) << piece.layer;
    EXPECT_EQ(count(1, "JigsawGameLayer"), 1u);
    EXPECT_GT(count(2, "AKStar") + nodes(2, "Sprite").size() - nodes(1, "Sprite").size(), 0u)
        << "no balloons or stars";
    EXPECT_EQ(playedCount("level_completion_effects/clapping"), 1u);
    EXPECT_EQ(count(3, "JigsawGameLayer"), 1u);
    // 3 s after the last piece: the name shown, praise, the spoken name, the call.
    auto title = withText(3, kAnimalNames[animal]);
    ASSERT_TRUE(title) << "no title";
    EXPECT_TRUE(title->visible);
    std::vector<std::string> announced = played(3);
    auto has = [&](const std::string& part) {
        return std::any_of(announced.begin(), announced.end(), [&](const std::string& path) {
            return path.find(part) != std::string::npos;
        });
    };
    EXPECT_TRUE(has("sound_pack_en/appreciation_positive/"));
    EXPECT_TRUE(has("sound_pack_en/animals/"));
    EXPECT_TRUE(has("sound/effects/animals/"));
    EXPECT_EQ(count(4, "JigsawGameLayer"), 0u);
    EXPECT_EQ(count(4, "JigsawSelectionLayer"), 1u);
    Puzzle second = puzzle(5);
    ASSERT_GE(second.pieces.size(), 4u);
    EXPECT_EQ(second.pattern, "Pattern1");

    script += solve(second) + "dump\nwait 9.3\ndump\n";
    ASSERT_EQ(play(script), 0);
    for (const Piece& piece : puzzle(6).pieces) EXPECT_TRUE(piece.atPlace()) << piece.layer;
    EXPECT_EQ(playedCount("level_completion_effects/clapping"), 2u);
    EXPECT_EQ(count(7, "JigsawGameLayer"), 0u);
    EXPECT_EQ(count(7, "JigsawSelectionLayer"), 1u);
    EXPECT_EQ(patterns(), (std::vector<std::string>{"PATTERN2", "PATTERN1"}));
    EXPECT_FALSE(logHas("not found"));
}

INSTANTIATE_TEST_SUITE_P(EveryAnimal, JigsawSolveFlow, ::testing::Range(0, 7),
                         [](const ::testing::TestParamInfo<int>& info) {
                             return kAnimalNames[info.param];
                         });

// 50 board units from its place a piece snaps in, at 51 it flies back to its slot;
// for the elephant (board scale 0.6) the same units are fewer pixels.
TEST_F(JigsawFlow, SnapsWithinFiftyBoardUnitsFliesBackBeyond) {
    struct Case {
        int animal;
        double snapPixels, backPixels;
    };
    for (Case c : {Case{3, 50, 51}, Case{0, 0.6 * 47, 0.6 * 53}}) {
        SCOPED_TRACE(kAnimalNames[c.animal]);
        std::string script = openSelection() + openPuzzle(c.animal) + "dump\n";
        ASSERT_EQ(play(script), 0);
        Puzzle before = puzzle(0);
        ASSERT_GE(before.pieces.size(), 2u);
        const Piece& a = before.pieces[0];
        const Piece& b = before.pieces[1];
        script += dragPiece(a, a.placeX + c.snapPixels, a.placeY) +
                  dragPiece(b, b.placeX + c.backPixels, b.placeY) + "dump\n";
        ASSERT_EQ(play(script), 0);
        Puzzle after = puzzle(1);
        EXPECT_TRUE(after.find(a.layer)->atPlace()) << "not snapped in";
        const Piece* back = after.find(b.layer);
        EXPECT_NEAR(back->x, b.x, 1.5);
        EXPECT_NEAR(back->y, b.y, 1.5);
        EXPECT_EQ(back->w, b.w) << "not back at its free scale";
        EXPECT_EQ(playedCount("sound/effects/jigsaw/piece_add"), 1u);
    }
}

// A placed piece stays; a second finger cannot take a piece while one is held.
TEST_F(JigsawFlow, PlacedPiecesStayAndOneFingerPlaysAtATime) {
    std::string script = openSelection() + openPuzzle(3) + "dump\n";
    ASSERT_EQ(play(script), 0);
    Puzzle start = puzzle(0);
    ASSERT_GE(start.pieces.size(), 3u);
    const Piece& a = start.pieces[0];
    const Piece& b = start.pieces[1];
    const Piece& c = start.pieces[2];
    std::ostringstream fingers;
    // First finger on c (held still), second finger drags b to its place.
    fingers << "fingers " << c.x << " " << c.y << " " << b.x << " " << b.y << " " << b.placeX << " "
            << b.placeY << " 1\n";
    script += dragPiece(a, a.placeX, a.placeY) + drag(a.placeX, a.placeY, 800, 60, 1) +
              fingers.str() + "dump\n";
    ASSERT_EQ(play(script), 0);
    Puzzle after = puzzle(1);
    EXPECT_TRUE(after.find(a.layer)->atPlace()) << "a placed piece was picked up again";
    EXPECT_NEAR(after.find(b.layer)->x, b.x, 1.5) << "the second finger moved a piece";
    EXPECT_NEAR(after.find(b.layer)->y, b.y, 1.5);
    EXPECT_NEAR(after.find(c.layer)->x, c.x, 1.5);
    EXPECT_EQ(playedCount("sound/effects/jigsaw/piece_add"), 1u);
}

// Challenge: 01:00:00 until a second after opening, then counting down; at the end
// exactly 00:00:00, a consoling line, no piece can be taken, closed 3 s later.
TEST_F(JigsawFlow, ChallengeCountsDownFromTheFirstSecondAndTimesOut) {
    std::string script = openSelection() + tap(kChallengeMode) + openPuzzle(1) + "dump\n";
    ASSERT_EQ(play(script), 0);
    Puzzle start = puzzle(0);
    ASSERT_FALSE(start.pieces.empty());
    const Piece& piece = start.pieces[0];
    // Counting starts 1 s after the tap (the puzzle opened 0.6 s after it) and
    // runs out 60 s later; the screen closes 3 s after that.
    script += "wait 0.3\ndump\nwait 0.2\ndump\nwait 59.95\ndump\n" +
              drag(piece.x, piece.y, piece.placeX, piece.placeY, 1) +
              "dump\nwait 1.7\ndump\nwait 0.6\ndump\n";
    ASSERT_EQ(play(script), 0);
    EXPECT_TRUE(timerVisible(0));
    EXPECT_EQ(timer(0), "01:00:00");
    EXPECT_EQ(timer(1), "01:00:00");  // 0.9 s after the tap
    EXPECT_LT(timer(2), "01:00:00");
    EXPECT_GT(timer(2), "00:59:80");
    EXPECT_EQ(timer(3), "00:00:00");
    bool consoled = false;
    for (const std::string& path : played(3))
        consoled |= path.find("appreciation_negative/") != std::string::npos;
    EXPECT_TRUE(consoled);
    EXPECT_FALSE(puzzle(4).find(piece.layer)->atPlace())
        << "a piece was placed after the time ran out";
    EXPECT_EQ(timer(4), "00:00:00");
    EXPECT_EQ(count(5, "JigsawGameLayer"), 1u);
    EXPECT_EQ(count(6, "JigsawGameLayer"), 0u);
    EXPECT_EQ(playedCount("clapping"), 0u);
    // No hint switch in challenge mode.
    EXPECT_EQ(hintButtonsShown(0), 0u);
}

// Solved with a tenth of a second left: a completion, not a time-out.
TEST_F(JigsawFlow, ChallengeSolvedWithATenthLeftCountsAsSolved) {
    std::string script = openSelection() + tap(kChallengeMode) + openPuzzle(5) + "dump\n";
    ASSERT_EQ(play(script), 0);
    Puzzle start = puzzle(0);
    ASSERT_GE(start.pieces.size(), 2u);
    script += solve(start, 1) + "dump\n";
    ASSERT_EQ(play(script), 0);
    std::string left = timer(1);
    double remaining = std::stod(left.substr(3, 2)) + std::stod(left.substr(6, 2)) / 100;
    const Piece& last = start.pieces.back();
    // The last drop lands when 0.1 s is left.
    double wait = remaining - 0.1 - 0.5;
    ASSERT_GT(wait, 0);
    std::ostringstream tail;
    tail << "wait " << wait << "\n"
         << drag(last.x, last.y, last.placeX, last.placeY, 0.5) << "dump\nwait 2\ndump\n";
    script += tail.str();
    ASSERT_EQ(play(script), 0);
    EXPECT_TRUE(puzzle(2).find(last.layer)->atPlace());
    std::string final = timer(2);
    EXPECT_GE(final, "00:00:05");
    EXPECT_LE(final, "00:00:15");
    EXPECT_EQ(timer(3), final) << "the count-down went on after the last piece";
    EXPECT_EQ(playedCount("clapping"), 1u);
    EXPECT_EQ(playedCount("appreciation_negative/"), 0u);
}

// Restart in challenge mode: every piece loose again and the full minute.
TEST_F(JigsawFlow, RestartScattersEveryPieceAndGivesTheFullMinute) {
    std::string script = openSelection() + tap(kChallengeMode) + openPuzzle(6) + "dump\n";
    ASSERT_EQ(play(script), 0);
    Puzzle start = puzzle(0);
    ASSERT_GE(start.pieces.size(), 3u);
    script += solve(start, start.pieces.size() - 2) + "wait 3\ndump\n" + tap(kPuzzleRestart) +
              "dump\nwait 1.5\ndump\n";
    ASSERT_EQ(play(script), 0);
    EXPECT_TRUE(puzzle(1).pieces[0].atPlace());
    EXPECT_LT(timer(1), "00:57:00");
    Puzzle restarted = puzzle(2);
    ASSERT_EQ(restarted.pieces.size(), start.pieces.size());
    for (const Piece& piece : restarted.pieces) EXPECT_FALSE(piece.atPlace(20)) << piece.layer;
    EXPECT_EQ(timer(2), "01:00:00");
    EXPECT_LT(timer(3), "01:00:00");
    EXPECT_GT(timer(3), "00:58:00");
}

// The patterns alternate from puzzle to puzzle, whatever the animal; the mode
// chosen lasts for every puzzle of the screen.
TEST_F(JigsawFlow, PatternsAlternateAndTheModeLasts) {
    std::string script = openSelection() + openPuzzle(3) + "dump\n" + tap(kPuzzleClose) +
                         "wait 0.5\n" + tap(kChallengeMode) + openPuzzle(1) + "dump\n" +
                         tap(kPuzzleClose) + "wait 0.5\n" + openPuzzle(4) + "dump\n" +
                         tap(kPuzzleClose) + "wait 0.5\n" + tap(kNormalMode) + openPuzzle(0) +
                         "dump\n";
    ASSERT_EQ(play(script), 0);
    EXPECT_EQ(patterns(),
              (std::vector<std::string>{"PATTERN2", "PATTERN1", "PATTERN2", "PATTERN1"}));
    EXPECT_FALSE(timerVisible(0));
    EXPECT_TRUE(timerVisible(1));
    EXPECT_TRUE(timerVisible(2));
    EXPECT_FALSE(timerVisible(3));
    EXPECT_EQ(hintButtonsShown(0), 1u) << "no hint switch in normal mode";
    EXPECT_EQ(hintButtonsShown(1), 0u);
}

// The back key closes the puzzle first, the selection only when no puzzle is open,
// and the home screen then has its music and back key again.
TEST_F(JigsawFlow, BackKeyClosesThePuzzleFirstThenTheSelection) {
    std::string script = openSelection() + openPuzzle(2) +
                         "key back\nwait 0.5\ndump\nkey back\nwait 0.5\ndump\n"
                         "key back\nwait 0.5\ndump\n";
    ASSERT_EQ(play(script), 0);
    EXPECT_EQ(count(0, "JigsawGameLayer"), 0u);
    EXPECT_EQ(count(0, "JigsawSelectionLayer"), 1u);
    EXPECT_EQ(count(1, "JigsawSelectionLayer"), 0u);
    EXPECT_EQ(count(1, "TownMapLayer"), 1u);
    bool music = false;
    for (const std::string& line : segment(1))
        music |= line.rfind("AudioEngine: playMusic sound/track/bg_music.mp3", 0) == 0;
    EXPECT_TRUE(music) << "the home music did not start again";
    // The home screen's own back key answers again: its warning.
    EXPECT_EQ(count(2, "WarningMessageBox"), 1u);
}

// Quick repeats open one puzzle; the idle prompts speak 2 s after each screen
// opens and again after 25 s without a touch.
TEST_F(JigsawFlow, QuickRepeatsOpenOnePuzzleAndIdlePromptsSpeak) {
    std::string script = openSelection() + "wait 1.5\ndump\n" + tap(kThumbnails[5]) +
                         tap(kThumbnails[5]) + tap(kThumbnails[6]) + "wait 0.6\ndump\n" +
                         tap(kPuzzleClose) + tap(kPuzzleClose) + "wait 0.5\ndump\n" +
                         openPuzzle(5) + "wait 1.5\ndump\nwait 25\ndump\n";
    ASSERT_EQ(play(script), 0);
    auto prompts = [&](size_t index, const std::string& part) {
        size_t n = 0;
        for (const std::string& path : played(index)) n += path.find(part) != std::string::npos;
        return n;
    };
    EXPECT_EQ(prompts(0, "app_flow/tap_on_an_animal"), 1u);
    EXPECT_EQ(count(1, "JigsawGameLayer"), 1u);
    EXPECT_EQ(patterns().size(), 2u);  // this puzzle and the later one
    EXPECT_EQ(count(2, "JigsawGameLayer"), 0u);
    EXPECT_EQ(count(2, "JigsawSelectionLayer"), 1u)
        << "a second tap on the puzzle's close button closed the choice";
    EXPECT_EQ(prompts(3, "puzzle_house/jigsaw/"), 1u);
    EXPECT_EQ(prompts(4, "puzzle_house/jigsaw/"), 1u);
}

// Bad content: a missing layout, a damaged one and a missing piece image.
class JigsawBadContentFlow : public JigsawFlow {
protected:
    void SetUp() override {
        JigsawFlow::SetUp();
        namespace fs = std::filesystem;
        fs::path built = fs::path(MOXALO_TEST_BIN_DIR) / "assets";
        tree = dir / "assets";
        fs::create_directories(tree);
        for (const auto& entry : fs::directory_iterator(built))
            if (entry.path().filename() != "jigsaw")
                fs::create_directory_symlink(entry.path(), tree / entry.path().filename());
        fs::copy(built / "jigsaw", tree / "jigsaw", fs::copy_options::recursive);
    }
    std::string assets() const { return "--no-host --assets " + tree.string(); }
    std::filesystem::path tree;
};

TEST_F(JigsawBadContentFlow, BadLayoutsLeaveTheirThumbnailsInertMissingPiecesAreLeftOut) {
    std::filesystem::remove(tree / "jigsaw/Pattern1/Lion/Lion.json");
    std::ofstream(tree / "jigsaw/Pattern2/Giraffe/Giraffe.json", std::ios::binary)
        << "\x01\x02 not a layout";
    std::filesystem::remove(tree / "jigsaw/Pattern2/Monkey/Monkey 1.png");

    std::string script = openSelection() + openPuzzle(3) + "dump\n" + openPuzzle(1) + "dump\n" +
                         openPuzzle(4) + "dump\n";
    ASSERT_EQ(play(script, assets()), 0);
    EXPECT_EQ(count(0, "JigsawGameLayer"), 0u) << "the lion without its layout opened";
    EXPECT_EQ(count(1, "JigsawGameLayer"), 0u) << "the giraffe with a damaged layout opened";
    EXPECT_EQ(count(2, "JigsawGameLayer"), 1u);
    Puzzle monkey = puzzle(2);
    EXPECT_EQ(monkey.pattern, "Pattern2");
    EXPECT_EQ(monkey.find("Monkey 1"), nullptr);
    EXPECT_FALSE(monkey.pieces.empty());
    EXPECT_EQ(linesStarting("JigsawSelectionLayer: layout jigsaw/Pattern1/Lion/Lion.json").size(),
              1u);
    EXPECT_EQ(
        linesStarting("JigsawSelectionLayer: layout jigsaw/Pattern2/Giraffe/Giraffe.json").size(),
        1u);

    // The monkey's other pieces complete it; closing and reopening logs nothing twice.
    script += solve(monkey) + "wait 9.5\ndump\n" + tap(kSelectionClose) + "wait 0.5\n" +
              tap(kJigsawHouse) + "wait 2.2\n" + openPuzzle(4) + "wait 0.2\ndump\n";
    ASSERT_EQ(play(script, assets()), 0);
    EXPECT_EQ(playedCount("clapping"), 1u);
    EXPECT_EQ(count(3, "JigsawGameLayer"), 0u);
    EXPECT_EQ(count(3, "JigsawSelectionLayer"), 1u);
    EXPECT_EQ(
        linesStarting("JigsawAnimalNode: piece image jigsaw/Pattern2/Monkey/Monkey 1.png").size(),
        1u);
    EXPECT_EQ(linesStarting("JigsawSelectionLayer: layout jigsaw/Pattern1/Lion/Lion.json").size(),
              1u);
    EXPECT_EQ(count(4, "JigsawGameLayer"), 1u);
}

}  // namespace
}  // namespace jigsawflow
