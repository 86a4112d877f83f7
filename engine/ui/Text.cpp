/*
 * Wraps a system-font Label as the widget's child and passes text, font, colour and alignment
 * calls straight to it. The label is also the source of the size: getContentSize reads it, and
 * setContentSize ends up in its dimensions. The other setters and getters use the label unchecked,
 * so init must have run before them.
 */
#include "engine/ui/Text.h"

#include "engine/text/Label.h"

namespace engine {

Text* Text::create() { return engine::create<Text>(); }

Text* Text::create(const std::string& text, const std::string& fontName, float fontSize) {
    Text* widget = create();
    widget->setFontName(fontName);
    widget->setFontSize(fontSize);
    widget->setString(text);
    return widget;
}

bool Text::init() {
    if (!Widget::init()) return false;
    _label = Label::create();
    // The label fills the widget: their boxes are one.
    _label->setAnchorPoint(Vec2::ZERO);
    addChild(_label);
    // Opacity and colour set on the widget reach the label only by cascading to children.
    setCascadeOpacityEnabled(true);
    setCascadeColorEnabled(true);
    return true;
}

void Text::setString(const std::string& text) { _label->setString(text); }
const std::string& Text::getString() const { return _label->getString(); }
void Text::setFontName(const std::string& name) { _label->setSystemFontName(name); }
void Text::setFontSize(float size) { _label->setSystemFontSize(size); }
void Text::setTextColor(const Color4B& color) { _label->setTextColor(color); }
const Color4B& Text::getTextColor() const { return _label->getTextColor(); }
// Size calls are virtual, so base-class set-up may make them before init has created the label;
// hence the null check here and in getContentSize.
void Text::setTextAreaSize(const Size& size) {
    if (_label) _label->setDimensions(size.width, size.height);
}
void Text::setTextHorizontalAlignment(TextHAlignment alignment) {
    _label->setHorizontalAlignment(alignment);
}
void Text::setTextVerticalAlignment(TextVAlignment alignment) {
    _label->setVerticalAlignment(alignment);
}
void Text::enableOutline(const Color4B& color, int width) { _label->enableOutline(color, width); }

const Size& Text::getContentSize() const {
    return _label ? _label->getContentSize() : Widget::getContentSize();
}

}  // namespace engine
