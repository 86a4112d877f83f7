/*
 * Keeps a count per reward id as decimal text in the storage and announces each change as an
 * event. Until initialize() succeeds, the counts go to the in-memory storage. Giving and taking
 * both read the count, write it back, flush, and only then dispatch, so a listener that asks
 * timesGiven() sees the new value.
 */
#include "services/Core.h"

#include <algorithm>
#include <stdexcept>

#include "engine/base/Log.h"
#include "services/Events.h"

namespace services {

bool Core::initialize(const std::string& secret, KeyValueStorage* storage) {
    if (secret.empty() || !storage) {
        engine::log("Core: initialisation needs a secret and a storage");
        return false;
    }
    _secret = secret;
    _storage = storage;
    return true;
}

int Core::timesGiven(const std::string& rewardId) const {
    auto value = _storage->getValue(rewardKey(rewardId));
    if (!value) return 0;
    try {
        // A missing entry or a negative number also reads as 0, which takeReward() treats as not
        // held.
        return std::max(0, std::stoi(*value));
    } catch (const std::exception&) {
        return 0;  // a damaged entry counts as never given
    }
}

void Core::giveReward(const std::string& rewardId) {
    _storage->setValue(rewardKey(rewardId), std::to_string(timesGiven(rewardId) + 1));
    _storage->flush();
    CoreEvent event{rewardId};
    dispatch(events::kRewardGiven, &event);
}

bool Core::takeReward(const std::string& rewardId) {
    int given = timesGiven(rewardId);
    if (given == 0) return false;
    _storage->setValue(rewardKey(rewardId), std::to_string(given - 1));
    _storage->flush();
    CoreEvent event{rewardId};
    dispatch(events::kRewardTaken, &event);
    return true;
}

void Core::fireCustomEvent(const std::string& name) {
    CoreEvent event{name};
    dispatch(events::kCustomEvent, &event);
}

}  // namespace services
