#include "core/SoundPackPaths.h"

#include "core/Localized.h"
#include "engine/platform/FileUtils.h"

namespace Game {

std::string soundPackFolder(LanguageType language) {
    std::string code = zq::localized::shared()->typeToLocale(language);
    if (language == LanguageType::English) return "sound/effects/sound_pack_" + code + "/";
    std::string writable = engine::FileUtils::getInstance()->getWritablePath();
    if (!writable.empty() && writable.back() == '/') writable.pop_back();
    return writable + "/" + code + "/sound_pack_" + code + "/";
}

}  // namespace Game
