/*
 * Passes the payload pointer straight on; Core gives stack objects, so listeners must not keep it.
 */
#include "services/Events.h"

#include "engine/events/EventDispatcher.h"
#include "engine/scene/Director.h"

namespace services {

void dispatch(const char* event, void* payload) {
    engine::Director::getInstance()->getEventDispatcher()->dispatchCustomEvent(event, payload);
}

}  // namespace services
