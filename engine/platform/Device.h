// Facts about the device the host reports, and switches the game sets.
#pragma once

#include <string>

namespace engine {

class Device {
public:
    // Two-letter code of the system language; the host sets it ("en" until then).
    static std::string getLanguageCode();
    static void setLanguageCode(const std::string& code);
    // Reads LC_ALL, LC_MESSAGES and LANG in that order ("de_DE.UTF-8" -> "de").
    static std::string languageFromEnvironment();

    static void setKeepScreenOn(bool on);
    static bool isKeepScreenOn();
};

}  // namespace engine
