/*
 * Dims the screen and shows a picture with a second one turning endlessly on top of it. Only the
 * background follows the window; the wheel is its child and moves and scales with it.
 */
#include "ui/Spinwheel.h"

#include "core/TextureManager.h"
#include "engine/actions/ActionInterval.h"
#include "engine/scene/Director.h"
#include "engine/scene/Sprite.h"
#include "ui/ViewSettings.h"

namespace Game {

namespace {

constexpr float kBackgroundScale = 0.7f;
constexpr float kTurnTime = 1;

}  // namespace

Spinwheel* Spinwheel::create() { return engine::create<Spinwheel>(); }

bool Spinwheel::init() {
    if (!initWithColor(engine::Color4B(0, 0, 0, 200))) return false;
    auto textures = TextureManager::shared();
    _background = textures->createSprite(TextureNames::MiscLoadingBg);
    addChild(_background);
    // Needs _background, which it uses without a null check, so it runs only after the sprite is
    // made.
    layOutForWindow();

    _wheel = textures->createSprite(TextureNames::MiscLoadingTop);
    const engine::Size& size = _background->getContentSize();
    _wheel->setPosition(size.width * 0.5f, size.height * 0.5f);
    _background->addChild(_wheel);
    // Each round is a full 360 degrees, so the repeat starts from the same angle without a jump.
    _wheel->runAction(engine::RepeatForever::create(engine::RotateBy::create(kTurnTime, 360)));
    return true;
}

void Spinwheel::layOutForWindow() {
    ModalLayer::layOutForWindow();
    engine::Size window = engine::Director::getInstance()->getWinSize();
    _background->setScale(ViewSettings::getGuiScale() * kBackgroundScale);
    _background->setPosition(window.width * 0.5f, window.height * 0.5f);
}

}  // namespace Game
