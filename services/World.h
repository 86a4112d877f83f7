// A world of the levels module: its own scores and the levels added to it.
#pragma once

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "services/KeyValueStorage.h"
#include "services/Level.h"
#include "services/Score.h"
#include "services/ScoreTemplate.h"

namespace services {

class World {
public:
    World(std::string id, const std::vector<ScoreTemplate>& scores, KeyValueStorage& storage);

    const std::string& getId() const { return _id; }
    Score* getScore(const std::string& id) const;

    // Adds `count` levels, each with its own gate and scores made from the templates.
    // Level ids are "<world id>_level<n>" (n from 1), gate and score ids the level id,
    // "_" and the template id.
    void batchAddLevels(unsigned count, const std::optional<GateTemplate>& gate,
                        const std::vector<ScoreTemplate>& scores);
    size_t getLevelCount() const { return _levels.size(); }
    // nullptr when out of range.
    Level* getLevelAt(size_t index) const;

private:
    std::string _id;
    KeyValueStorage& _storage;
    std::map<std::string, std::unique_ptr<Score>> _scores;
    std::vector<std::unique_ptr<Level>> _levels;
};

}  // namespace services
