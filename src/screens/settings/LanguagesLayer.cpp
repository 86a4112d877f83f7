/*
 * Builds the language popup, animates it in and out, and applies the language the user taps.
 * init() creates the panel and its rows, and each row's callback leads to chooseLanguage(), which
 * stores the choice and may offer a download. The dimming runs as an action on the layer, while
 * growing, shrinking and fading the contents run on the panel. Once close() has set _closing,
 * further taps and closes are ignored and a window change only recentres the panel.
 */
#include "screens/settings/LanguagesLayer.h"

#include <algorithm>

#include "core/Localized.h"
#include "core/SettingsManager.h"
#include "core/TextureManager.h"
#include "downloads/DownloadManager.h"
#include "engine/actions/ActionEase.h"
#include "engine/actions/ActionInstant.h"
#include "engine/actions/ActionInterval.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scale9Sprite.h"
#include "engine/ui/LayoutParameter.h"
#include "engine/ui/ScrollView.h"
#include "platform/Helper.h"
#include "screens/settings/FlagRadioBtn.h"
#include "ui/IconButton.h"
#include "ui/ViewSettings.h"

using Game::SettingsManager;

namespace {
const engine::Size kPanelSize(700, 500);
// The panel's opening animation, stopped when the window changes under it.
constexpr int kOpeningTag = 0x6f70;
}  // namespace

LanguagesLayer* LanguagesLayer::create() { return engine::create<LanguagesLayer>(); }

bool LanguagesLayer::init() {
    if (!initWithColor(engine::Color4B(0, 0, 0, 0))) return false;
    setTag(kTag);
    engine::Size win = engine::Director::getInstance()->getVisibleSize();
    float g = Game::ViewSettings::getGuiScale();
    auto textures = Game::TextureManager::shared();

    _panel = engine::Scale9Sprite::create(
        textures->getTextureFileName(Game::TextureNames::MiscWhitePixel));
    _panel->setContentSize(kPanelSize);
    _panel->setScale(g * kClosedPanelScale);
    _panel->setPosition(win.width / 2, win.height / 2);
    // Lets the close button and the rows fade with the panel, which starts at opacity 0.
    _panel->setCascadeOpacityEnabled(true);
    _panel->setOpacity(0);
    addChild(_panel);

    // Runs on the layer itself, so for these 0.2 s SettingsScene::onBackKey() counts a running
    // action and goes home instead of closing the popup.
    runAction(engine::FadeTo::create(kAnimationTime, kDimmedOpacity));
    engine::Action* opening = engine::EaseExponentialOut::create(engine::Spawn::create({
        engine::ScaleTo::create(kAnimationTime, g),
        engine::FadeIn::create(kAnimationTime),
    }));
    opening->setTag(kOpeningTag);
    _panel->runAction(opening);

    auto* closeButton = Game::IconButton::create(Game::IconButtonType::Close,
                                                 [this](Game::IconButton*, bool) { close(); });
    closeButton->setPosition(0, kPanelSize.height);
    closeButton->setScale(Game::IconButton::scaleMultiplier());
    _panel->addChild(closeButton);

    // Rows are built first: the list's size is theirs.
    const std::vector<LanguageType> languages = SettingsManager::getSupportedLanguages();
    const LanguageType current = SettingsManager::shared()->getLanguage();
    for (LanguageType language : languages) {
        FlagRadioBtn* row = FlagRadioBtn::create(
            language, [this](FlagRadioBtn* tapped) { chooseLanguage(tapped); });
        row->setUnchecked();
        auto* parameter = engine::LinearLayoutParameter::create();
        parameter->setGravity(engine::LinearLayoutParameter::LinearGravity::LEFT);
        row->setLayoutParameter(parameter);
        _buttons.push_back(row);
        // If the current language is not among the supported ones, no row is checked and
        // showChosenRow() leaves the list unscrolled.
        if (language == current) row->setChecked();
    }
    // The empty case keeps front() from being called on an empty vector; the row height is then 0.
    engine::Size row = _buttons.empty() ? engine::Size(FlagRadioBtn::kRowWidth, 0)
                                        : _buttons.front()->getContentSize();
    _list = engine::ScrollView::create();
    _list->setDirection(engine::ScrollView::Direction::VERTICAL);
    _list->setLayoutType(engine::Layout::Type::VERTICAL);
    _list->setInertiaScrollEnabled(true);
    _list->setAnchorPoint(engine::Vec2(0.5f, 0.5f));
    _list->setPosition(kPanelSize.width / 2, kPanelSize.height / 2);
    _list->setContentSize(engine::Size(row.width, kPanelSize.height * kListHeightFactor));
    _list->setInnerContainerSize(engine::Size(row.width, row.height * languages.size()));
    for (FlagRadioBtn* button : _buttons) _list->addChild(button);
    _panel->addChild(_list);
    showChosenRow(row.height);
    return true;
}

