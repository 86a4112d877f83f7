/*
 * Assembles a tappable picture with a marker at its left and a label beside it, placed in that
 * order because the label starts from the marker's right edge; keeping one button of a pair chosen
 * is left to the owner.
 */
#include "screens/jigsaw/ModeButton.h"

#include "core/LocLabel.h"
#include "core/TextureManager.h"
#include "engine/scene/Sprite.h"

namespace Game {

namespace {
constexpr float kLabelFontSize = 35;
constexpr float kMarkerX = 20, kLabelGap = 4, kLabelRightMargin = 14;
}  // namespace

ModeButton* ModeButton::create(std::string key, std::function<void()> onTap) {
    return engine::create<ModeButton>(std::move(key), std::move(onTap));
}

bool ModeButton::init(std::string key, std::function<void()> onTap) {
    if (!Button::init()) return false;
    auto textures = TextureManager::shared();
    loadTextures(textures->getTextureFileName(TextureNames::JigsawNormalMode), "", "");
    setTouchEnabled(true);
    setPressedActionEnabled(true);
    // The handler moves into the closure, which keeps it for later taps; an empty one is skipped.
    addClickEventListener([onTap = std::move(onTap)](engine::Ref*) {
        if (onTap) onTap();
    });

    _marker = textures->createSprite(TextureNames::JigsawSelected);
    _marker->setAnchorPoint(engine::Vec2(0, 0.5f));
    _marker->setPosition(kMarkerX, h() / 2);
    _marker->setVisible(false);
    addChild(_marker, 1);

    _label = LocLabel::createWithSystemFont(
        std::move(key), textures->getSystemFontName(SystemFontNames::Default), kLabelFontSize);
    _label->setAnchorPoint(engine::Vec2(0, 0.5f));
    _label->setPosition(_marker->getRightEdge() + kLabelGap, h() / 2);
    _label->setHorizontalAlignment(engine::TextHAlignment::CENTER);
    _label->enableOutline(engine::Color4B::BLACK, 1);
    addChild(_label, 1);
    // A long translation shrinks to stay on the picture.
    float room = w() - _label->getPositionX() - kLabelRightMargin;
    // For example, with a width of 200 and a label starting at 60, room is 200 - 60 - 14 = 126, so
    // a label 180 wide is scaled by 0.7. The left anchor keeps its start in place.
    if (_label->w() > room) _label->setScale(room / _label->w());
    // Comes last because setSelected uses both the marker and the label.
    setSelected(false);
    return true;
}

void ModeButton::setSelected(bool selected) {
    _selected = selected;
    _marker->setVisible(selected);
    _label->setTextColor(selected ? engine::Color4B(engine::Color3B::YELLOW, 255)
                                  : engine::Color4B::WHITE);
}

}  // namespace Game
