#include "core/SettingsManager.h"

#include <algorithm>
#include <climits>

#include "core/Localized.h"
#include "engine/base/ServiceRegistry.h"
#include "engine/storage/KeyValueStore.h"

namespace Game {

namespace {

// Stored keys; their names are those of the released game and must not change.
constexpr const char* kLanguageKey = "frf34345654366";
constexpr const char* kPronounceWordsKey = "fdsfsdgdrgfdgd";
constexpr const char* kShowTitlesKey = "gdgdfdg444";
constexpr const char* kSlideshowKey = "g5576556u8hh";
constexpr const char* kAchievementsAnimKey = "fff4446t546456";
constexpr const char* kRatedKey = "ffgregg3g34g";
constexpr const char* kFirstLaunchKey = "fdsfffrewferferf";
constexpr const char* kLaunchCounterKey = "fsdf4334t4354747y4y";

const std::vector<LanguageType> kSupportedLanguages = {
    LanguageType::ARABIC,  LanguageType::GERMAN,     LanguageType::ENGLISH,  LanguageType::SPANISH,
    LanguageType::FRENCH,  LanguageType::HINDI,      LanguageType::JAPANESE, LanguageType::KOREAN,
    LanguageType::DUTCH,   LanguageType::PORTUGUESE, LanguageType::RUSSIAN,  LanguageType::THAI,
    LanguageType::CHINESE,
};

engine::KeyValueStore* store() { return engine::KeyValueStore::getInstance(); }

}  // namespace

std::shared_ptr<SettingsManager> SettingsManager::shared() {
    return engine::ServiceRegistry::obtain<SettingsManager>(
        [] { return std::make_shared<SettingsManager>(); });
}

std::shared_ptr<SettingsManager> SettingsManager::sharedIfCreated() {
    return engine::ServiceRegistry::find<SettingsManager>();
}

void SettingsManager::releaseShared() { engine::ServiceRegistry::release<SettingsManager>(); }

std::vector<LanguageType> SettingsManager::getSupportedLanguages() { return kSupportedLanguages; }

bool SettingsManager::isLanguageSupported(LanguageType language) {
    return std::find(kSupportedLanguages.begin(), kSupportedLanguages.end(), language) !=
           kSupportedLanguages.end();
}

SettingsManager::SettingsManager() {
    auto* kv = store();
    auto strings = zq::localized::shared();
    _firstLaunch = kv->getBoolForKey(kFirstLaunchKey, true);
    if (_firstLaunch) {
        kv->setBoolForKey(kFirstLaunchKey, false);
        _language = strings->getCurrentLanguage();
        if (!isLanguageSupported(_language)) {
            _language = LanguageType::ENGLISH;
            strings->setLocalization(_language);
        }
        kv->setIntegerForKey(kLanguageKey, int(_language));
        kv->flush();
    } else {
        _language = LanguageType(kv->getIntegerForKey(kLanguageKey, 0));
        // A value no language of this game has (written by another version, or
        // damaged) would leave the game without voices; such a run uses English.
        // The stored value is left as it is until the parent picks a language.
        if (!isLanguageSupported(_language)) _language = LanguageType::ENGLISH;
        strings->setLocalization(_language);
    }
    _pronounceWords = kv->getBoolForKey(kPronounceWordsKey, true);
    _showTitles = kv->getBoolForKey(kShowTitlesKey, true);
    _slideshow = kv->getBoolForKey(kSlideshowKey, false);
    _achievementsAnim = kv->getBoolForKey(kAchievementsAnimKey, true);
    _rated = kv->getBoolForKey(kRatedKey, false);

    // A negative count from a damaged store counts as none; the counter stops at
    // its largest value rather than wrapping round.
    _launchCount = std::max(0, kv->getIntegerForKey(kLaunchCounterKey, 0));
    kv->setIntegerForKey(kLaunchCounterKey, _launchCount == INT_MAX ? INT_MAX : _launchCount + 1);
    kv->flush();
    updateSoundAndMusicVolume();
}

void SettingsManager::setPronounceWordsEnabled(bool enabled) {
    _pronounceWords = enabled;
    save();
}

void SettingsManager::setShowTitlesEnabled(bool enabled) {
    _showTitles = enabled;
    save();
}

void SettingsManager::setSlideshowEnabled(bool enabled) {
    _slideshow = enabled;
    save();
}

void SettingsManager::setAchievementsAnimEnabled(bool enabled) {
    _achievementsAnim = enabled;
    save();
}

void SettingsManager::setRated() {
    _rated = true;
    save();
}

void SettingsManager::setLanguage(LanguageType language) {
    _language = language;
    save();
    zq::localized::shared()->setLocalization(language);
    // Observers may remove other observers (a label removed by its button's
    // reaction); the set skips whoever has left meanwhile.
    _observers.notify(
        [language](SettingsManagerObserver* observer) { observer->onLanguageChanged(language); });
}

void SettingsManager::save() {
    auto* kv = store();
    kv->setIntegerForKey(kLanguageKey, int(_language));
    kv->setBoolForKey(kPronounceWordsKey, _pronounceWords);
    kv->setBoolForKey(kShowTitlesKey, _showTitles);
    kv->setBoolForKey(kSlideshowKey, _slideshow);
    kv->setBoolForKey(kAchievementsAnimKey, _achievementsAnim);
    kv->setBoolForKey(kRatedKey, _rated);
    kv->flush();
}

void SettingsManager::addObserver(SettingsManagerObserver* observer) { _observers.add(observer); }

void SettingsManager::removeObserver(SettingsManagerObserver* observer) {
    _observers.remove(observer);
}

void SettingsManager::updateSoundAndMusicVolume() {}

}  // namespace Game
