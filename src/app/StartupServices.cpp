/*
 * Writes the requested link to the log and opens nothing.
 */
#include "app/StartupServices.h"

#include "engine/base/Log.h"

namespace gamemetadata {

void openUrl(const std::string& url) { engine::log("AppDelegate: open %s", url.c_str()); }

}  // namespace gamemetadata
