// One level of a world: its gate, its scores, whether it runs, and the times of its
// plays (milliseconds of the engine clock). Counts and times are kept in the storage.
#pragma once

#include <map>
#include <memory>
#include <string>

#include "services/KeyValueStorage.h"
#include "services/ScheduleGate.h"
#include "services/Score.h"

namespace services {

class Level {
public:
    Level(std::string id, std::unique_ptr<ScheduleGate> gate, KeyValueStorage& storage);

    const std::string& getId() const { return _id; }
    ScheduleGate* getGate() const { return _gate.get(); }
    Score* addScore(std::unique_ptr<Score> score);
    Score* getScore(const std::string& id) const;
    const std::map<std::string, std::unique_ptr<Score>>& getScores() const { return _scores; }

    // False when the level runs already or its gate is closed.
    bool start();
    // False when the level is not running. Records the play's time; a success marks
    // the level completed and saves its scores.
    bool end(bool success);
    bool isRunning() const { return _startedAt >= 0; }
    bool isCompleted() const;

    int getTimesStarted() const;
    int getTimesPlayed() const;
    // 0 before the first finished play.
    long long getFastestDurationMillis() const;
    long long getSlowestDurationMillis() const;
    // The running play's time so far, else the last finished play's.
    long long getPlayDurationMillis() const;

private:
    std::string key(const char* field) const { return "services.level." + _id + "." + field; }
    long long readMillis(const char* field) const;

    std::string _id;
    std::unique_ptr<ScheduleGate> _gate;
    KeyValueStorage& _storage;
    std::map<std::string, std::unique_ptr<Score>> _scores;
    double _startedAt = -1;  // engine clock seconds while running
};

}  // namespace services
