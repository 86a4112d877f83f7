/*
 * Builds one world of levels, with a score for the world and one for each level, and offers play
 * operations on them by zero-based index. init creates the world, and the other operations look it
 * up again on each call. Level operations go through level(), which checks the index and logs a
 * miss. A failed lookup yields null, which the callers turn into false, 0 or no action.
 */
#include "platform/SWLevelUp.h"

#include "engine/base/Log.h"
#include "engine/base/ServiceRegistry.h"
#include "platform/SWCore.h"

namespace zq {
namespace {
constexpr const char* kTag = "SWLevelUp:";
constexpr const char* kWorldId = "GlobalWorld";
// Serves as the world's score id and as the ending of each level's score id; levelScore relies on
// both uses agreeing.
constexpr const char* kScoreId = "Score";
const services::ScoreTemplate kScore{kScoreId, std::string(kScoreId) + " (name)", true};
}  // namespace

SWLevelUp* SWLevelUp::shared() {
    return engine::ServiceRegistry::obtain<SWLevelUp>(
               [] { return std::shared_ptr<SWLevelUp>(new SWLevelUp()); })
        .get();
}

void SWLevelUp::releaseShared() { engine::ServiceRegistry::release<SWLevelUp>(); }

// The levels keep their scores in the core's storage: the core comes first, so it goes last.
SWLevelUp::SWLevelUp() { SWCore::shared(); }

// SWCore::init is what hands the core its storage, so it belongs before this call.
void SWLevelUp::init(unsigned levelCount) {
    _levelCount = levelCount;
    auto& storage = SWCore::shared()->getCore().storage();
    auto world = std::make_unique<services::World>(
        kWorldId, std::vector<services::ScoreTemplate>{kScore}, storage);
    // Levels are added while the world is still held here; the move below leaves this pointer
    // null.
    world->batchAddLevels(
        levelCount, services::GateTemplate{"LevelGate", services::Schedule::anyTimeUnlimited()},
        {kScore});
    _levels.initialize(std::move(world));
}

// The index is long long so that int and unsigned callers both keep their value: -1 stays negative
// and is refused, instead of turning into a huge position. With 10 levels, 0 to 9 pass and 10 does
// not.
services::Level* SWLevelUp::level(long long index, const char* operation) {
    services::World* world = _levels.getMainWorld();
    services::Level* found = nullptr;
    if (world && index >= 0 && index < static_cast<long long>(_levelCount))
        found = world->getLevelAt(size_t(index));
    // A missing world ends here too, with the same message as a bad index.
    if (!found) engine::log("%s %s call with incorrect level index.", kTag, operation);
    return found;
}

// Accepts null so that a failed level() can be passed straight in. A level with id "L3" has its
// score under "L3_Score".
services::Score* SWLevelUp::levelScore(services::Level* level) {
    return level ? level->getScore(level->getId() + "_" + kScoreId) : nullptr;
}

services::Score* SWLevelUp::globalScore() {
    services::World* world = _levels.getMainWorld();
    return world ? world->getScore(kScoreId) : nullptr;
}

// Levels without a gate are skipped.
void SWLevelUp::forceOpenAllLevels() {
    if (services::World* world = _levels.getMainWorld()) {
        for (unsigned i = 0; i < _levelCount; ++i)
            if (services::Level* l = world->getLevelAt(i); l && l->getGate())
                l->getGate()->forceOpen(true);
    }
    engine::log("%s All levels are force opened.", kTag);
}

void SWLevelUp::openLevel(unsigned index) {
    if (services::Level* l = level(index, "openLevel"); l && l->getGate())
        l->getGate()->forceOpen(true);
}

void SWLevelUp::onLevelStarted(unsigned index) {
    services::Level* l = level(index, "onLevelStarted");
    if (!l) return;
    if (l->start()) {
        engine::log("%s Started level with index: %d.", kTag, int(index));
    } else {
        engine::log("%s Failed to start level with index: %d.", kTag, int(index));
    }
}

void SWLevelUp::onLevelEnded(unsigned index, bool success) {
    services::Level* l = level(index, "onLevelEnded");
    if (!l) return;
    l->end(success);
    engine::log("%s Ended level with index: %d.", kTag, int(index));
}

bool SWLevelUp::isLevelRunning(unsigned index) {
    services::Level* l = level(index, "isLevelRunning");
    return l && l->isRunning();
}

double SWLevelUp::getGlobalBestScore() {
    services::Score* s = globalScore();
    return s ? s->getRecord() : 0;
}

double SWLevelUp::getGlobalLastScore() {
    services::Score* s = globalScore();
    return s ? s->getLatest() : 0;
}

// The temporary score is set first, so save() works on the new value; without the flag nothing is
// saved here.
void SWLevelUp::setGlobalLastScore(double score, bool save) {
    if (services::Score* s = globalScore()) {
        s->setTempScore(score);
        if (save) s->save();
    }
}

// A result of 0 can also mean that the level or its score was not found.
double SWLevelUp::getLevelBestScore(unsigned index) {
    services::Score* s = levelScore(level(index, "getLevelBestScore"));
    return s ? s->getRecord() : 0;
}

double SWLevelUp::getLevelLastScore(unsigned index) {
    services::Score* s = levelScore(level(index, "getLevelLastScore"));
    return s ? s->getLatest() : 0;
}

void SWLevelUp::setLevelLastScore(unsigned index, double score, bool save) {
    if (services::Score* s = levelScore(level(index, "setLevelLastScore"))) {
        s->setTempScore(score);
        if (save) s->save();
    }
}

// A bad index is logged under "getFastestTime", not this method's name; the two getters below also
// log shorter names. All three return milliseconds.
long long SWLevelUp::getFastestPlayTime(int index) {
    services::Level* l = level(index, "getFastestTime");
    return l ? l->getFastestDurationMillis() : 0;
}

long long SWLevelUp::getCurrentPlayTime(int index) {
    services::Level* l = level(index, "getLastTime");
    return l ? l->getPlayDurationMillis() : 0;
}

long long SWLevelUp::getSlowestPlayTime(int index) {
    services::Level* l = level(index, "getSlowestTime");
    return l ? l->getSlowestDurationMillis() : 0;
}

}  // namespace zq
