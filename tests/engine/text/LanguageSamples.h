// One line of every language the game offers, as the game hands it to a label:
// Arabic already reversed into visual order.
#pragma once

#include <string>
#include <vector>

#include "engine/text/UnicodeText.h"

namespace enginetest {

struct LanguageSample {
    const char* code;
    std::string text;
};

inline std::string reversedCodePoints(const std::string& utf8) {
    std::u32string cps = engine::unicode::decodeUtf8(utf8);
    return engine::unicode::encodeUtf8(std::u32string(cps.rbegin(), cps.rend()));
}

inline const std::vector<LanguageSample>& languageSamples() {
    static const std::vector<LanguageSample> samples = {
        {"ar", reversedCodePoints("انقر على حيوان")},
        {"de", "Tippe auf ein Tier: Größe, Bär"},
        {"en", "Tap on an animal"},
        {"es", "¡Toca un animal! Niño, pingüino"},
        {"fr", "Touche un animal : éléphant, œuf"},
        {"hi", "किसी जानवर पर टैप करें"},
        {"ja", "どうぶつをタップしてね。動物"},
        {"ko", "동물을 탭하세요"},
        {"nl", "Tik op een dier: ijsbeer"},
        {"pt", "Toque em um animal: coração, leão"},
        {"ru", "Нажми на животное: ёжик"},
        {"th", "แตะที่สัตว์ ช้างน้ำ"},
        {"zh", "点击一个动物：熊猫"},
    };
    return samples;
}

}  // namespace enginetest
