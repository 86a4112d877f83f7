#include "downloads/DownloadProgressbar.h"

#include <string>

#include "core/TextureManager.h"
#include "downloads/DownloadManager.h"
#include "engine/scene/ClippingNode.h"
#include "engine/scene/ProgressTimer.h"
#include "engine/scene/Sprite.h"
#include "engine/text/Label.h"

namespace Game {

namespace {

constexpr float kLabelFontSize = 30;
constexpr float kLabelInset = 5;
constexpr int kLabelOutline = 2;

}  // namespace

DownloadProgressbar* DownloadProgressbar::create() { return engine::create<DownloadProgressbar>(); }

DownloadProgressbar::DownloadProgressbar() { DownloadManager::shared()->addObserver(this); }

DownloadProgressbar::~DownloadProgressbar() {
    // Never creates the manager at shutdown.
    if (auto manager = DownloadManager::sharedIfCreated()) manager->removeObserver(this);
}

bool DownloadProgressbar::init() {
    if (!Node::init()) return false;
    auto textures = TextureManager::shared();
    engine::Size size = textures->getRect(TextureNames::ProgressRed).size;
    setContentSize(size);
    setAnchorPoint(engine::Vec2(0.5f, 0.5f));

    // The bar's own shape clips the train that runs across it.
    engine::Sprite* stencil = textures->createSprite(TextureNames::ProgressRed);
    stencil->setAnchorPoint(engine::Vec2(0, 0));
    auto* clip = engine::ClippingNode::create(stencil);
    clip->setAnchorPoint(engine::Vec2(0, 0));
    clip->setContentSize(stencil->getContentSize());
    addChild(clip);

    engine::Sprite* background = textures->createSprite(TextureNames::ProgressRed);
    background->setAnchorPoint(engine::Vec2(0, 0));
    clip->addChild(background);

    _progressTimer =
        engine::ProgressTimer::create(textures->createSprite(TextureNames::ProgressGreen));
    _progressTimer->setAnchorPoint(engine::Vec2(0, 0));
    _progressTimer->setPercentage(0);
    _progressTimer->setType(engine::ProgressTimer::Type::BAR);
    _progressTimer->setMidpoint(engine::Vec2(0, 0));
    _progressTimer->setBarChangeRate(engine::Vec2(1, 0));
    background->addChild(_progressTimer);

    _train = textures->createSprite(TextureNames::ProgressTrain);
    _train->setAnchorPoint(engine::Vec2(0, 0));
    _train->setPosition(-_train->getContentSize().width, 0);
    background->addChild(_train);

    // The percentage sits on the bar itself, after the clipped part, so that nothing
    // of the bar (the green fill, the train) is ever drawn over it; its dark outline
    // keeps the white figures readable on red, green and the train alike.
    _label = engine::Label::createWithSystemFont(
        "0%", textures->getSystemFontName(SystemFontNames::Default), kLabelFontSize);
    _label->setAnchorPoint(engine::Vec2(0, 0.5f));
    _label->setTextColor(engine::Color4B(255, 255, 255, 255));
    _label->enableOutline(engine::Color4B(0, 0, 0, 255), kLabelOutline);
    _label->setPosition(kLabelInset, background->getContentSize().height * 0.5f);
    addChild(_label, 1);

    scheduleUpdate();
    return true;
}

void DownloadProgressbar::update(float dt) {
    float x = _train->getPosition().x + dt * kTrainSpeed;
    if (x > getContentSize().width) x = -_train->getContentSize().width;
    _train->setPositionX(x);
}

void DownloadProgressbar::onDownloadProgression(float percent) {
    // The engine reports 0 to 100; anything else must not reach the integer cast.
    if (!(percent >= 0)) percent = 0;
    if (percent > 100) percent = 100;
    _progressTimer->setPercentage(percent);
    _label->setString(std::to_string(int(percent)) + "%");
}

}  // namespace Game
