/*
 * Stores the key and not just its text, so the text can be looked up again at any time. Setting a
 * key and a language change both take the text from the string tables and hand it to the label.
 */
#include "core/LocLabel.h"

#include "core/Localized.h"
#include "core/SettingsManager.h"

namespace Game {

LocLabel::LocLabel() { SettingsManager::shared()->addObserver(this); }

LocLabel::~LocLabel() {
    // The store may be gone already when labels are freed at the very end.
    if (auto settings = SettingsManager::sharedIfCreated()) settings->removeObserver(this);
}

LocLabel* LocLabel::createWithSystemFont(std::string key, const std::string& fontName,
                                         float fontSize) {
    return engine::create<LocLabel>(std::move(key), fontName, fontSize);
}

bool LocLabel::init(std::string key, const std::string& fontName, float fontSize) {
    if (!Label::init()) return false;
    setSystemFontName(fontName);
    setSystemFontSize(fontSize);
    setDimensions(0, 0);
    setKey(std::move(key));
    return true;
}

void LocLabel::setKey(std::string key) {
    _key = std::move(key);
    setString(zq::localized::shared()->getLocString(_key.c_str()));
}

// The argument is not used: the text comes from whatever table is current, so the tables must be
// switched before this is called.
void LocLabel::onLanguageChanged(LanguageType) {
    setString(zq::localized::shared()->getLocString(_key.c_str()));
}

}  // namespace Game
