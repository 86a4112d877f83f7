// The wrapper of the package's levels module: one world "GlobalWorld" with a
// "Score" score, and `count` levels behind schedule gates that allow any time.
// Level operations check the index (0 to count - 1) and log a wrong one.
#pragma once

#include <string>

#include "services/Levels.h"

namespace zq {

class SWLevelUp {
public:
    static SWLevelUp* shared();
    static void releaseShared();
    virtual ~SWLevelUp() = default;

    void init(unsigned levelCount);
    void forceOpenAllLevels();
    void openLevel(unsigned index);
    void onLevelStarted(unsigned index);
    void onLevelEnded(unsigned index, bool success);
    bool isLevelRunning(unsigned index);

    double getGlobalBestScore();
    double getGlobalLastScore();
    void setGlobalLastScore(double score, bool save);
    double getLevelBestScore(unsigned index);
    double getLevelLastScore(unsigned index);
    void setLevelLastScore(unsigned index, double score, bool save);

    // Play times in milliseconds; 0 for a wrong index or no play yet.
    long long getFastestPlayTime(int index);
    long long getCurrentPlayTime(int index);
    long long getSlowestPlayTime(int index);

private:
    SWLevelUp();
    // The level at `index`, or nullptr after logging "<operation> call with incorrect level
    // index.".
    services::Level* level(long long index, const char* operation);
    services::Score* levelScore(services::Level* level);
    services::Score* globalScore();

    unsigned _levelCount = 0;
    services::Levels _levels;
};

}  // namespace zq
