// The wrapper of the package's core: fixes what the game passes at launch and turns
// the core's reward and custom events into log lines.
#pragma once

#include <string>

#include "platform/EngineStorage.h"
#include "platform/EventListeners.h"
#include "services/Core.h"

namespace zq {

class SWCore {
public:
    static SWCore* shared();
    static void releaseShared();
    // Unregisters the event listeners.
    virtual ~SWCore() = default;

    // Initialises the core with the secret and the storage, then records the referrer
    // "Velbrook - <productName> [Android]" under the core's referrer key.
    void init(const std::string& secret, const std::string& productName);
    services::Core& getCore() { return _core; }
    // The storage init hands the core; the engine's durable store unless another was
    // set before. Not owned.
    void setStorage(services::KeyValueStorage* storage) { _storage = storage; }

private:
    SWCore();

    services::Core _core;
    EngineStorage _engineStorage;
    services::KeyValueStorage* _storage = &_engineStorage;
    EventListeners _listeners;
};

}  // namespace zq
