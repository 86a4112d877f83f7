// The package's core: it is initialised with the app's secret and the key-value
// storage every module keeps its state in, and it keeps the rewards given to the
// user. Reward and custom events are dispatched as engine custom events.
#pragma once

#include <string>

#include "services/KeyValueStorage.h"
#include "services/MemoryStorage.h"

namespace services {

class Core {
public:
    // The storage key under which the app records where it came from.
    static constexpr const char* kReferrerKey = "services.core.referrer";

    // The secret is kept in memory for the online service; it is never stored or
    // logged. The storage must outlive the core. False, with one log line, for an
    // empty secret or no storage.
    bool initialize(const std::string& secret, KeyValueStorage* storage);
    bool isInitialized() const { return _storage != &_memory; }

    // The storage given at initialisation; before it, one that lives in memory.
    KeyValueStorage& storage() { return *_storage; }

    // Rewards are counted per id in the storage.
    void giveReward(const std::string& rewardId);
    // False when the reward was not held.
    bool takeReward(const std::string& rewardId);
    int timesGiven(const std::string& rewardId) const;

    void fireCustomEvent(const std::string& name);

private:
    std::string rewardKey(const std::string& rewardId) const {
        return "services.reward." + rewardId;
    }

    std::string _secret;
    MemoryStorage _memory;
    KeyValueStorage* _storage = &_memory;
};

}  // namespace services
