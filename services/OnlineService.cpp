/*
 * Stores the two keys and marks the service initialised; a call with an empty key returns before
 * touching anything, so earlier keys and state stay.
 */
#include "services/OnlineService.h"

#include "engine/base/Log.h"

namespace services {

bool OnlineService::initialize(const std::string& gameKey, const std::string& environmentKey) {
    if (gameKey.empty() || environmentKey.empty()) {
        engine::log("OnlineService: initialisation needs a game key and an environment key");
        return false;
    }
    _gameKey = gameKey;
    _environmentKey = environmentKey;
    _initialized = true;
    engine::log("OnlineService: initialised; working offline");
    return true;
}

}  // namespace services
