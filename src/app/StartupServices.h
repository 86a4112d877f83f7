// What the delegate reaches outside the shell: the service wrappers, the ad
// networks, the effects channel and links. Each forwards to the component that
// owns it; until the host bridge and the audio engine join the game they only
// log what was asked, so the launch sequence runs in full today.
#pragma once

#include <string>

namespace gamemetadata {

void initZqServices();
void initZqAds();
void pauseAllEffects();
void resumeAllEffects();
void openUrl(const std::string& url);

}  // namespace gamemetadata
