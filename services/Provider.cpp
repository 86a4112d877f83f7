/*
 * Maps providers and social actions to fixed strings; the switches have no default label, so a
 * compiler that warns about unhandled enumerators can point out a new one.
 */
#include "services/Provider.h"

namespace services {

const char* providerName(Provider provider) {
    switch (provider) {
        case Provider::Facebook:
            return "facebook";
        case Provider::Twitter:
            return "twitter";
        case Provider::Google:
            return "google";
    }
    // Reached only by a value outside the enumerators, such as a cast integer.
    return "unknown";
}

const char* socialActionName(SocialActionType action) {
    switch (action) {
        case SocialActionType::UpdateStatus:
            return "UPDATE_STATUS";
        case SocialActionType::UpdateStory:
            return "UPDATE_STORY";
        case SocialActionType::GetContacts:
            return "GET_CONTACTS";
        case SocialActionType::GetFeed:
            return "GET_FEED";
    }
    return "UNKNOWN";
}

}  // namespace services
