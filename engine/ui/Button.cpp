/*
 * Keeps three image children, one each for the normal, pressed and disabled state, and makes one
 * of them visible at a time. Loading an image or changing the size ends in layoutRenderers, which
 * gives all three the same size and centre. A change of press state ends in onPressStateChanged,
 * which asks getShownRenderer for the image to show and starts the zoom. init must have run before
 * images are loaded, as it creates the children.
 */
#include "engine/ui/Button.h"

#include "engine/actions/ActionInterval.h"
#include "engine/scene/Scale9Sprite.h"

namespace engine {

namespace {
// Marks the zoom so that it can be stopped without touching other actions on the image.
constexpr int kZoomActionTag = 0x2B0;
constexpr float kZoomTime = 0.05f;
}  // namespace

Button* Button::create() { return engine::create<Button>(); }

Button* Button::create(const std::string& normalImage, const std::string& pressedImage,
                       const std::string& disabledImage) {
    Button* button = create();
    button->loadTextures(normalImage, pressedImage, disabledImage);
    return button;
}

bool Button::init() {
    if (!Widget::init()) return false;
    for (Scale9Sprite** renderer : {&_normal, &_pressed, &_disabled}) {
        *renderer = Scale9Sprite::create();
        (*renderer)->setScale9Enabled(false);
        // A negative order keeps the images behind children added at order 0 or above.
        addChild(*renderer, -1);
    }
    // Fading or tinting a button fades or tints what it shows.
    setCascadeOpacityEnabled(true);
    setCascadeColorEnabled(true);
    setTouchEnabled(true);
    onPressStateChanged();
    return true;
}

void Button::loadTextures(const std::string& normal, const std::string& pressed,
                          const std::string& disabled) {
    loadTextureNormal(normal);
    loadTexturePressed(pressed);
    loadTextureDisabled(disabled);
}

void Button::loadInto(Scale9Sprite*& renderer, const std::string& file) {
    if (file.empty()) {
        // The cast selects the texture overload; a bare nullptr could also match the file name
        // one.
        renderer->setTexture(static_cast<Texture2D*>(nullptr));
    } else {
        renderer->setTexture(file);
    }
}

void Button::loadTextureNormal(const std::string& file) {
    loadInto(_normal, file);
    layoutRenderers();
}

void Button::loadTexturePressed(const std::string& file) {
    loadInto(_pressed, file);
    // Lets getShownRenderer fall back to another image instead of showing an empty one.
    _hasPressed = !file.empty();
    layoutRenderers();
}

void Button::loadTextureDisabled(const std::string& file) {
    loadInto(_disabled, file);
    _hasDisabled = !file.empty();
    layoutRenderers();
}

void Button::setScale9Enabled(bool enabled) {
    _scale9 = enabled;
    for (Scale9Sprite* renderer : {_normal, _pressed, _disabled})
        renderer->setScale9Enabled(enabled);
    layoutRenderers();
}

void Button::setCapInsets(const Rect& capInsets) {
    for (Scale9Sprite* renderer : {_normal, _pressed, _disabled}) renderer->setCapInsets(capInsets);
}

void Button::setContentSize(const Size& size) {
    // Set before the layout, which would otherwise put the normal image's size back.
    _customSize = true;
    Widget::setContentSize(size);
    layoutRenderers();
}

void Button::ignoreContentAdaptWithSize(bool ignore) {
    // Passing false freezes the current size, so images loaded later no longer change it.
    _customSize = !ignore;
    layoutRenderers();
}

void Button::layoutRenderers() {
    if (!_normal) return;
    // Calls the base version, because the button's own would set _customSize and call back into
    // this method.
    if (!_customSize) Widget::setContentSize(_normal->getOriginalSize());
    const Size& size = getContentSize();
    for (Scale9Sprite* renderer : {_normal, _pressed, _disabled}) {
        renderer->setContentSize(size);
        renderer->setPosition(size.width / 2, size.height / 2);
    }
}

Scale9Sprite* Button::getShownRenderer() const {
    // Disabled wins over pressed. Without a disabled image, a disabled button shows the pressed
    // one if highlighted, else the normal one.
    if (!isEnabled() && _hasDisabled) return _disabled;
    if (isHighlighted() && _hasPressed) return _pressed;
    return _normal;
}

void Button::onPressStateChanged() {
    if (!_normal) return;
    Scale9Sprite* shown = getShownRenderer();
    for (Scale9Sprite* renderer : {_normal, _pressed, _disabled})
        renderer->setVisible(renderer == shown);
    // Hidden images are scaled too, so a swap during the zoom does not jump in size.
    const float target = isHighlighted() && _pressedAction ? 1 + _zoomScale : 1.0f;
    for (Scale9Sprite* renderer : {_normal, _pressed, _disabled}) {
        // Stopped even when the scale already matches: on a release before the zoom's first step
        // the scale is still 1, and the old action would go on to enlarge the image.
        renderer->stopActionByTag(kZoomActionTag);
        if (renderer->getScaleX() == target && renderer->getScaleY() == target) continue;
        if (!isRunning()) {
            renderer->setScale(target);
            continue;
        }
        Action* zoom = ScaleTo::create(kZoomTime, target);
        zoom->setTag(kZoomActionTag);
        renderer->runAction(zoom);
    }
}

}  // namespace engine
