/*
 * Builds the voice-pack list afresh at each call by turning every supported language into a locale
 * code and a folder path.
 */
#include "core/SoundPackPaths.h"

#include "core/Localized.h"
#include "core/SettingsManager.h"
#include "engine/base/Concat.h"
#include "engine/platform/FileUtils.h"

namespace Game {

std::vector<SoundPack> getSoundPacks() {
    auto strings = zq::localized::shared();
    std::string writable = engine::FileUtils::getInstance()->getWritablePath();
    // One closing slash is dropped because the join below adds its own: "/data/files/" with code
    // "fr" gives "/data/files/fr/sound_pack_fr/".
    if (!writable.empty() && writable.back() == '/') writable.pop_back();
    std::vector<SoundPack> packs;
    for (LanguageType language : SettingsManager::getSupportedLanguages()) {
        std::string code = strings->typeToLocale(language);
        std::string folder = language == LanguageType::ENGLISH
                                 ? "sound/effects/sound_pack_" + code + "/"
                                 : engine::concat(writable, "/", code, "/sound_pack_", code, "/");
        packs.push_back({language, code, std::move(folder)});
    }
    return packs;
}

}  // namespace Game
