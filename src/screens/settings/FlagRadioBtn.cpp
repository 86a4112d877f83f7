/*
 * Builds one language row from a static table of keys and flags, and keeps its right-hand status
 * element in step with the download manager. The layout runs left to right, with each element
 * placed from the right edge of the one before, and the status width is set aside before the name
 * gets its room. The status element and the failure line are found by tag instead of through
 * members. A disabled Download button doubles as the record that a download was asked for, and the
 * observer callbacks read it to decide whether to offer the button again.
 */
#include "screens/settings/FlagRadioBtn.h"

#include "core/LocLabel.h"
#include "core/TextureManager.h"
#include "downloads/DownloadManager.h"
#include "engine/scene/Sprite.h"
#include "engine/ui/Button.h"
#include "engine/update/AssetUpdateManager.h"

using Game::TextureNames;

namespace {

struct Row {
    LanguageType language;
    const char* key;
    TextureNames flag;
};

// Name key and flag both come from this one table, so a language without a row gets the fallbacks
// of labelKey() and flagTexture().
constexpr Row kRows[] = {
    {LanguageType::ENGLISH, "English", TextureNames::LanguageEn},
    {LanguageType::CHINESE, "Chinese", TextureNames::LanguageZh},
    {LanguageType::FRENCH, "French", TextureNames::LanguageFr},
    {LanguageType::GERMAN, "German", TextureNames::LanguageDe},
    {LanguageType::SPANISH, "Spanish", TextureNames::LanguageEs},
    {LanguageType::DUTCH, "Dutch", TextureNames::LanguageNl},
    {LanguageType::RUSSIAN, "Russian", TextureNames::LanguageRu},
    {LanguageType::KOREAN, "Korean", TextureNames::LanguageKo},
    {LanguageType::JAPANESE, "Japanese", TextureNames::LanguageJa},
    {LanguageType::PORTUGUESE, "Portuguese", TextureNames::LanguagePt},
    {LanguageType::ARABIC, "Arabic", TextureNames::LanguageAr},
    {LanguageType::HINDI, "Hindi", TextureNames::LanguageHi},
    {LanguageType::THAI, "Thai", TextureNames::LanguageTh},
};

// Returns a pointer into the static table, so it stays valid for good; null means the language has
// no row, and callers must check for it.
const Row* rowOf(LanguageType language) {
    for (const Row& row : kRows)
        if (row.language == language) return &row;
    return nullptr;
}

const engine::Color4B kBlack(0, 0, 0, 255);
const engine::Color4B kFailureColour(200, 30, 30, 255);

}  // namespace

const char* FlagRadioBtn::labelKey(LanguageType language) {
    const Row* row = rowOf(language);
    return row ? row->key : "";
}

TextureNames FlagRadioBtn::flagTexture(LanguageType language) {
    const Row* row = rowOf(language);
    return row ? row->flag : TextureNames(0);
}

FlagRadioBtn* FlagRadioBtn::create(LanguageType language, Callback callback) {
    return engine::create<FlagRadioBtn>(language, std::move(callback));
}

// Registering here and unregistering in the destructor keeps the pair balanced even when init()
// returns false, so the manager is not left with a pointer to a destroyed row.
FlagRadioBtn::FlagRadioBtn() { Game::DownloadManager::shared()->addObserver(this); }

FlagRadioBtn::~FlagRadioBtn() {
    // Never creates the manager at shutdown.
    if (auto manager = Game::DownloadManager::sharedIfCreated()) manager->removeObserver(this);
}

