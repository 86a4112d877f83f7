/*
 * Builds a world's own scores and its levels, handing the same storage to each of them, so the
 * storage must outlive the world. Levels and scores are owned here, and the getters lend plain
 * pointers.
 */
#include "services/World.h"

namespace services {

World::World(std::string id, const std::vector<ScoreTemplate>& scores, KeyValueStorage& storage)
    : _id(std::move(id)), _storage(storage) {
    // When templates repeat an id, the last one replaces the earlier score.
    for (const ScoreTemplate& t : scores)
        _scores[t.id] = std::make_unique<Score>(t.id, t.name, t.higherBetter, storage);
}

Score* World::getScore(const std::string& id) const {
    auto it = _scores.find(id);
    return it == _scores.end() ? nullptr : it->second.get();
}

void World::batchAddLevels(unsigned count, const std::optional<GateTemplate>& gate,
                           const std::vector<ScoreTemplate>& scores) {
    for (unsigned i = 0; i < count; ++i) {
        // Numbering continues from the levels already present: after a batch of 3, the next batch
        // starts with "_level4".
        std::string levelId = _id + "_level" + std::to_string(_levels.size() + 1);
        std::unique_ptr<ScheduleGate> levelGate;
        if (gate)
            levelGate =
                std::make_unique<ScheduleGate>(levelId + "_" + gate->id, gate->schedule, _storage);
        auto level = std::make_unique<Level>(levelId, std::move(levelGate), _storage);
        for (const ScoreTemplate& t : scores)
            level->addScore(
                std::make_unique<Score>(levelId + "_" + t.id, t.name, t.higherBetter, _storage));
        _levels.push_back(std::move(level));
    }
}

Level* World::getLevelAt(size_t index) const {
    return index < _levels.size() ? _levels[index].get() : nullptr;
}

}  // namespace services
