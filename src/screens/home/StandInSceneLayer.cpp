/*
 * Lays out a picture that fills the window, a panel with a title and one icon button whose tap
 * calls leave. leave lets only the first request through to goHome, which the subclass supplies.
 */
#include "screens/home/StandInSceneLayer.h"

#include <algorithm>

#include "app/ViewSettings.h"
#include "core/TextureManager.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scale9Sprite.h"
#include "engine/scene/Sprite.h"
#include "engine/text/Label.h"
#include "ui/IconButton.h"

namespace Game {

namespace {
const engine::Size kPanelSize(640, 180);
constexpr float kTitleSize = 70;
constexpr float kMargin = 10;
}  // namespace

bool StandInSceneLayer::initStandIn(TextureNames background, const std::string& title,
                                    IconButtonType button, const engine::Vec2& anchor) {
    if (!Layer::init()) return false;
    engine::Size win = engine::Director::getInstance()->getVisibleSize();
    float g = ViewSettings::getGuiScale();
    auto textures = TextureManager::shared();

    // The picture covers the window whatever its shape.
    engine::Sprite* picture = textures->createSprite(background);
    // The larger ratio wins, so both directions are filled and the excess runs past the window. A
    // 1000 by 500 picture in a 1500 by 1000 window needs 1.5 and 2, and takes 2.
    picture->setScale(std::max(win.width / picture->w(), win.height / picture->h()));
    picture->setPosition(win.width / 2, win.height / 2);
    addChild(picture);

    auto* panel =
        engine::Scale9Sprite::create(textures->getTextureFileName(TextureNames::MiscWhitePixel));
    panel->setContentSize(kPanelSize);
    panel->setColor(engine::Color3B(255, 246, 222));
    panel->setOpacity(230);
    panel->setScale(g);
    panel->setPosition(win.width / 2, win.height / 2);
    addChild(panel);
    _title = engine::Label::createWithSystemFont(
        title, textures->getSystemFontName(SystemFontNames::Default), kTitleSize);
    _title->setTextColor(engine::Color4B(70, 50, 30, 255));
    // These are the panel's own unscaled points; its scale g applies to the title as well.
    _title->setPosition(kPanelSize.width / 2, kPanelSize.height / 2);
    panel->addChild(_title);

    _button = IconButton::create(button, [this](IconButton*, bool) { leave(); });
    _button->setScale(g * IconButton::scaleMultiplier());
    _button->setAnchorPoint(anchor);
    // The anchor also picks the window's corner: (1, 0) gives the bottom right and (0, 1) the top
    // left, with the margin measured inwards.
    _button->setPosition(anchor.x > 0 ? win.width - kMargin * g : kMargin * g,
                         anchor.y > 0 ? win.height - kMargin * g : kMargin * g);
    addChild(_button);
    return true;
}

void StandInSceneLayer::leave() {
    if (_leaving) return;
    // Set before goHome runs, so a call that comes back in from there returns at once.
    _leaving = true;
    goHome();
}

}  // namespace Game
