// Records the package's profile and core events as "event provider payload message".
#pragma once

#include <string>
#include <vector>

#include "engine/events/EventDispatcher.h"
#include "engine/scene/Director.h"
#include "services/Events.h"
#include "services/UserProfile.h"

namespace testing_support {

class EventRecorder {
public:
    // The listeners keep a pointer to this recorder, so it must stay at its address and outlive
    // the events that can still reach it.
    explicit EventRecorder(const std::vector<const char*>& profileEvents) {
        auto* dispatcher = engine::Director::getInstance()->getEventDispatcher();
        for (const char* name : profileEvents) {
            // Keeps what follows the last dot, so "a.b.login_started" becomes "login_started".
            // Without a dot, rfind gives npos, adding 1 wraps to 0, and the whole name is kept.
            std::string shortName = std::string(name).substr(std::string(name).rfind('.') + 1);
            dispatcher->addCustomEventListener(name, [this, shortName](engine::EventCustom* e) {
                auto* p = static_cast<const services::ProfileEvent*>(e->getUserData());
                std::string line = shortName + " " + services::providerName(p->provider);
                if (!p->payload.empty()) line += " payload=" + p->payload;
                if (!p->message.empty()) line += " message=" + p->message;
                if (p->user) line += " user=" + p->user->profileId;
                seen.push_back(line);
            });
        }
    }
    // Empties the record as it returns it, so each check sees only what came since the previous
    // one.
    std::vector<std::string> take() {
        std::vector<std::string> out;
        out.swap(seen);
        return out;
    }
    std::vector<std::string> seen;
};

}  // namespace testing_support
