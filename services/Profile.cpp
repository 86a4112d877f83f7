// Sections: lifetime; login and logout; social requests; sharing pages.
#include "services/Profile.h"

#include <moxalo/BuildSettings.h>

#include <vector>

#include "engine/scene/Director.h"
#include "engine/scene/Scheduler.h"

namespace services {
namespace {

// Percent-encoding of a query value (RFC 3986: only unreserved characters stay).
std::string encode(const std::string& text) {
    static const char* hex = "0123456789ABCDEF";
    std::string out;
    // The unsigned type matters: a signed char above 127 would be negative and give a wrong index
    // into the hex table below. Text is encoded byte by byte, so the two UTF-8 bytes C3 A9 of é
    // become %C3%A9, and a space (0x20) becomes %20.
    for (unsigned char c : text) {
        if ((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') ||
            c == '-' || c == '.' || c == '_' || c == '~') {
            out.push_back(static_cast<char>(c));
        } else {
            out.push_back('%');
            out.push_back(hex[c >> 4]);
            out.push_back(hex[c & 15]);
        }
    }
    return out;
}

// The provider's web sharing page with the given query fields; empty ones are left out.
std::string sharePage(Provider provider,
                      std::initializer_list<std::pair<const char*, std::string>> fields) {
    std::string url;
    switch (provider) {
        case Provider::Facebook:
            url = moxalo::settings::kSharePageFacebook;
            break;
        case Provider::Twitter:
            url = moxalo::settings::kSharePageTwitter;
            break;
        case Provider::Google:
            url = moxalo::settings::kSharePageGoogle;
            break;
    }
    // The first field that is written gets the question mark and later ones an ampersand, even
    // when earlier fields were skipped as empty. The base address must therefore have no query of
    // its own, and field names must need no encoding, since they are appended as they are.
    char separator = '?';
    for (const auto& [name, value] : fields) {
        if (value.empty()) continue;
        url += separator;
        url += name;
        url += '=';
        url += encode(value);
        separator = '&';
    }
    return url;
}

}  // namespace

// ---- lifetime ----

Profile::Profile() = default;

Profile::~Profile() { *_alive = false; }

// Steps often capture the profile itself, so the queued wrapper holds a weak reference to the
// alive flag and checks it before touching anything. The destructor clears the flag, and a step
// that runs afterwards does nothing.
void Profile::later(std::function<void()> step) {
    std::weak_ptr<bool> alive = _alive;
    engine::Director::getInstance()->getScheduler()->performFunctionInEngineThread(
        [alive, step = std::move(step)] {
            if (auto flag = alive.lock(); flag && *flag) step();
        });
}

// The texts are copied into the step because the caller's strings may be gone by the next frame.
// The event name is kept as a bare pointer and must outlive the wait, as a constant does.
void Profile::fail(const char* event, Provider provider, SocialActionType action,
                   const std::string& message, const std::string& payload) {
    later([event, provider, action, message, payload] {
        ProfileEvent e{provider, action, payload, message, nullptr};
        dispatch(event, &e);
    });
}

// Replaces all parameters of an earlier call but leaves login states alone. Unlike the other
// completions this event goes out at once, after the flag is set, so a handler may call login
// directly.
void Profile::initialize(std::map<Provider, ProviderParams> params) {
    _params = std::move(params);
    _initialized = true;
    ProfileEvent e;
    dispatch(events::kProfileInitialized, &e);
}

// ---- login and logout ----

bool Profile::isLoggedIn(Provider provider) const {
    return getStoredUserProfile(provider) != nullptr;
}

const UserProfile* Profile::getStoredUserProfile(Provider provider) const {
    auto it = _states.find(provider);
    // The pointer leads into the stored state, not to a copy: it stays valid while other providers
    // are added, but a logout from this provider ends it.
    return it != _states.end() && it->second.user ? &*it->second.user : nullptr;
}

// Returns the first missing name in the order listed, or an empty string when nothing is missing.
// Facebook needs none; Twitter without any entry yields "consumerKey".
std::string Profile::missingParameter(Provider provider) const {
    std::vector<const char*> needed;
    if (provider == Provider::Twitter) needed = {"consumerKey", "consumerSecret"};
    if (provider == Provider::Google) needed = {"clientId"};
    auto it = _params.find(provider);
    for (const char* name : needed) {
        if (it == _params.end() || it->second.count(name) == 0 || it->second.at(name).empty())
            return name;
    }
    return {};
}

void Profile::login(Provider provider, const std::string& payload) {
    // The enum has no value for a login, so login and logout events carry UpdateStatus as a
    // filler.
    const SocialActionType none = SocialActionType::UpdateStatus;
    if (!_initialized)
        return fail(events::kLoginFailed, provider, none, "the profile module is not initialised",
                    payload);
    if (std::string missing = missingParameter(provider); !missing.empty())
        return fail(events::kLoginFailed, provider, none,
                    "the provider parameter " + missing + " is missing", payload);
    ProviderState& state = _states[provider];
    // The second call's payload is dropped; the answer carries the first one's.
    if (state.loggingIn) return;  // the login under way answers
    if (state.user) {
        // Already logged in: no start event, just the finish on the next frame. The profile is
        // looked up when the step runs, because a logout in between would leave a captured pointer
        // dangling.
        return later([this, provider, payload] {
            ProfileEvent e{provider, SocialActionType::UpdateStatus, payload, "",
                           getStoredUserProfile(provider)};
            dispatch(events::kLoginFinished, &e);
        });
    }
    // Set before the start event, so a handler that calls login or logout already sees this login
    // under way.
    state.loggingIn = true;
    state.loginPayload = payload;
    ProfileEvent started{provider, none, payload, "", nullptr};
    dispatch(events::kLoginStarted, &started);
    later([this, provider] {
        ProviderState& s = _states[provider];
        // Login, logout and login again within one frame queue two steps: whichever runs first
        // completes the login with the newest payload, and the other finds the flag cleared and
        // stops here.
        if (!s.loggingIn) return;  // cancelled meanwhile
        s.loggingIn = false;
        // The profile is made up locally; no provider is asked.
        s.user = UserProfile{provider, std::string("local-") + providerName(provider), "Player"};
        ProfileEvent updated{provider, SocialActionType::UpdateStatus, "", "", &*s.user};
        dispatch(events::kUserProfileUpdated, &updated);
        ProfileEvent finished{provider, SocialActionType::UpdateStatus, s.loginPayload, "",
                              &*s.user};
        dispatch(events::kLoginFinished, &finished);
    });
}

void Profile::logout(Provider provider) {
    ProviderState& state = _states[provider];
    if (state.loggingIn) {
        // Clearing the flag is the whole cancellation: the queued login step finds it false and
        // creates no user.
        state.loggingIn = false;
        ProfileEvent cancelled{provider, SocialActionType::UpdateStatus, state.loginPayload, "",
                               nullptr};
        dispatch(events::kLoginCancelled, &cancelled);
        return;
    }
    if (!state.user)
        return fail(events::kLogoutFailed, provider, SocialActionType::UpdateStatus,
                    "not logged in", "");
    ProfileEvent started{provider, SocialActionType::UpdateStatus, "", "", nullptr};
    dispatch(events::kLogoutStarted, &started);
    // Handlers of the start event can still read the stored user; from here on isLoggedIn is
    // false, one frame before the finish event.
    state.user.reset();
    later([provider] {
        ProfileEvent finished{provider, SocialActionType::UpdateStatus, "", "", nullptr};
        dispatch(events::kLogoutFinished, &finished);
    });
}

// ---- social requests ----

bool Profile::checkLoggedIn(const char* failEvent, Provider provider, SocialActionType action,
                            const std::string& payload) {
    if (isLoggedIn(provider)) return true;
    // The failure event is queued here, so callers just return and must not report it again.
    fail(failEvent, provider, action, std::string("not logged in with ") + providerName(provider),
         payload);
    return false;
}

void Profile::finishAction(const char* startEvent, const char* finishEvent, Provider provider,
                           SocialActionType action, const std::string& payload) {
    ProfileEvent started{provider, action, payload, "", nullptr};
    dispatch(startEvent, &started);
    later([finishEvent, provider, action, payload] {
        ProfileEvent finished{provider, action, payload, "", nullptr};
        dispatch(finishEvent, &finished);
    });
}

// Both checks come before the start event, so a refused request sends only its failure. A finish
// means that the opener was called, not that the user posted anything.
void Profile::performShare(Provider provider, SocialActionType action, const std::string& url,
                           const std::string& payload) {
    if (!checkLoggedIn(events::kSocialActionFailed, provider, action, payload)) return;
    if (!_opener) {
        return fail(events::kSocialActionFailed, provider, action,
                    "no way to open the sharing page", payload);
    }
    _opener(url);
    finishAction(events::kSocialActionStarted, events::kSocialActionFinished, provider, action,
                 payload);
}

void Profile::updateStatus(Provider provider, const std::string& status,
                           const std::string& payload) {
    const char* field = provider == Provider::Facebook ? "quote" : "text";
    performShare(provider, SocialActionType::UpdateStatus, sharePage(provider, {{field, status}}),
                 payload);
}

void Profile::updateStory(Provider provider, const std::string& message, const std::string& name,
                          const std::string& caption, const std::string& description,
                          const std::string& link, const std::string& /*picture*/,
                          const std::string& payload) {
    // The sharing pages show the linked page's own picture and title; of the story's
    // texts they take the message, else the first of name, caption and description.
    std::string text = message;
    // With message and name empty and caption "Zoo", the text becomes "Zoo" and the description is
    // not used.
    for (const std::string* other : {&name, &caption, &description})
        if (text.empty()) text = *other;
    // An empty link is left out of the address by sharePage, and the text then stands alone.
    std::string url = provider == Provider::Facebook
                          ? sharePage(provider, {{"u", link}, {"quote", text}})
                          : sharePage(provider, {{"text", text}, {"url", link}});
    performShare(provider, SocialActionType::UpdateStory, url, payload);
}

void Profile::updateStoryDialog(Provider provider, const std::string& name,
                                const std::string& caption, const std::string& description,
                                const std::string& link, const std::string& picture,
                                const std::string& payload) {
    // The empty message makes updateStory fall back to name, caption or description. Events carry
    // UpdateStory here too, so listeners can't tell the two requests apart.
    updateStory(provider, "", name, caption, description, link, picture, payload);
}

void Profile::getContacts(Provider provider, const std::string& payload) {
    // The desktop has no address book of the provider: the request finishes empty.
    if (checkLoggedIn(events::kGetContactsFailed, provider, SocialActionType::GetContacts, payload))
        finishAction(events::kGetContactsStarted, events::kGetContactsFinished, provider,
                     SocialActionType::GetContacts, payload);
}

void Profile::getFeed(Provider provider, const std::string& payload) {
    // The finish event brings back only the payload, no feed entries.
    if (checkLoggedIn(events::kGetFeedFailed, provider, SocialActionType::GetFeed, payload))
        finishAction(events::kGetFeedStarted, events::kGetFeedFinished, provider,
                     SocialActionType::GetFeed, payload);
}

}  // namespace services
