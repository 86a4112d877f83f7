/*
 * Runs a Monkey frame by frame without a real window and judges the steps it hands out. play asks
 * for each frame's steps, tracks which fingers are down and whether a host event is still to be
 * undone, and returns the steps as text. The tests then compare run lengths, log lines and the
 * texts of different seeds. Frames are asked for in order, because a step is checked against the
 * state that earlier ones left.
 */
#include <gtest/gtest.h>

#include <map>

#include "automation/Monkey.h"
#include "support/LogCapture.h"

namespace {

using host::Monkey;
using host::MonkeyStep;
using Kind = MonkeyStep::Kind;

struct Played {
    std::vector<std::string> lines;  // the steps, written out
    long frames = 0;                 // frames until done
};

// Plays a monkey to its end in a window of that size, checking every step.
Played play(uint64_t seed, long frames, float width, float height) {
    Monkey monkey(seed, frames);
    Played played;
    // A finger not seen before counts as up, since operator[] adds it as false.
    std::map<int, bool> down;
    std::string away;  // the host event whose pair is still due
    long frame = 0;
    // The extra 3600 frames are a stop for a monkey that never reports done; reaching them that
    // way fails the check after the loop.
    for (; !monkey.done(frame) && frame < frames + 60L * 60; ++frame) {
        for (const MonkeyStep& step : monkey.stepsFor(frame, width, height)) {
            char line[128];
            // Positions are rounded to one decimal, which is the precision at which two runs are
            // compared.
            snprintf(line, sizeof line, "%ld %d %d %.1f %.1f %s", frame, int(step.kind),
                     step.finger, step.x, step.y, step.event.c_str());
            played.lines.push_back(line);
            if (step.kind == Kind::Down || step.kind == Kind::Move) {
                EXPECT_GE(step.x, 0) << line;
                EXPECT_LT(step.x, width) << line;
                EXPECT_GE(step.y, 0) << line;
                EXPECT_LT(step.y, height) << line;
                EXPECT_TRUE(away.empty()) << "a touch while the host has the screen: " << line;
            }
            if (step.kind == Kind::Down) {
                EXPECT_FALSE(down[step.finger]) << line;
                down[step.finger] = true;
            } else if (step.kind == Kind::Move || step.kind == Kind::Up) {
                EXPECT_TRUE(down[step.finger]) << "a finger that is not down: " << line;
                if (step.kind == Kind::Up) down[step.finger] = false;
            } else if (step.kind == Kind::Host) {
                // Host events come in pairs and do not nest: background must be followed by
                // foreground, and interstitial-show by interstitial-dismiss, before another may
                // start.
                if (away.empty()) {
                    EXPECT_TRUE(step.event == "background" || step.event == "interstitial-show")
                        << line;
                    away = step.event;
                } else {
                    EXPECT_EQ(step.event,
                              away == "background" ? "foreground" : "interstitial-dismiss")
                        << line;
                    away.clear();
                }
            }
        }
    }
    EXPECT_TRUE(monkey.done(frame)) << "the monkey never finished";
    for (const auto& [finger, isDown] : down)
        EXPECT_FALSE(isDown) << "finger " << finger << " left down";
    EXPECT_TRUE(away.empty()) << "the host event " << away << " was never undone";
    played.frames = frame;
    return played;
}

TEST(MonkeyTest, EveryGestureStaysInTheWindowAndEndsCleanly) {
    // One capture spans all four runs, so a kind of gesture need only turn up in one of them.
    testing_support::LogCapture log;
    for (uint64_t seed : {1u, 2u, 77u, 123456u}) {
        SCOPED_TRACE("seed " + std::to_string(seed));
        Played played = play(seed, 60L * 600, 1024, 768);
        EXPECT_GE(played.frames, 60L * 600);
        // A gesture begun before frame 36000 may be finished afterwards, but in fewer than 300
        // further frames.
        EXPECT_LT(played.frames, 60 * 600 + 60 * 5) << "the last gesture ran on long past the time";
    }
    // One line per gesture, each kind of them in ten minutes.
    for (const char* kind : {"Monkey: tap ", "Monkey: press ", "Monkey: drag ", "Monkey: swipe ",
                             "Monkey: two fingers ", "Monkey: key back", "Monkey: host background",
                             "Monkey: host interstitial-show"})
        EXPECT_TRUE(log.contains(kind)) << kind;
}

TEST(MonkeyTest, TheSeedDecidesEverything) {
    testing_support::LogCapture log;
    Played a = play(5, 60L * 60, 1600, 800), b = play(5, 60L * 60, 1600, 800),
           c = play(6, 60L * 60, 1600, 800);
    EXPECT_EQ(a.lines, b.lines);
    EXPECT_NE(a.lines, c.lines);
    EXPECT_TRUE(play(5, 0, 1600, 800).lines.empty()) << "no time, no gesture";
}

}  // namespace
