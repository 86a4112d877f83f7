// Sections: instance; initialisation; posting with login on demand; profile events.
#include "platform/SWProfile.h"

#include "engine/base/Log.h"
#include "engine/base/ServiceRegistry.h"
#include "engine/platform/SystemMessageBox.h"
#include "platform/Helper.h"

using services::Provider;
using services::SocialActionType;

namespace zq {
namespace {
constexpr const char* kTag = "SWProfile:";
// The providers that onLoginFinished() checks for pending posts. A provider missing here would
// have its action stored by withLogin() but not repeated after the login.
constexpr Provider kProviders[] = {Provider::Facebook, Provider::Twitter, Provider::Google};

// The cast is unchecked, so a handler may call this only for an event whose user data is a
// ProfileEvent. The handlers for the initialised, rating page and user profile events ignore their
// argument and don't come here. The reference is used within the callback and not kept.
const services::ProfileEvent& eventOf(engine::EventCustom* e) {
    return *static_cast<const services::ProfileEvent*>(e->getUserData());
}
const char* provider(const services::ProfileEvent& e) { return services::providerName(e.provider); }
const char* action(const services::ProfileEvent& e) { return services::socialActionName(e.action); }
}  // namespace

// ---- instance ----

SWProfile* SWProfile::shared() {
    // The constructor is private, so the instance is made with new inside this member's lambda;
    // std::make_shared could not reach it. Callers get a plain pointer that owns nothing and must
    // not delete it.
    return engine::ServiceRegistry::obtain<SWProfile>(
               [] { return std::shared_ptr<SWProfile>(new SWProfile()); })
        .get();
}

void SWProfile::releaseShared() { engine::ServiceRegistry::release<SWProfile>(); }

// Registers a listener for each event up front, before init() starts the profile, so the
// initialised event has its log line ready. Most handlers only log; the login-finished and
// social-action ones lead to members of this object.
SWProfile::SWProfile() {
    namespace ev = services::events;
    // On the desktop a story or status opens the provider's sharing page.
    _profile.setUrlOpener([](const std::string& url) { Helper::shared()->openUrl(url); });
    _listeners.add(ev::kProfileInitialized,
                   [](engine::EventCustom*) { engine::log("%s Profile has initialized", kTag); });
    _listeners.add(ev::kMarketRatingPageOpened, [](engine::EventCustom*) {
        engine::log("%s Market rating page has opened", kTag);
    });
    _listeners.add(ev::kLoginStarted, [](engine::EventCustom* c) {
        auto& e = eventOf(c);
        engine::log("%s Login to %s has started (%s)", kTag, provider(e), e.payload.c_str());
    });
    // Captures this, as the two social action handlers do. _listeners is the last member and so is
    // destroyed first, which ends the registrations while _pending and _profile still exist.
    _listeners.add(ev::kLoginFinished,
                   [this](engine::EventCustom* c) { onLoginFinished(eventOf(c)); });
    // Only logs: the provider's pending action stays stored, and a later login that finishes can
    // still run it. The same holds for a cancelled login.
    _listeners.add(ev::kLoginFailed, [](engine::EventCustom* c) {
        auto& e = eventOf(c);
        engine::log("%s Login to %s has failed: %s (%s)", kTag, provider(e), e.message.c_str(),
                    e.payload.c_str());
    });
    _listeners.add(ev::kLoginCancelled, [](engine::EventCustom* c) {
        auto& e = eventOf(c);
        engine::log("%s Login to %s has cancelled (%s)", kTag, provider(e), e.payload.c_str());
    });
    _listeners.add(ev::kLogoutStarted, [](engine::EventCustom* c) {
        engine::log("%s Logout from %s has started", kTag, provider(eventOf(c)));
    });
    _listeners.add(ev::kLogoutFinished, [](engine::EventCustom* c) {
        engine::log("%s Logout from %s has finished", kTag, provider(eventOf(c)));
    });
    _listeners.add(ev::kLogoutFailed, [](engine::EventCustom* c) {
        auto& e = eventOf(c);
        engine::log("%s Logout from %s has FAILED: %s", kTag, provider(e), e.message.c_str());
    });
    struct Request {
        const char* started;
        const char* finished;
        const char* failed;
        const char* what;
    };
    // Contacts and feed differ only in event names and one word of the log text, so each row
    // registers three listeners. The feed row, for example, logs "Get feed from ... has started".
    for (const Request& r :
         {Request{ev::kGetContactsStarted, ev::kGetContactsFinished, ev::kGetContactsFailed,
                  "contacts"},
          Request{ev::kGetFeedStarted, ev::kGetFeedFinished, ev::kGetFeedFailed, "feed"}}) {
        // The lambdas copy this pointer to a string literal, which lives as long as the program.
        // Capturing r instead would leave them with a reference to a row that is gone after the
        // loop.
        const char* what = r.what;
        _listeners.add(r.started, [what](engine::EventCustom* c) {
            auto& e = eventOf(c);
            engine::log("%s Get %s from %s has started (%s)", kTag, what, provider(e),
                        e.payload.c_str());
        });
        _listeners.add(r.finished, [what](engine::EventCustom* c) {
            auto& e = eventOf(c);
            engine::log("%s Get %s from %s has finished (%s)", kTag, what, provider(e),
                        e.payload.c_str());
        });
        _listeners.add(r.failed, [what](engine::EventCustom* c) {
            auto& e = eventOf(c);
            engine::log("%s Get %s from %s has FAILED: %s (%s)", kTag, what, provider(e),
                        e.message.c_str(), e.payload.c_str());
        });
    }
    _listeners.add(ev::kSocialActionStarted, [](engine::EventCustom* c) {
        auto& e = eventOf(c);
        engine::log("%s Social action %s on %s has started (%s)", kTag, action(e), provider(e),
                    e.payload.c_str());
    });
    _listeners.add(ev::kSocialActionFinished,
                   [this](engine::EventCustom* c) { onSocialActionEnded(eventOf(c), true); });
    _listeners.add(ev::kSocialActionFailed,
                   [this](engine::EventCustom* c) { onSocialActionEnded(eventOf(c), false); });
    _listeners.add(ev::kUserProfileUpdated, [](engine::EventCustom*) {
        engine::log("%s %s", kTag, "onUserProfileUpdatedEvent");
    });
}

// ---- initialisation ----

void SWProfile::init(std::string consumerKey, std::string consumerSecret, std::string clientId) {
    // Holds entries for Twitter and Google only; nothing is passed for Facebook here.
    std::map<Provider, services::Profile::ProviderParams> params;
    params[Provider::Twitter] = {{"consumerKey", consumerKey}, {"consumerSecret", consumerSecret}};
    params[Provider::Google] = {{"clientId", clientId}};
    _profile.initialize(std::move(params));
}

void SWProfile::init(std::string consumerKey, std::string consumerSecret) {
    init(std::move(consumerKey), std::move(consumerSecret), "");
}

// ---- posting with login on demand ----

void SWProfile::withLogin(Provider provider, bool isPost, const std::function<void()>& request,
                          std::function<void()> repeat) {
    // A reference into a std::map stays valid when other entries are added, so it can still be
    // used after request() has run. The first use of a provider creates an entry with both flags
    // false and no action.
    Pending& pending = _pending[provider];
    if (_profile.isLoggedIn(provider)) {
        // Runs before withLogin() returns, which is why callers may pass a lambda that captures
        // their parameters by reference.
        request();
        (isPost ? pending.post : pending.status) = false;
        // With no action left, a further login event posts nothing again, whatever the other
        // kind's flag says. Traced for a logged-out postTwitter(): post becomes true, the repeat
        // is stored and the login starts; when it finishes, postTwitter() runs again, finds the
        // user logged in, sends the story, and resets post and the action here.
        pending.action = nullptr;
        return;
    }
    (isPost ? pending.post : pending.status) = true;
    // Stored before the login is asked for, so the action is already in place if the login
    // finishes at once.
    pending.action = std::move(repeat);
    _profile.login(provider);
}

void SWProfile::postFacebook(std::string message, std::string link, std::string pictureLink) {
    // The pattern of all six posting methods: the request captures by reference because it runs at
    // once or not at all, while the repeat copies its arguments because it outlives this call. The
    // repeat calls the whole method again, so the login state is tested afresh.
    withLogin(
        Provider::Facebook, true,
        [&] {
            _profile.updateStoryDialog(Provider::Facebook, "", "", "", link, pictureLink, message);
        },
        [this, message, link, pictureLink] { postFacebook(message, link, pictureLink); });
}

void SWProfile::updateFacebookStatus(std::string status) {
    withLogin(
        Provider::Facebook, false, [&] { _profile.updateStatus(Provider::Facebook, status); },
        [this, status] { updateFacebookStatus(status); });
}

void SWProfile::postTwitter(std::string message, std::string link, bool showResultMessage) {
    withLogin(
        Provider::Twitter, true,
        [&] {
            // Set when the story is really sent, not when it is queued for a login, so a waiting
            // post leaves the choice of the one before it alone. The result event carries no such
            // choice; onSocialActionEnded() reads it from this member.
            _twitterShowResult = showResultMessage;
            _profile.updateStory(Provider::Twitter, message, "", "", "", link, "");
        },
        [this, message, link, showResultMessage] {
            postTwitter(message, link, showResultMessage);
        });
}

void SWProfile::updateTwitterStatus(std::string status, bool showResultMessage) {
    withLogin(
        Provider::Twitter, false,
        [&] {
            _twitterShowResult = showResultMessage;
            _profile.updateStatus(Provider::Twitter, status);
        },
        [this, status, showResultMessage] { updateTwitterStatus(status, showResultMessage); });
}

void SWProfile::postGoogleP(std::string message, std::string link) {
    withLogin(
        Provider::Google, true,
        [&] { _profile.updateStory(Provider::Google, message, "", "", "", link, ""); },
        [this, message, link] { postGoogleP(message, link); });
}

void SWProfile::updateGooglePStatus(std::string status) {
    withLogin(
        Provider::Google, false, [&] { _profile.updateStatus(Provider::Google, status); },
        [this, status] { updateGooglePStatus(status); });
}

// ---- profile events ----

void SWProfile::onLoginFinished(const services::ProfileEvent& event) {
    engine::log("%s %s (%s)", kTag, "onLoginFinished", event.payload.c_str());
    // Without a user there is no provider to match, so what is pending stays for a later login
    // event.
    if (!event.user) return;
    for (Provider p : kProviders) {
        Pending& pending = _pending[p];
        // The match uses the provider of the logged-in user, so at most one entry of kProviders
        // runs. The flags and the action must both be set: a login made for another reason finds
        // neither and posts nothing.
        if (event.user->provider != p || !(pending.post || pending.status) || !pending.action)
            continue;
        // A copy runs: the repeated call clears or replaces the stored action.
        std::function<void()> action = pending.action;
        action();
    }
}

// Takes both outcomes of a social action. Each is logged for every provider; the message box is a
// Twitter matter only.
void SWProfile::onSocialActionEnded(const services::ProfileEvent& e, bool finished) {
    if (finished) {
        engine::log("%s Social action %s on %s has finished (%s)", kTag, action(e), provider(e),
                    e.payload.c_str());
    } else {
        engine::log("%s Social action %s on %s has FAILED: %s (%s)", kTag, action(e), provider(e),
                    e.message.c_str(), e.payload.c_str());
    }
    // A box needs all three: Twitter, a story, and a post that asked for it. After postTwitter()
    // with showResultMessage true, a finished story shows "Success!" and a failed one "Error!"; a
    // Facebook story ends with its log line alone.
    if (e.provider != Provider::Twitter || e.action != SocialActionType::UpdateStory ||
        !_twitterShowResult)
        return;
    if (finished) {
        engine::SystemMessageBox::show("Sharing message has been posted.", "Success!");
    } else {
        engine::SystemMessageBox::show("Posting sharing message has failed.", "Error!");
    }
}

}  // namespace zq
