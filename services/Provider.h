// The social providers the profile module logs in with, and the kinds of social
// action it performs.
#pragma once

#include <string>

namespace services {

enum class Provider { Facebook, Twitter, Google };

// The package's provider names, also the keys of the provider parameters.
const char* providerName(Provider provider);

enum class SocialActionType { UpdateStatus, UpdateStory, GetContacts, GetFeed };

const char* socialActionName(SocialActionType action);

}  // namespace services
