/*
 * Logs the core's reward and custom events from construction on, and starts the core with the
 * storage chosen by then, so setStorage has to come before init.
 */
#include "platform/SWCore.h"

#include "engine/base/Log.h"
#include "engine/base/ServiceRegistry.h"
#include "services/Events.h"

namespace zq {
namespace {
constexpr const char* kTag = "SWCore:";

// The user data is cast unchecked, so use this only for events that carry a CoreEvent. The pointer
// is into that event's name and must not outlive it.
const char* nameOf(engine::EventCustom* event) {
    return static_cast<const services::CoreEvent*>(event->getUserData())->name.c_str();
}
}  // namespace

// The registry keeps ownership; the plain pointer must not be used after releaseShared().
SWCore* SWCore::shared() {
    return engine::ServiceRegistry::obtain<SWCore>(
               [] { return std::shared_ptr<SWCore>(new SWCore()); })
        .get();
}

void SWCore::releaseShared() { engine::ServiceRegistry::release<SWCore>(); }

SWCore::SWCore() {
    _listeners.add(services::events::kRewardGiven, [](engine::EventCustom* e) {
        engine::log("%s Reward %s was given", kTag, nameOf(e));
    });
    _listeners.add(services::events::kRewardTaken, [](engine::EventCustom* e) {
        engine::log("%s Reward %s was taken", kTag, nameOf(e));
    });
    _listeners.add(services::events::kCustomEvent, [](engine::EventCustom* e) {
        engine::log("%s Custom event arrived %s", kTag, nameOf(e));
    });
}

void SWCore::init(const std::string& secret, const std::string& productName) {
    // If the core refuses to initialise, no referrer is written.
    if (!_core.initialize(secret, _storage)) return;
    _core.storage().setValue(services::Core::kReferrerKey,
                             "Velbrook - " + productName + " [Android]");
    _core.storage().flush();
}

}  // namespace zq