// Needs the list's view and inner sizes set first. With 13 rows of height 60 the inner height is
// 780 and the view 435, so room is 345; row 6 gives 6.5 * 60 - 217.5 = 172.5, which is 50 percent.
void LanguagesLayer::showChosenRow(float rowHeight) {
    const float view = _list->getContentSize().height;
    const float room = _list->getInnerContainerSize().height - view;
    // Rows that all fit need no scrolling, and returning here also avoids dividing by zero below.
    if (room <= 0) return;
    for (size_t i = 0; i < _buttons.size(); ++i) {
        if (!_buttons[i]->isChecked()) continue;
        // The chosen row in the middle of the view, as far as the list goes.
        float fromTop = (float(i) + 0.5f) * rowHeight - view / 2;
        // Rows near either end cannot be centred: in that example row 0 gives -187.5 and becomes
        // 0, row 12 gives 532.5 and becomes 345.
        fromTop = std::clamp(fromTop, 0.0f, room);
        _list->scrollToPercentVertical(fromTop / room * 100, 0, false);
        return;
    }
}

void LanguagesLayer::layOutForWindow() {
    ModalLayer::layOutForWindow();
    engine::Size win = engine::Director::getInstance()->getVisibleSize();
    _panel->setPosition(win.width / 2, win.height / 2);
    if (_closing) return;
    // A running opening would keep scaling towards the old GUI scale. Stopping it also cuts the
    // fade short, so full opacity is set by hand.
    if (_panel->getActionByTag(kOpeningTag)) {
        _panel->stopActionByTag(kOpeningTag);
        _panel->setOpacity(255);
    }
    _panel->setScale(Game::ViewSettings::getGuiScale());
}

void LanguagesLayer::close() {
    if (_closing) return;
    _closing = true;
    float g = Game::ViewSettings::getGuiScale();
    // An unfinished opening would otherwise compete with the closing over scale and opacity.
    _panel->stopAllActions();
    _panel->runAction(engine::EaseExponentialIn::create(engine::Spawn::create({
        engine::ScaleTo::create(kAnimationTime, g * kClosedPanelScale),
        engine::FadeOut::create(kAnimationTime),
    })));
    // Ends the dimming before the fade out starts. Both closing animations last kAnimationTime,
    // and RemoveSelf comes last so that the panel has time to shrink.
    stopAllActions();
    runAction(engine::Sequence::create(
        {engine::FadeOut::create(kAnimationTime), engine::RemoveSelf::create()}));
}

void LanguagesLayer::chooseLanguage(FlagRadioBtn* row) {
    if (_closing) return;
    // Clearing every row first leaves just the tapped one checked, even when it was checked
    // already.
    for (FlagRadioBtn* button : _buttons) button->setUnchecked();
    row->setChecked();
    const LanguageType language = row->getLanguage();
    // Set before the sound pack query below, which asks about the current language.
    SettingsManager::shared()->setLanguage(language);

    auto downloads = Game::DownloadManager::shared();
    if (downloads->isSoundPackForCurrentLangaugeInstalled() || downloads->isDownloading() ||
        language == LanguageType::ENGLISH)
        return;
    // The dialog outlives this popup; its answer reads the language then current.
    auto strings = zq::localized::shared();
    zq::Helper::shared()->showDialogBox(
        "", strings->getLocString("Do you want to download the sounds of this language?"),
        strings->getLocString("OK"), strings->getLocString("Later"),
        [](zq::Helper::DialogBoxButtons button) {
            if (button != zq::Helper::DialogBoxButtons::First) return;
            Game::DownloadManager::shared()->downloadSoundPack(
                SettingsManager::shared()->getLanguage());
        });
}
