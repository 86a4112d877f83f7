// Game::SettingsManager: the parent's choices and a few facts about earlier runs,
// kept in the engine's key-value store and flushed at every change.
//
// One instance per process, created on the first shared() and kept until the
// process ends (releaseShared() exists for tests). Engine thread only.
#pragma once

#include <memory>
#include <set>
#include <vector>

#include "core/LanguageType.h"
#include "core/SettingsManagerObserver.h"
#include "platform/ObserverSet.h"

namespace Game {

class SettingsManager {
public:
    static std::shared_ptr<SettingsManager> shared();
    // The instance if it exists; never creates one (for observers going away).
    static std::shared_ptr<SettingsManager> sharedIfCreated();
    static void releaseShared();

    // The thirteen languages the game offers, in the order every language table
    // and the language screen use.
    static std::vector<LanguageType> getSupportedLanguages();
    static bool isLanguageSupported(LanguageType language);

    SettingsManager();

    LanguageType getLanguage() const { return _language; }
    bool isPronounceWordsEnabled() const { return _pronounceWords; }
    bool isShowTitlesEnabled() const { return _showTitles; }
    bool isSlideshowEnabled() const { return _slideshow; }
    bool isAchievementsAnimEnabled() const { return _achievementsAnim; }
    bool isRated() const { return _rated; }
    bool isFirstLaunch() const { return _firstLaunch; }
    int getLaunchCount() const { return _launchCount; }

    void setPronounceWordsEnabled(bool enabled);
    void setShowTitlesEnabled(bool enabled);
    void setSlideshowEnabled(bool enabled);
    void setAchievementsAnimEnabled(bool enabled);
    // Once rated, always rated.
    void setRated();
    // Saves, reloads the strings, then tells every observer.
    void setLanguage(LanguageType language);
    void save();

    // Each observer is kept once; one removed while others are being told is not
    // told afterwards.
    void addObserver(SettingsManagerObserver* observer);
    void removeObserver(SettingsManagerObserver* observer);

    // The game plays at full volume: there is nothing to apply. Start-up calls it
    // so that volume settings, should they come, take effect at the same point.
    void updateSoundAndMusicVolume();

private:
    zq::ObserverSet<SettingsManagerObserver> _observers;
    bool _firstLaunch = false;
    LanguageType _language = LanguageType::ENGLISH;
    bool _pronounceWords = false;
    bool _showTitles = false;
    bool _slideshow = false;
    bool _achievementsAnim = false;
    bool _rated = false;
    int _launchCount = 0;
};

}  // namespace Game
