// The game's launch configuration of the platform bridge, run once by the
// application delegate when launching has finished: first the service wrappers,
// then the ad and analytics networks. The values are build settings.
#pragma once

namespace gamemetadata {

// Event names of the shared configuration; only kEvent1 has a network attached.
extern const char* const kEventOnResume;
extern const char* const kEventOnLevelEnded;
extern const char* const kEvent1;
extern const char* const kEvent2;
extern const char* const kEvent3;

// The pushed key whose value the application delegate opens as a link.
extern const char* const kNewGameUrlPushKey;

void initZqServices();
void initZqAds();

}  // namespace gamemetadata
