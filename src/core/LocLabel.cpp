#include "core/LocLabel.h"

#include "core/Localized.h"
#include "core/SettingsManager.h"

namespace Game {

LocLabel::LocLabel() { SettingsManager::shared()->addObserver(this); }

LocLabel::~LocLabel() {
    // The store may be gone already when labels are freed at the very end.
    if (auto settings = SettingsManager::sharedIfCreated()) settings->removeObserver(this);
}

LocLabel* LocLabel::createWithSystemFont(std::string key, std::string fontName, float fontSize) {
    auto* label = new LocLabel();
    label->init();
    label->setSystemFontName(fontName);
    label->setSystemFontSize(fontSize);
    label->setDimensions(0, 0);
    label->setKey(std::move(key));
    label->autorelease();
    return label;
}

void LocLabel::setKey(std::string key) {
    _key = std::move(key);
    setString(zq::localized::shared()->getLocString(_key.c_str()));
}

void LocLabel::onLanguageChanged(LanguageType) {
    setString(zq::localized::shared()->getLocString(_key.c_str()));
}

}  // namespace Game
