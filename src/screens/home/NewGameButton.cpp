/*
 * Two frames alternate on the sign while its label blinks red and white, and a press is timed from
 * touch down to touch up. init calls addAnimation for the label and both endless actions; a
 * language change tears these down and calls it again. The touch listener pauses the actions when
 * a press starts, and both ways a touch can finish resume them. The length of the press then
 * decides between a warning box and opening a URL.
 */
#include "screens/home/NewGameButton.h"

#include <moxalo/BuildSettings.h>

#include <cmath>

#include "core/LocLabel.h"
#include "core/SettingsManager.h"
#include "core/TextureManager.h"
#include "engine/actions/ActionInstant.h"
#include "engine/actions/ActionInterval.h"
#include "engine/actions/ActionManager.h"
#include "engine/base/Clock.h"
#include "engine/events/EventDispatcher.h"
#include "engine/events/EventListener.h"
#include "engine/events/Touch.h"
#include "engine/scene/SpriteFrame.h"
#include "platform/Helper.h"
#include "ui/WarningMessageBox.h"

using Game::TextureNames;

namespace {
constexpr const char* kLabelKey = "New Game";
constexpr const char* kHoldLongerKey = "Long press and hold for 3 seconds to open";
constexpr float kLabelFontSize = 35;
const engine::Vec2 kLabelPosition(107, 49);
constexpr float kLabelWidth = 171;
// The label's box: the part of the sign's rounded body that a text centred at the
// label's position may fill. Longer texts shrink to it, on one or two lines.
constexpr float kLabelHeight = 64;
constexpr float kLabelMinFontSize = 16;
constexpr int kLabelMaxLines = 2;
}  // namespace

NewGameButton* NewGameButton::create() { return engine::create<NewGameButton>(); }

NewGameButton::NewGameButton() { Game::SettingsManager::shared()->addObserver(this); }

NewGameButton::~NewGameButton() {
    // The settings store may not exist when the sign is destroyed, and then there is nothing to
    // unregister from.
    if (auto settings = Game::SettingsManager::sharedIfCreated()) settings->removeObserver(this);
}

bool NewGameButton::init() {
    if (!Sprite::init()) return false;
    setTexture(Game::TextureManager::shared()->getTextureFileName(TextureNames::HomeNewGame1));
    addAnimation();

    auto* listener = engine::EventListenerTouchOneByOne::create();
    listener->setSwallowTouches(true);
    listener->onTouchBegan = [this](engine::Touch* touch, engine::Event*) {
        if (!contains(touch)) return false;
        _actionManager->pauseTarget(this);  // the blinking stops while held
        _pressStart = engine::Clock::nowMilliseconds();
        return true;
    };
    listener->onTouchEnded = [this](engine::Touch* touch, engine::Event*) {
        onTouchFinished(touch);
    };
    // A cancelled touch only restarts the blinking: it does not call _onPressed and opens nothing,
    // however long it was held.
    listener->onTouchCancelled = [this](engine::Touch*, engine::Event*) {
        _actionManager->resumeTarget(this);
    };
    _eventDispatcher->addEventListenerWithSceneGraphPriority(listener, this);
    return true;
}

void NewGameButton::addAnimation() {
    auto textures = Game::TextureManager::shared();
    // A label that is still there is kept, but the two endless actions below are started on every
    // call, so earlier ones must be stopped first, as onLanguageChanged does.
    if (!_label) {
        _label = Game::LocLabel::createWithSystemFont(
            kLabelKey, textures->getSystemFontName(Game::SystemFontNames::Default), kLabelFontSize);
        _label->setPosition(kLabelPosition);
        _label->setDimensions(kLabelWidth, kLabelHeight);
        _label->setAlignment(engine::TextHAlignment::CENTER, engine::TextVAlignment::CENTER);
        _label->setFitToBox(kLabelMinFontSize, kLabelMaxLines);
        _label->enableOutline(engine::Color4B::BLACK, 1);
        addChild(_label);
    }

    std::vector<engine::SpriteFrame*> frames;
    for (TextureNames name : {TextureNames::HomeNewGame1, TextureNames::HomeNewGame2}) {
        Game::TextureInfo info = textures->getTextureInfo(name);
        if (auto* frame = engine::SpriteFrame::create(info.fileName, info.rect))
            frames.push_back(frame);
    }
    runAction(engine::RepeatForever::create(
        engine::Animate::create(engine::Animation::create(frames, kFrameDelay))));

    // The blinking captures this bare pointer and not the member, so it must not run once the
    // label is removed. One cycle is 0.5 s red and 0.5 s white, as long as one round of the two
    // frames.
    Game::LocLabel* label = _label;
    runAction(engine::RepeatForever::create(engine::Sequence::create({
        engine::CallFunc::create([label] { label->setColor(engine::Color3B::RED); }),
        engine::DelayTime::create(kBlinkDelay),
        engine::CallFunc::create([label] { label->setColor(engine::Color3B::WHITE); }),
        engine::DelayTime::create(kBlinkDelay),
    })));
}

void NewGameButton::onLanguageChanged(LanguageType) {
    // Everything is rebuilt, the label in the new language included; the blinking
    // that referred to the old label stops with the other actions.
    removeAllChildren();
    // Cleared so that addAnimation makes a new label and does not go on using the removed one.
    _label = nullptr;
    stopAllActions();
    setTexture(Game::TextureManager::shared()->getTextureFileName(TextureNames::HomeNewGame1));
    addAnimation();
}

bool NewGameButton::contains(const engine::Touch* touch) const {
    return containsWorldPoint(touch->getLocation());
}

void NewGameButton::onTouchFinished(engine::Touch* touch) {
    // This comes before the position test, so a finger that slid off the sign still gets the
    // blinking back.
    _actionManager->resumeTarget(this);
    if (!contains(touch)) return;
    if (_onPressed) _onPressed();
    // The hold is measured when the finger lifts, so nothing opens while it is still down. A press
    // of 2999 ms shows the box, one of 3000 ms goes on to the link.
    if (engine::Clock::nowMilliseconds() - _pressStart < kLongPressMilliseconds) {
        // The box is added beside the sign and not inside it, so a language change, which removes
        // the sign's children, leaves it alone.
        getParent()->addChild(Game::WarningMessageBox::create(kHoldLongerKey, false));
        return;
    }
    zq::Helper::shared()->openUrl(moxalo::settings::kNewGameUrl);
}
