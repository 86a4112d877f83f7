/*
 * Maps a language code to a LanguageType by a linear search of a small table, for a code passed in
 * or for the device's own.
 */
#include "engine/platform/LanguageType.h"

#include <cctype>
#include <utility>

#include "engine/platform/Device.h"

namespace engine {

namespace {
// Keys must be two lower-case letters, since the look-up lowers its input before comparing.
constexpr std::pair<const char*, LanguageType> kCodes[] = {
    {"en", LanguageType::English},   {"zh", LanguageType::Chinese},
    {"fr", LanguageType::French},    {"it", LanguageType::Italian},
    {"de", LanguageType::German},    {"es", LanguageType::Spanish},
    {"nl", LanguageType::Dutch},     {"ru", LanguageType::Russian},
    {"ko", LanguageType::Korean},    {"ja", LanguageType::Japanese},
    {"hu", LanguageType::Hungarian}, {"pt", LanguageType::Portuguese},
    {"ar", LanguageType::Arabic},    {"nb", LanguageType::Norwegian},
    {"pl", LanguageType::Polish},    {"tr", LanguageType::Turkish},
    {"uk", LanguageType::Ukrainian}, {"hi", LanguageType::Hindi},
    {"th", LanguageType::Thai},      {"ro", LanguageType::Romanian},
};
}  // namespace

LanguageType languageTypeFromCode(const std::string& code) {
    // Hosts may hand over "DE" or "de-AT"; only the first two letters count.
    std::string two;
    // The cast matters because std::tolower is undefined for negative char values. "PT-br" becomes
    // "pt" here.
    for (char c : code.substr(0, 2)) two += char(std::tolower(static_cast<unsigned char>(c)));
    for (const auto& [text, language] : kCodes)
        if (two == text) return language;
    // An empty or one-letter code matches no key and ends here too.
    return LanguageType::English;
}

LanguageType getDeviceLanguage() { return languageTypeFromCode(Device::getLanguageCode()); }

}  // namespace engine
