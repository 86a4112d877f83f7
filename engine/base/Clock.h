// The one engine clock for wall-clock reads (long presses, random seeds). Tests
// set it to a fixed value; the headless host advances it with the frames it runs.
#pragma once

#include <cstdint>

namespace engine {

class Clock {
public:
    // Seconds since the epoch, as a double.
    static double now();
    // The same time in whole milliseconds (rounded), for press durations.
    static int64_t nowMilliseconds();
    static void setNowForTesting(double seconds);
    // Moves a set clock forward; does nothing when the clock is the real one.
    static void advance(double seconds);
    static void clearOverride();

    // The seed for the game's random generator: the time in whole seconds, or the
    // value the host fixed with setStartupSeed().
    static long startupSeed();
    static void setStartupSeed(long seed);
    static void clearStartupSeed();
};

}  // namespace engine
