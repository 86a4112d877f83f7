// The listener for one asset-update manager's events: a custom-event listener for
// the manager's event name that hands the callback the AssetUpdateEvent itself.
// Register it with the director's event dispatcher, usually with a fixed priority.
// It does not retain the manager; whoever keeps the manager keeps the listener
// registered only as long.
#pragma once

#include <functional>

#include "engine/events/EventListener.h"
#include "engine/update/AssetUpdateEvent.h"

namespace engine {

class AssetUpdateManager;

class AssetUpdateEventListener {
public:
    using Callback = std::function<void(AssetUpdateEvent*)>;
    // Autoreleased.
    static EventListenerCustom* create(AssetUpdateManager* manager, const Callback& callback);
};

}  // namespace engine
