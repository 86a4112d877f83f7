// Who is logged in with a provider.
#pragma once

#include <string>

#include "services/Provider.h"

namespace services {

struct UserProfile {
    Provider provider = Provider::Facebook;
    std::string profileId;
    std::string username;
};

}  // namespace services
