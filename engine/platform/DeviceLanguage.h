// The engine's language enumeration (with the game's Hindi and Thai) and the device
// language mapped onto it by two-letter code. The host names the device language
// (--language, else the environment) through Device::setLanguageCode.
#pragma once

#include <string>

namespace engine {

enum class LanguageType : int {
    ENGLISH = 0,
    CHINESE = 1,
    FRENCH = 2,
    ITALIAN = 3,
    GERMAN = 4,
    SPANISH = 5,
    DUTCH = 6,
    RUSSIAN = 7,
    KOREAN = 8,
    JAPANESE = 9,
    HUNGARIAN = 10,
    PORTUGUESE = 11,
    ARABIC = 12,
    NORWEGIAN = 13,
    POLISH = 14,
    TURKISH = 15,
    UKRAINIAN = 16,
    HINDI = 17,
    THAI = 18,
    ROMANIAN = 19,
};

class DeviceLanguage {
public:
    // The device language; English when its code is none of the table's.
    static LanguageType get();
    // By the first two letters, any case ("de", "DE", "de_DE.UTF-8", "pt-BR");
    // Norwegian also answers to "no" and "nn". Unknown codes give English.
    static LanguageType fromCode(const std::string& code);
    // The two-letter code of a language ("en" for values outside the table).
    static const char* toCode(LanguageType language);
};

}  // namespace engine
