/*
 * Builds a settings button from a table in which the button type selects one row holding both the
 * label key and the picture. init() loads the picture first, because the label added afterwards is
 * placed and sized from the button's width. The two static lookups fall back to an empty key and
 * texture value 0, so a type outside the table still gets through init(), only without a label.
 */
#include "screens/settings/SettingsButton.h"

#include "core/LocLabel.h"
#include "core/TextureManager.h"

namespace Game {

namespace {

struct TypeInfo {
    SettingsButtonType type;
    const char* key;
    TextureNames texture;
};

// Both halves of a switch share one key and therefore one caption; only the picture tells them
// apart.
constexpr TypeInfo kTypes[] = {
    {SettingsButtonType::Languages, "Languages", TextureNames::SettingsLanguage},
    {SettingsButtonType::PronounceWordsNotSelected, "Pronounce Words",
     TextureNames::SettingsNotSelected},
    {SettingsButtonType::PronounceWordsSelected, "Pronounce Words", TextureNames::SettingsSelected},
    {SettingsButtonType::AppreciationSoundsNotSelected, "Appreciation sounds",
     TextureNames::SettingsNotSelected},
    {SettingsButtonType::AppreciationSoundsSelected, "Appreciation sounds",
     TextureNames::SettingsSelected},
    {SettingsButtonType::ShowTitlesNotSelected, "Show titles", TextureNames::SettingsNotSelected},
    {SettingsButtonType::ShowTitlesSelected, "Show titles", TextureNames::SettingsSelected},
    {SettingsButtonType::SlideShowNotSelected, "Slide show", TextureNames::SettingsNotSelected},
    {SettingsButtonType::SlideShowSelected, "Slide show", TextureNames::SettingsSelected},
    {SettingsButtonType::AchievementAnimationsNotSelected, "Achievement animations",
     TextureNames::SettingsNotSelected},
    {SettingsButtonType::AchievementAnimationsSelected, "Achievement animations",
     TextureNames::SettingsSelected},
};

// Returns null for a value without a row, so a caller has to check before reading it.
const TypeInfo* infoOf(SettingsButtonType type) {
    for (const TypeInfo& info : kTypes)
        if (info.type == type) return &info;
    return nullptr;
}

}  // namespace

const char* SettingsButton::labelKey(SettingsButtonType type) {
    const TypeInfo* info = infoOf(type);
    return info ? info->key : "";
}

TextureNames SettingsButton::texture(SettingsButtonType type) {
    const TypeInfo* info = infoOf(type);
    return info ? info->texture : TextureNames(0);
}

SettingsButton* SettingsButton::create(SettingsButtonType type, std::function<void()> callback) {
    return engine::create<SettingsButton>(type, std::move(callback));
}

bool SettingsButton::init(SettingsButtonType type, std::function<void()> callback) {
    if (!Button::init()) return false;
    _type = type;
    auto textures = TextureManager::shared();
    std::string picture = textures->getTextureFileName(texture(type));
    loadTextures(picture, picture, "");
    setPressedActionEnabled(type == SettingsButtonType::Languages);

    // The callback moves into the handler, which then owns it; calling an empty std::function
    // would throw, hence the check.
    addClickEventListener([callback = std::move(callback)](engine::Ref*) {
        if (callback) callback();
    });
    // A value without a key has no label at all (rather than "unknown key").
    const char* key = labelKey(type);
    // This still counts as success, but _label stays null, so users of getLabel() must allow for
    // that.
    if (!*key) return true;
    _label = LocLabel::createWithSystemFont(
        key, textures->getSystemFontName(SystemFontNames::Default), kLabelFontSize);
    _label->setHorizontalAlignment(engine::TextHAlignment::CENTER);
    // With the anchor at its top centre and y at -5, the label starts 5 units below the button's
    // bottom edge and grows downwards.
    _label->setAnchorPoint(engine::Vec2(0.5f, 1));
    _label->setPosition(w() * 0.5f, -kLabelGap);
    // A button 100 wide gets a label box of 100 * 1.2 + 50 = 170, which reaches 35 past either
    // side.
    _label->setDimensions(w() * kLabelWidthFactor + kLabelExtraWidth, kLabelHeight);
    _label->setFitToBox(kLabelMinFontSize, 2);
    _label->setTextColor(engine::Color4B(0, 0, 0, 255));
    addChild(_label);
    return true;
}

}  // namespace Game
