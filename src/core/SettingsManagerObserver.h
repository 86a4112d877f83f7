// Told by the settings store when the language has changed, after the string
// tables have been reloaded. Implementers register with
// SettingsManager::addObserver when created and remove themselves when destroyed.
#pragma once

#include "core/LanguageType.h"

namespace Game {

class SettingsManagerObserver {
public:
    virtual ~SettingsManagerObserver() = default;
    virtual void onLanguageChanged(LanguageType language) { (void)language; }
};

}  // namespace Game
