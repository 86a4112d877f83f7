/*
 * Builds a custom-event listener on the manager's own event name that casts the user data back to
 * AssetUpdateEvent; an empty callback is skipped.
 */
#include "engine/update/AssetUpdateEventListener.h"

#include "engine/update/AssetUpdateManager.h"

namespace engine {

EventListenerCustom* AssetUpdateEventListener::create(AssetUpdateManager* manager,
                                                      const Callback& callback) {
    return EventListenerCustom::create(manager->getEventName(), [callback](EventCustom* event) {
        if (callback) callback(static_cast<AssetUpdateEvent*>(event->getUserData()));
    });
}

}  // namespace engine
