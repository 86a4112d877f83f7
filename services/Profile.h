// The package's social profiles: a login state per provider, login and logout,
// story, story-dialog and status requests, contacts and feed. Every start is
// dispatched at once; every completion (finished, failed) arrives as an engine custom
// event on the next frame, as a network answer would. On the desktop a story or a
// status opens the provider's web sharing page (build settings) through the URL
// opener the app supplies.
#pragma once

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>

#include "services/Events.h"
#include "services/Provider.h"
#include "services/UserProfile.h"

namespace services {

class Profile {
public:
    using ProviderParams = std::map<std::string, std::string>;
    using UrlOpener = std::function<void(const std::string& url)>;

    Profile();
    // Completions still to come are dropped.
    ~Profile();
    Profile(const Profile&) = delete;
    Profile& operator=(const Profile&) = delete;

    // Parameters per provider: Twitter needs "consumerKey" and "consumerSecret",
    // Google "clientId"; a login without them fails.
    void initialize(std::map<Provider, ProviderParams> params);
    bool isInitialized() const { return _initialized; }
    void setUrlOpener(UrlOpener opener) { _opener = std::move(opener); }

    bool isLoggedIn(Provider provider) const;
    // nullptr when not logged in with the provider.
    const UserProfile* getStoredUserProfile(Provider provider) const;
    void login(Provider provider, const std::string& payload = "");
    // Also cancels a login that is under way.
    void logout(Provider provider);

    void updateStatus(Provider provider, const std::string& status,
                      const std::string& payload = "");
    void updateStory(Provider provider, const std::string& message, const std::string& name,
                     const std::string& caption, const std::string& description,
                     const std::string& link, const std::string& picture,
                     const std::string& payload = "");
    // The provider's own sharing dialog, where the user writes the message.
    void updateStoryDialog(Provider provider, const std::string& name, const std::string& caption,
                           const std::string& description, const std::string& link,
                           const std::string& picture, const std::string& payload = "");
    void getContacts(Provider provider, const std::string& payload = "");
    void getFeed(Provider provider, const std::string& payload = "");

private:
    struct ProviderState {
        bool loggingIn = false;
        std::string loginPayload;
        std::optional<UserProfile> user;
    };

    // Runs `step` on the next frame unless this profile is gone by then.
    void later(std::function<void()> step);
    void fail(const char* event, Provider provider, SocialActionType action,
              const std::string& message, const std::string& payload);
    std::string missingParameter(Provider provider) const;
    bool checkLoggedIn(const char* failEvent, Provider provider, SocialActionType action,
                       const std::string& payload);
    void performShare(Provider provider, SocialActionType action, const std::string& url,
                      const std::string& payload);
    void finishAction(const char* startEvent, const char* finishEvent, Provider provider,
                      SocialActionType action, const std::string& payload);

    std::map<Provider, ProviderParams> _params;
    std::map<Provider, ProviderState> _states;
    UrlOpener _opener;
    bool _initialized = false;
    std::shared_ptr<bool> _alive = std::make_shared<bool>(true);
};

}  // namespace services
