// The package's notifications, dispatched as engine custom events on the engine
// thread. The user data of each event points to the payload named beside it, valid
// only while the listeners run.
#pragma once

#include <string>

#include "services/Provider.h"

namespace services {

struct UserProfile;

namespace events {
// Core; payload CoreEvent.
inline constexpr const char* kRewardGiven = "services.core.reward_given";
inline constexpr const char* kRewardTaken = "services.core.reward_taken";
inline constexpr const char* kCustomEvent = "services.core.custom_event";

// Profile; payload ProfileEvent.
inline constexpr const char* kProfileInitialized = "services.profile.initialized";
inline constexpr const char* kMarketRatingPageOpened = "services.profile.market_rating_page_opened";
inline constexpr const char* kLoginStarted = "services.profile.login_started";
inline constexpr const char* kLoginFinished = "services.profile.login_finished";
inline constexpr const char* kLoginFailed = "services.profile.login_failed";
inline constexpr const char* kLoginCancelled = "services.profile.login_cancelled";
inline constexpr const char* kLogoutStarted = "services.profile.logout_started";
inline constexpr const char* kLogoutFinished = "services.profile.logout_finished";
inline constexpr const char* kLogoutFailed = "services.profile.logout_failed";
inline constexpr const char* kGetContactsStarted = "services.profile.get_contacts_started";
inline constexpr const char* kGetContactsFinished = "services.profile.get_contacts_finished";
inline constexpr const char* kGetContactsFailed = "services.profile.get_contacts_failed";
inline constexpr const char* kGetFeedStarted = "services.profile.get_feed_started";
inline constexpr const char* kGetFeedFinished = "services.profile.get_feed_finished";
inline constexpr const char* kGetFeedFailed = "services.profile.get_feed_failed";
inline constexpr const char* kSocialActionStarted = "services.profile.social_action_started";
inline constexpr const char* kSocialActionFinished = "services.profile.social_action_finished";
inline constexpr const char* kSocialActionFailed = "services.profile.social_action_failed";
inline constexpr const char* kUserProfileUpdated = "services.profile.user_profile_updated";
}  // namespace events

struct CoreEvent {
    std::string name;  // the reward's or the custom event's name
};

struct ProfileEvent {
    Provider provider = Provider::Facebook;
    SocialActionType action = SocialActionType::UpdateStatus;
    std::string payload;
    std::string message;                // why a request failed
    const UserProfile* user = nullptr;  // login finished, profile updated
};

// Dispatches through the director's event dispatcher.
void dispatch(const char* event, void* payload);

}  // namespace services
