// The languages the engine can report for the device, with the values the game
// stores. Hindi and Thai come after the older entries, so stored values never move.
#pragma once

#include <string>

namespace engine {

enum class LanguageType {
    English = 0,
    Chinese = 1,
    French = 2,
    Italian = 3,
    German = 4,
    Spanish = 5,
    Dutch = 6,
    Russian = 7,
    Korean = 8,
    Japanese = 9,
    Hungarian = 10,
    Portuguese = 11,
    Arabic = 12,
    Norwegian = 13,
    Polish = 14,
    Turkish = 15,
    Ukrainian = 16,
    Hindi = 17,
    Thai = 18,
    Romanian = 19,
};

// The language of a two-letter code ("de" -> German); English for any other code.
LanguageType languageTypeFromCode(const std::string& code);
// The device's system language (Device::getLanguageCode() mapped by its code).
LanguageType getDeviceLanguage();

}  // namespace engine