bool FlagRadioBtn::init(LanguageType language, Callback callback) {
    if (!Widget::init()) return false;
    _language = language;
    _callback = std::move(callback);
    auto textures = Game::TextureManager::shared();

    // Radio, flag and name are anchored at the middle of their left edge, so x is where each one
    // starts and one height centres them all.
    _radio = textures->createSprite(TextureNames::LanguageNotSelected);
    _radio->setAnchorPoint(engine::Vec2(0, 0.5f));
    engine::Sprite* flag = textures->createSprite(flagTexture(language));
    flag->setAnchorPoint(engine::Vec2(0, 0.5f));
    const char* key = labelKey(language);
    _label = Game::LocLabel::createWithSystemFont(
        key, textures->getSystemFontName(Game::SystemFontNames::Default), kFontSize);
    if (!*key) _label->setString("");
    _label->setAnchorPoint(engine::Vec2(0, 0.5f));
    _label->setTextColor(kBlack);

    // The flag sets the row's height: a flag 50 high gives a row of 60. This must come before the
    // placing below, since h() and statusWidth() depend on it.
    setContentSize(engine::Size(kRowWidth, flag->h() * kRowHeightFactor));
    float middle = h() / 2;
    _radio->setPosition(0, middle);
    flag->setPosition(_radio->getRightEdge() + kGap, middle);
    _label->setPosition(flag->getRightEdge() + kGap, middle);
    // The name keeps clear of the status element at the right.
    _label->setDimensions(w() - statusWidth() - kGap - _label->getPosition().x, h());
    _label->setVerticalAlignment(engine::TextVAlignment::CENTER);
    _label->setFitToBox(kMinFontSize, 2);
    addChild(_radio);
    addChild(flag);
    addChild(_label);

    // Practically invisible, over the left half only: the radio, flag and name.
    _touchArea = engine::Button::create(textures->getTextureFileName(TextureNames::MiscWhitePixel));
    _touchArea->setScale9Enabled(true);
    _touchArea->setOpacity(1);
    _touchArea->setContentSize(engine::Size(w() / 2, h()));
    _touchArea->setAnchorPoint(engine::Vec2(0, 0));
    _touchArea->setPosition(0, 0);
    // A tap only reports the row to the callback; the radio mark stays as it is until setChecked()
    // or setUnchecked() is called.
    _touchArea->addClickEventListener([this](engine::Ref*) {
        if (_callback) _callback(this);
    });
    addChild(_touchArea);

    auto downloads = Game::DownloadManager::shared();
    if (downloads->isSoundPackInstalled(language)) {
        addInstalledLabel();
    } else {
        addDownloadBtn();
        // A failure from before this row existed is shown too. The call needs _label already
        // placed and sized, because the line takes its position and width from it.
        setFailureShown(downloads->hasDownloadFailed(language));
    }
    return true;
}

// Changes only this row's mark and flag: other rows are not unchecked and the callback is not
// called.
void FlagRadioBtn::setChecked() {
    _checked = true;
    _radio->setTexture(
        Game::TextureManager::shared()->getTextureFileName(TextureNames::LanguageSelected));
}

void FlagRadioBtn::setUnchecked() {
    _checked = false;
    _radio->setTexture(
        Game::TextureManager::shared()->getTextureFileName(TextureNames::LanguageNotSelected));
}

// Measured from the texture and not from the button, so the width is known before a button exists
// and is the same for the "Installed" label. With a 200 by 60 texture and a row 60 high, the
// result is 200 * 54 / 60 = 180. A texture of no height gives 0 instead of a division by zero.
float FlagRadioBtn::statusWidth() const {
    engine::Size button =
        Game::TextureManager::shared()->getRect(TextureNames::LanguageDownloadBtnBg).size;
    return button.height > 0 ? button.width * h() * kStatusHeightFactor / button.height : 0;
}

bool FlagRadioBtn::isPackBeingFetched() const {
    auto downloads = Game::DownloadManager::shared();
    engine::AssetUpdateManager* manager = downloads->getUpdateManager(_language);
    return manager && manager->isRunning();
}

