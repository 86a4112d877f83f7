// What the delegate reaches outside the shell: the service wrappers, the ad
// networks and links. Until the host bridge joins the game they only log what
// was asked, so the launch sequence runs in full today.
#pragma once

#include <string>

namespace gamemetadata {

void initZqServices();
void initZqAds();
void openUrl(const std::string& url);

}  // namespace gamemetadata
