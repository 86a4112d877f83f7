/*
 * Translates between language codes and LanguageType through one table, in which a code's index is
 * the enum value.
 */
#include "engine/platform/DeviceLanguage.h"

#include <cctype>

#include "engine/platform/Device.h"

namespace engine {
namespace {

// The order must follow the LanguageType values, since both conversions use the index: "de" at 4
// is GERMAN.
constexpr const char* kCodes[] = {"en", "zh", "fr", "it", "de", "es", "nl", "ru", "ko", "ja",
                                  "hu", "pt", "ar", "nb", "pl", "tr", "uk", "hi", "th", "ro"};
constexpr int kCount = int(sizeof kCodes / sizeof kCodes[0]);

}  // namespace

LanguageType DeviceLanguage::get() { return fromCode(Device::getLanguageCode()); }

LanguageType DeviceLanguage::fromCode(const std::string& code) {
    // A third letter means another kind of code, so "deu" gives English, while "de_DE" passes
    // because '_' is no letter.
    if (code.size() < 2 || (code.size() > 2 && std::isalpha(static_cast<unsigned char>(code[2]))))
        return LanguageType::ENGLISH;
    std::string two;
    for (int i = 0; i < 2; ++i) two += char(std::tolower(static_cast<unsigned char>(code[i])));
    if (two == "no" || two == "nn") return LanguageType::NORWEGIAN;
    for (int i = 0; i < kCount; ++i)
        if (two == kCodes[i]) return LanguageType(i);
    return LanguageType::ENGLISH;
}

const char* DeviceLanguage::toCode(LanguageType language) {
    int i = int(language);
    return i >= 0 && i < kCount ? kCodes[i] : "en";
}

}  // namespace engine
