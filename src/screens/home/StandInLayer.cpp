/*
 * Builds a popup out of a plain coloured panel with a title, an optional second line and a close
 * button. initStandIn first hands the panel and the close callback to initPopup, then fills the
 * panel and adds the button to the layer itself. A tap on the button goes to onCloseButton, which
 * a subclass can override, unless the popup is already closing.
 */
#include "screens/home/StandInLayer.h"

#include "app/ViewSettings.h"
#include "core/TextureManager.h"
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
    // The text gets 1000 * 0.85 = 850 points of the panel's width.
    auto* label = engine::Label::createWithSystemFont(text, font, size,
                                                      engine::Size(kPanelSize.width * 0.85f, 0),
                                                      engine::TextHAlignment::CENTER);
    label->setTextColor(kTextColour);
    return label;
}
}  // namespace

bool StandInLayer::initStandIn(const std::string& title, const std::string& detail,
                               std::function<void()> onClose) {
    engine::Size win = engine::Director::getInstance()->getVisibleSize();
    float g = ViewSettings::getGuiScale();

    auto* panel = engine::Scale9Sprite::create(
        TextureManager::shared()->getTextureFileName(TextureNames::MiscWhitePixel));
    panel->setContentSize(kPanelSize);
    panel->setColor(kPanelColour);
    panel->setPosition(win.width / 2, win.height / 2);
    if (!initPopup(panel, std::move(onClose))) return false;
    addChild(panel);

    _title = panelText(title, kTitleSize);
    // A title alone sits at half the panel's height, 260; with a detail line it moves up to about
    // 322 and the detail goes to about 166.
    _title->setPosition(kPanelSize.width / 2, kPanelSize.height * (detail.empty() ? 0.5f : 0.62f));
    panel->addChild(_title);
    if (!detail.empty()) {
        engine::Label* second = panelText(detail, kDetailSize);
        second->setPosition(kPanelSize.width / 2, kPanelSize.height * 0.32f);
        panel->addChild(second);
    }

    _closeButton = IconButton::create(IconButtonType::Close, [this](IconButton*, bool) {
        if (!isClosing()) onCloseButton();
    });
    _closeButton->setScale(g * IconButton::scaleMultiplier());
    // Anchored at its own top right corner, the button keeps the same gap to the window's edges
    // whatever its scaled size.
    _closeButton->setAnchorPoint(engine::Vec2(1, 1));
    _closeButton->setPosition(win.width - 10 * g, win.height - 10 * g);
    addChild(_closeButton);
    return true;
}

}  // namespace Game
