/*
 * Keeps two process-wide device settings, the language code and the keep-screen-on switch, and
 * derives a language from the locale environment variables.
 */
#include "engine/platform/Device.h"

#include <cctype>
#include <cstdlib>

namespace engine {

namespace {
std::string gLanguage = "en";
bool gKeepScreenOn = false;
}  // namespace

std::string Device::getLanguageCode() { return gLanguage; }

// An empty code resets to English, so the stored code stays non-empty.
void Device::setLanguageCode(const std::string& code) { gLanguage = code.empty() ? "en" : code; }

std::string Device::languageFromEnvironment() {
    for (const char* name : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
        const char* value = getenv(name);
        if (!value || !*value) continue;
        std::string locale(value);
        // The plain C locales end the search: LC_ALL=C gives "en" even when LANG is "fr_FR".
        if (locale == "C" || locale == "POSIX" || locale.rfind("C.", 0) == 0) return "en";
        std::string code;
        for (char c : locale) {
            if (!std::isalpha(static_cast<unsigned char>(c))) break;
            code += char(std::tolower(static_cast<unsigned char>(c)));
        }
        // Fewer than two leading letters moves on to the next variable.
        if (code.size() >= 2) return code.substr(0, 2);
    }
    return "en";
}

void Device::setKeepScreenOn(bool on) { gKeepScreenOn = on; }
bool Device::isKeepScreenOn() { return gKeepScreenOn; }

}  // namespace engine
