// The package's online service. It is initialised with the game's two keys and works
// offline: on the desktop there is no server to reach, so nothing is ever sent and the
// package keeps working from its storage.
#pragma once

#include <string>

namespace services {

class OnlineService {
public:
    // The keys are kept in memory only and never logged. False for an empty key.
    bool initialize(const std::string& gameKey, const std::string& environmentKey);
    bool isInitialized() const { return _initialized; }
    bool isConnected() const { return false; }

private:
    std::string _gameKey;
    std::string _environmentKey;
    bool _initialized = false;
};

}  // namespace services
