// The wrapper of the package's social profiles: one-call posting that logs the user
// in first when needed, and log lines for every profile event. A post made while
// logged out is kept as the provider's pending action (a later post replaces it) and
// runs when a login with that provider finishes.
#pragma once

#include <functional>
#include <map>
#include <string>

#include "platform/EventListeners.h"
#include "services/Profile.h"

namespace zq {

class SWProfile {
public:
    static SWProfile* shared();
    static void releaseShared();
    // Unregisters the event listeners.
    virtual ~SWProfile() = default;

    void init(std::string consumerKey, std::string consumerSecret, std::string clientId);
    void init(std::string consumerKey, std::string consumerSecret);

    void postFacebook(std::string message, std::string link, std::string pictureLink);
    void updateFacebookStatus(std::string status);
    void postTwitter(std::string message, std::string link, bool showResultMessage);
    void updateTwitterStatus(std::string status, bool showResultMessage);
    void postGoogleP(std::string message, std::string link);
    void updateGooglePStatus(std::string status);

    services::Profile& getProfile() { return _profile; }

private:
    struct Pending {
        bool post = false;
        bool status = false;
        std::function<void()> action;
    };

    SWProfile();
    // Performs `request` when logged in with the provider; otherwise keeps `repeat`
    // as the provider's pending action and asks for a login.
    void withLogin(services::Provider provider, bool isPost, const std::function<void()>& request,
                   std::function<void()> repeat);
    void onLoginFinished(const services::ProfileEvent& event);
    void onSocialActionEnded(const services::ProfileEvent& event, bool finished);

    services::Profile _profile;
    std::map<services::Provider, Pending> _pending;
    bool _twitterShowResult = false;
    EventListeners _listeners;
};

}  // namespace zq
