/*
 * Tracks one level's plays: start() passes the gate, notes the clock and counts the start, and
 * end() turns the elapsed time into stored records. Only _startedAt says that a play is running,
 * and it lives in memory, while counts and times go through the storage, which must outlive the
 * level.
 */
#include "services/Level.h"

#include <algorithm>
#include <cmath>

#include "engine/base/Clock.h"
#include "services/StoredNumber.h"

namespace services {

Level::Level(std::string id, std::unique_ptr<ScheduleGate> gate, KeyValueStorage& storage)
    : _id(std::move(id)), _gate(std::move(gate)), _storage(storage) {}

Score* Level::addScore(std::unique_ptr<Score> score) {
    Score* raw = score.get();
    // Adding a score under an id already present destroys the earlier one, and pointers handed out
    // for it with it.
    _scores[raw->getId()] = std::move(score);
    return raw;
}

Score* Level::getScore(const std::string& id) const {
    auto it = _scores.find(id);
    return it == _scores.end() ? nullptr : it->second.get();
}

bool Level::start() {
    if (isRunning() || (_gate && !_gate->isOpen())) return false;
    if (_gate) _gate->activate();
    _startedAt = engine::Clock::now();
    writeNumber(_storage, key("started"), getTimesStarted() + 1);
    _storage.flush();
    return true;
}

bool Level::end(bool success) {
    if (!isRunning()) return false;
    // Clamped at zero in case the clock moved back; 1.5 seconds become 1500.
    double millis = std::max(0.0, std::round((engine::Clock::now() - _startedAt) * 1000));
    _startedAt = -1;
    writeNumber(_storage, key("played"), getTimesPlayed() + 1);
    writeNumber(_storage, key("last"), millis);
    // A missing record reads as 0, which no time could beat, so its absence is tested separately.
    // A first play of 4200 sets both fastest and slowest; a second of 3000 changes only the
    // fastest.
    if (!readNumber(_storage, key("fastest")) || millis < getFastestDurationMillis())
        writeNumber(_storage, key("fastest"), millis);
    if (millis > getSlowestDurationMillis()) writeNumber(_storage, key("slowest"), millis);
    if (success) {
        // A later failed play leaves this mark in place.
        _storage.setValue(key("completed"), "1");
        for (auto& [id, score] : _scores) score->save();
    }
    _storage.flush();
    return true;
}

bool Level::isCompleted() const { return _storage.getValue(key("completed")).value_or("0") == "1"; }

int Level::getTimesStarted() const {
    return static_cast<int>(readNumber(_storage, key("started"), 0));
}

int Level::getTimesPlayed() const {
    return static_cast<int>(readNumber(_storage, key("played"), 0));
}

long long Level::readMillis(const char* field) const {
    return static_cast<long long>(readNumber(_storage, key(field), 0));
}

long long Level::getFastestDurationMillis() const { return readMillis("fastest"); }

long long Level::getSlowestDurationMillis() const { return readMillis("slowest"); }

long long Level::getPlayDurationMillis() const {
    if (isRunning())
        return static_cast<long long>(std::round((engine::Clock::now() - _startedAt) * 1000));
    return readMillis("last");
}

}  // namespace services
