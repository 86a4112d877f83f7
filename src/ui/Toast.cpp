/*
 * Shows a message panel and runs two timers side by side: one on the panel fades it, the other on
 * the toast removes the whole node. The panel and label builders are static so that the message
 * box can reuse them. Resizing touches only the panel's place and scale, so neither timer
 * restarts.
 */
#include "ui/Toast.h"

#include <utility>

#include "core/Localized.h"
#include "core/TextureManager.h"
#include "engine/actions/ActionInstant.h"
#include "engine/actions/ActionInterval.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scale9Sprite.h"
#include "engine/text/Label.h"
#include "ui/ViewSettings.h"

namespace Game {

namespace {

constexpr float kMessageFontSize = 40;
constexpr float kMessageWidthShare = 0.8f;
constexpr float kPanelScale = 1.1f;
constexpr float kFadeDelay = 0.1f;
constexpr float kFadeTime = 0.7f;
// Equals kFadeDelay + kFadeTime (0.1 + 0.7). A longer fade needs a longer life here too, or the
// toast is removed before it has faded.
constexpr float kLifeTime = 0.8f;

}  // namespace

Toast* Toast::create(const std::string& key) {
    return createWithString(zq::localized::shared()->getLocString(key.c_str()));
}

Toast* Toast::createWithString(const std::string& text) { return engine::create<Toast>(text); }

// The panel is neither scaled nor added to a parent; each caller does both.
engine::Scale9Sprite* Toast::createPanel() {
    auto* panel = engine::Scale9Sprite::create(
        TextureManager::shared()->getTextureFileName(TextureNames::MiscWhitePixel));
    panel->setContentSize(engine::Size(kPanelWidth, kPanelHeight));
    panel->setAnchorPoint(engine::Vec2(0.5f, 0.5f));
    engine::Size window = engine::Director::getInstance()->getWinSize();
    panel->setPosition(window.width * 0.5f, window.height * 0.5f);
    // Lets the label fade with the panel, as the fade actions run on the panel alone.
    panel->setCascadeOpacityEnabled(true);
    return panel;
}

// Placed in the panel's own units, 560 wide at (350, 100) for the 700 x 200 panel, so it needs no
// new layout when the panel's scale changes.
engine::Label* Toast::addMessageLabel(engine::Scale9Sprite* panel, const std::string& text) {
    const engine::Size& size = panel->getContentSize();
    auto* label = engine::Label::createWithSystemFont(
        text, TextureManager::shared()->getSystemFontName(SystemFontNames::Default),
        kMessageFontSize, engine::Size(size.width * kMessageWidthShare, 0),
        engine::TextHAlignment::CENTER);
    label->setTextColor(engine::Color4B(0, 0, 0, 255));
    label->setAnchorPoint(engine::Vec2(0.5f, 0.5f));
    label->setPosition(size.width * 0.5f, size.height * 0.5f);
    panel->addChild(label);
    return label;
}

bool Toast::init(const std::string& text) {
    if (!Layer::init()) return false;
    _panel = createPanel();
    addChild(_panel);
    // Gives the panel its scale, and must follow createPanel because it uses _panel unchecked.
    layOutForWindow();
    _label = addMessageLabel(_panel, text);
    _panel->runAction(engine::Sequence::create(
        {engine::DelayTime::create(kFadeDelay), engine::FadeOut::create(kFadeTime)}));
    runAction(engine::Sequence::create(
        {engine::DelayTime::create(kLifeTime), engine::RemoveSelf::create()}));
    return true;
}

void Toast::layOutForWindow() {
    engine::Size window = engine::Director::getInstance()->getWinSize();
    _panel->setPosition(window.width * 0.5f, window.height * 0.5f);
    _panel->setScale(ViewSettings::getGuiScale() * kPanelScale);
}

}  // namespace Game
