/*
 * Serves the time and the seed from the system clock unless a value was set; each has its own
 * atomic flag, so either can be fixed alone.
 */
#include "engine/base/Clock.h"

#include <atomic>
#include <chrono>
#include <cmath>

namespace engine {
namespace {
std::atomic<bool> gOverridden{false};
std::atomic<double> gNow{0.0};
std::atomic<bool> gSeedFixed{false};
std::atomic<long> gSeed{0};
}  // namespace

double Clock::now() {
    if (gOverridden) return gNow;
    using namespace std::chrono;
    return duration<double>(system_clock::now().time_since_epoch()).count();
}

void Clock::setNowForTesting(double seconds) {
    // Value before flag, so a reader that sees the override never gets the initial 0.
    gNow = seconds;
    gOverridden = true;
}

void Clock::advance(double seconds) {
    if (gOverridden) gNow = gNow + seconds;
}

void Clock::clearOverride() { gOverridden = false; }

int64_t Clock::nowMilliseconds() { return int64_t(std::llround(now() * 1000)); }

// Without a fixed seed a set clock decides it too: 12.9 gives 12.
long Clock::startupSeed() { return gSeedFixed ? gSeed.load() : long(now()); }
void Clock::setStartupSeed(long seed) {
    gSeed = seed;
    gSeedFixed = true;
}
void Clock::clearStartupSeed() { gSeedFixed = false; }

}  // namespace engine
