#include "screens/home/StandInLayer.h"

#include "app/ViewSettings.h"
#include "core/TextureManager.h"
#include "engine/actions/ActionEase.h"
#include "engine/actions/ActionInstant.h"
#include "engine/actions/ActionInterval.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scale9Sprite.h"
#include "engine/text/Label.h"
#include "ui/IconButton.h"

namespace Game {

namespace {
const engine::Size kPanelSize(1000, 520);
const engine::Color3B kPanelColour(255, 246, 222);
const engine::Color4B kTextColour(70, 50, 30, 255);
constexpr float kTitleSize = 70, kDetailSize = 36;

engine::Label* panelText(const std::string& text, float size) {
    std::string font = TextureManager::shared()->getSystemFontName(SystemFontNames::Default);
    auto* label = engine::Label::createWithSystemFont(text, font, size,
                                                      engine::Size(kPanelSize.width * 0.85f, 0),
                                                      engine::TextHAlignment::CENTER);
    label->setTextColor(kTextColour);
    return label;
}
}  // namespace

bool StandInLayer::initStandIn(const std::string& title, const std::string& detail,
                               std::function<void()> onClose) {
    if (!initWithColor(engine::Color4B(0, 0, 0, 0))) return false;
    _onClose = std::move(onClose);
    engine::Size win = engine::Director::getInstance()->getVisibleSize();
    float g = ViewSettings::getGuiScale();

    _panel = engine::Scale9Sprite::create(
        TextureManager::shared()->getTextureFileName(TextureNames::MiscWhitePixel));
    _panel->setContentSize(kPanelSize);
    _panel->setColor(kPanelColour);
    _panel->setCascadeOpacityEnabled(true);
    _panel->setPosition(win.width / 2, win.height / 2);
    addChild(_panel);

    _title = panelText(title, kTitleSize);
    _title->setPosition(kPanelSize.width / 2, kPanelSize.height * (detail.empty() ? 0.5f : 0.62f));
    _panel->addChild(_title);
    if (!detail.empty()) {
        engine::Label* second = panelText(detail, kDetailSize);
        second->setPosition(kPanelSize.width / 2, kPanelSize.height * 0.32f);
        _panel->addChild(second);
    }

    _closeButton = IconButton::create(IconButtonType::Close, [this](IconButton*, bool) {
        if (!_closing) onCloseButton();
    });
    _closeButton->setScale(g * IconButton::scaleMultiplier());
    _closeButton->setAnchorPoint(engine::Vec2(1, 1));
    _closeButton->setPosition(win.width - 10 * g, win.height - 10 * g);
    addChild(_closeButton);

    runAction(engine::FadeTo::create(kOpenTime, kDimmedOpacity));
    _panel->setScale(g * kClosedPanelScale);
    _panel->setOpacity(0);
    _panel->runAction(engine::EaseExponentialOut::create(engine::Spawn::create({
        engine::ScaleTo::create(kOpenTime, g),
        engine::FadeIn::create(kOpenTime),
    })));
    return true;
}

void StandInLayer::close() {
    if (_closing) return;
    _closing = true;
    if (_onClose) {
        // Moved out first: whatever the callback does, it runs once.
        std::function<void()> onClose = std::move(_onClose);
        _onClose = nullptr;
        onClose();
    }
    float g = ViewSettings::getGuiScale();
    _panel->stopAllActions();
    _panel->runAction(engine::EaseExponentialIn::create(engine::Spawn::create({
        engine::ScaleTo::create(kCloseTime, g * kClosedPanelScale),
        engine::FadeOut::create(kCloseTime),
    })));
    stopAllActions();
    runAction(engine::Sequence::create(
        {engine::FadeOut::create(kCloseTime), engine::RemoveSelf::create()}));
}

}  // namespace Game
