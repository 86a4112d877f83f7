// One score of a world or level: a temporary value while playing, the latest saved
// value and the record, both kept in the storage.
#pragma once

#include <string>

#include "services/KeyValueStorage.h"

namespace services {

class Score {
public:
    Score(std::string id, std::string name, bool higherBetter, KeyValueStorage& storage)
        : _id(std::move(id)),
          _name(std::move(name)),
          _higherBetter(higherBetter),
          _storage(storage) {}

    const std::string& getId() const { return _id; }
    const std::string& getName() const { return _name; }
    bool isHigherBetter() const { return _higherBetter; }

    void setTempScore(double value) { _temp = value; }
    double getTempScore() const { return _temp; }
    // Saves the temporary value as the latest one, and as the record when it beats it.
    void save();
    // 0 before the first save.
    double getLatest() const;
    double getRecord() const;
    bool hasRecord() const;

private:
    std::string key(const char* field) const { return "services.score." + _id + "." + field; }

    std::string _id;
    std::string _name;
    bool _higherBetter;
    KeyValueStorage& _storage;
    double _temp = 0;
};

}  // namespace services
