// Where the voice pack of a language lies. English ships inside the assets; the
// other languages are installed by the pack downloads into the writable
// directory, one folder per language code.
#pragma once

#include <string>

#include "core/LanguageType.h"

namespace Game {

// The pack folder, ending with '/': "sound/effects/sound_pack_en/" for English,
// W + "/" + c + "/sound_pack_" + c + "/" otherwise (W: the writable directory
// without its closing '/', c: the language code).
std::string soundPackFolder(LanguageType language);

}  // namespace Game
