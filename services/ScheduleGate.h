// A gate in front of a level, open when its schedule approves or once it has been
// forced open. The forced state and the number of activations are kept in the storage.
#pragma once

#include <string>

#include "services/KeyValueStorage.h"
#include "services/Schedule.h"

namespace services {

class ScheduleGate {
public:
    ScheduleGate(std::string id, Schedule schedule, KeyValueStorage& storage)
        : _id(std::move(id)), _schedule(std::move(schedule)), _storage(storage) {}

    const std::string& getId() const { return _id; }
    bool isOpen() const;
    // Opens the gate for good (or closes it to its schedule again), saved at once.
    void forceOpen(bool open);
    bool isForcedOpen() const;
    // Counts one passage through the gate.
    void activate();
    int getActivations() const;

private:
    std::string key(const char* field) const { return "services.gate." + _id + "." + field; }

    std::string _id;
    Schedule _schedule;
    KeyValueStorage& _storage;
};

}  // namespace services
