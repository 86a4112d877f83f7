// The game names the engine's language enumeration without its namespace, as every
// table of languages (settings, sounds, catalogue, language screen) does.
#pragma once

#include "engine/platform/DeviceLanguage.h"

using LanguageType = engine::LanguageType;
