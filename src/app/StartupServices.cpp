#include "app/StartupServices.h"

#include "engine/base/Log.h"

namespace gamemetadata {

void pauseAllEffects() { engine::log("AppDelegate: effects paused"); }
void resumeAllEffects() { engine::log("AppDelegate: effects resumed"); }
void openUrl(const std::string& url) { engine::log("AppDelegate: open %s", url.c_str()); }

}  // namespace gamemetadata