// Removing the tagged child first keeps a single status element, whichever kind was there. The
// failure line is left alone, so a failed download can show both.
void FlagRadioBtn::addDownloadBtn() {
    removeChildByTag(kStatusTag);
    auto textures = Game::TextureManager::shared();
    auto* button =
        engine::Button::create(textures->getTextureFileName(TextureNames::LanguageDownloadBtnBg));
    button->setAnchorPoint(engine::Vec2(1, 0.5f));
    if (button->h() > 0) button->setScale(h() * kStatusHeightFactor / button->h());
    button->setPosition(w(), h() / 2);
    button->setTag(kStatusTag);
    auto* label = Game::LocLabel::createWithSystemFont(
        "Download", textures->getSystemFontName(Game::SystemFontNames::Default), kFontSize);
    label->setTextColor(kBlack);
    label->setPosition(button->w() / 2, button->h() / 2);
    label->setDimensions(button->w() - 2 * kGap, button->h());
    label->setAlignment(engine::TextHAlignment::CENTER, engine::TextVAlignment::CENTER);
    label->setFitToBox(kMinFontSize, 1);
    button->addChild(label);
    // The download is started last: should a callback arrive during that call, it finds the button
    // already disabled and may replace it, so nothing after the call may use `button`.
    button->addClickEventListener([this, button](engine::Ref*) {
        setFailureShown(false);
        button->setEnabled(false);
        button->setOpacity(kDimmedOpacity);
        Game::DownloadManager::shared()->downloadSoundPack(_language);
    });
    addChild(button);
    // A pack already on its way (from the home screen, or an earlier popup) is not
    // asked for twice.
    if (isPackBeingFetched()) {
        button->setEnabled(false);
        button->setOpacity(kDimmedOpacity);
    }
}

void FlagRadioBtn::addInstalledLabel() {
    removeChildByTag(kStatusTag);
    setFailureShown(false);
    auto* label = Game::LocLabel::createWithSystemFont(
        "Installed",
        Game::TextureManager::shared()->getSystemFontName(Game::SystemFontNames::Default),
        kFontSize);
    label->setOpacity(kDimmedOpacity);
    label->setTextColor(kBlack);
    label->setDimensions(statusWidth(), h());
    label->setAlignment(engine::TextHAlignment::RIGHT, engine::TextVAlignment::CENTER);
    label->setFitToBox(kMinFontSize, 1);
    label->setAnchorPoint(engine::Vec2(1, 0.5f));
    label->setPosition(w(), h() / 2);
    label->setTag(kStatusTag);
    addChild(label);
}

// The call names no language, so the row asks about its own pack whichever download ended.
void FlagRadioBtn::onDownloadingFinished() {
    if (Game::DownloadManager::shared()->isSoundPackInstalled(_language)) {
        addInstalledLabel();
        return;
    }
    // A download of this row's pack that ended without it, and is not being tried
    // again: the parent may try once more.
    auto* button = dynamic_cast<engine::Button*>(getChildByTag(kStatusTag));
    // The cast gives null for the "Installed" label, and an enabled button means this row was not
    // waiting; in both cases nothing changes.
    if (button && !button->isEnabled() && !isPackBeingFetched()) addDownloadBtn();
}

void FlagRadioBtn::onDownloadingFailed(LanguageType language) {
    if (language != _language) return;
    // Active again (a failed manifest ends the download without a finish).
    auto* button = dynamic_cast<engine::Button*>(getChildByTag(kStatusTag));
    if (button && !button->isEnabled() && !isPackBeingFetched()) addDownloadBtn();
    setFailureShown(true);
}

// The tagged child itself is the state, so there is no separate flag to keep in step.
bool FlagRadioBtn::isFailureShown() const { return getChildByTag(kFailureTag) != nullptr; }

void FlagRadioBtn::setFailureShown(bool shown) {
    // Repeated calls with the same value do nothing, which prevents a second line from being
    // stacked on the first.
    if (shown == isFailureShown()) return;
    if (!shown) {
        removeChildByTag(kFailureTag);
        return;
    }
    auto* line = Game::LocLabel::createWithSystemFont(
        kFailureKey,
        Game::TextureManager::shared()->getSystemFontName(Game::SystemFontNames::Default),
        kFailureFontSize);
    line->setTextColor(kFailureColour);
    // Under the name, in the room the name keeps clear of the status element.
    const engine::Vec2 name = _label->getPosition();
    line->setAnchorPoint(engine::Vec2(0, 0));
    // Takes the name's width and the bottom third of the row: 20 of a height of 60.
    line->setDimensions(_label->getDimensions().width, h() / 3);
    line->setVerticalAlignment(engine::TextVAlignment::BOTTOM);
    line->setFitToBox(kMinFontSize, 1);
    line->setPosition(name.x, 0);
    line->setTag(kFailureTag);
    addChild(line);
}
