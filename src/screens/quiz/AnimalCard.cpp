#include "screens/quiz/AnimalCard.h"

#include "content/Animal.h"
#include "core/TextureManager.h"
#include "engine/scene/Scale9Sprite.h"

namespace Game {

AnimalCard* AnimalCard::s_activeCard = nullptr;

namespace {
const engine::Color3B kFrameColour(131, 120, 83);
constexpr int kFrameZOrder = -2;
}  // namespace

AnimalCard* AnimalCard::create(std::shared_ptr<Animal> animal, TapHandler onTap,
                               const std::string& picture) {
    return engine::create<AnimalCard>(std::move(animal), std::move(onTap), picture);
}

bool AnimalCard::init(std::shared_ptr<Animal> animal, TapHandler onTap,
                      const std::string& picture) {
    if (!animal || !Button::init()) return false;
    _animal = std::move(animal);
    _onTap = std::move(onTap);
    loadTextureNormal(picture);
    setPressedActionEnabled(true);
    setCascadeOpacityEnabled(true);

    engine::Size size = getContentSize();
    auto* frame = engine::Scale9Sprite::create(
        TextureManager::shared()->getTextureFileName(TextureNames::MiscWhitePixel));
    frame->setContentSize(engine::Size(size.width + kFrameBorder, size.height + kFrameBorder));
    frame->setColor(kFrameColour);
    frame->setPosition(size.width / 2, size.height / 2);
    // Behind the picture, which the button keeps at z-order -1.
    addChild(frame, kFrameZOrder);

    setTouchEnabled(true);
    setEnabled(false);
    addTouchEventListener([this](engine::Ref*, TouchEventType type) { onTouch(type); });
    return true;
}

AnimalCard::~AnimalCard() { releaseActive(); }

// A card taken off the stage mid-touch (its quiz closed under the finger) never
// hears that touch end; it must not keep every other card from being tapped.
void AnimalCard::onExit() {
    releaseActive();
    Button::onExit();
}

void AnimalCard::releaseActive() {
    if (s_activeCard == this) s_activeCard = nullptr;
}

std::string AnimalCard::getDumpText() const { return _animal ? _animal->name : ""; }

engine::Size AnimalCard::getFramedSize() const {
    engine::Size size = getContentSize();
    return engine::Size(size.width + kFrameBorder, size.height + kFrameBorder);
}

bool AnimalCard::onTouchBegan(engine::Touch* touch, engine::Event* event) {
    if (s_activeCard && s_activeCard != this) return false;
    return Button::onTouchBegan(touch, event);
}

void AnimalCard::onTouch(TouchEventType type) {
    if (type == TouchEventType::BEGAN) {
        s_activeCard = this;
        return;
    }
    if (type == TouchEventType::MOVED || s_activeCard != this) return;
    s_activeCard = nullptr;
    // Copies: the handler may close the quiz and with it this card.
    TapHandler onTap = _onTap;
    std::shared_ptr<Animal> animal = _animal;
    if (onTap) onTap(animal, this);
}

}  // namespace Game
