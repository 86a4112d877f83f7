// Where the voice pack of each language lies. English ships inside the assets;
// the other languages are installed by the pack downloads into the writable
// directory, one folder per language code.
#pragma once

#include <string>
#include <vector>

#include "core/LanguageType.h"

namespace Game {

struct SoundPack {
    LanguageType language;
    std::string code;    // "en", "fr", ...
    std::string folder;  // ends with '/'
};

// The pack of every supported language, in the supported order. The folder is
// "sound/effects/sound_pack_en/" for English and W + "/" + c + "/sound_pack_" + c
// + "/" otherwise (W: the writable directory without its closing '/', c: the code).
std::vector<SoundPack> getSoundPacks();

}  // namespace Game
