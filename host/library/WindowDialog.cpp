/*
 * Builds a modal dialog from coloured layers and labels and turns a tap into a single call of the
 * answer callback. init() keeps the texts, registers a touch listener and calls layOut(), which
 * rebuilds the children and the list of button boxes from those texts, so it can run again at a
 * new window size. The touch callbacks search that list, track the finger in _pressed and end in
 * press(), which can also be called directly.
 */
#include "library/WindowDialog.h"

#include <algorithm>

#include "core/Localized.h"
#include "engine/base/Create.h"
#include "engine/events/EventDispatcher.h"
#include "engine/events/Touch.h"
#include "engine/scene/Director.h"
#include "engine/text/Label.h"

namespace host {

namespace {
// The font the game's own texts use; the font library falls back per script.
constexpr const char* kFont = "arial.ttf";
const engine::Color4B kDim(0, 0, 0, 150), kPanel(255, 255, 255, 255), kButton(52, 120, 200, 255),
    kButtonPressed(30, 80, 150, 255), kInk(40, 40, 40, 255);
// Before every listener of the scene graph, so nothing beneath gets a touch.
constexpr int kModalPriority = -1000;

// Whether a text holds a right-to-left letter (Hebrew, Arabic and their forms).
bool isRightToLeft(const std::string& text) {
    // Stopping one byte early keeps `next` in range, and writing the bound as i + 1 avoids
    // underflow on an empty text. Hebrew alef, U+05D0, is the bytes 0xD7 0x90, so its lead byte
    // alone settles it.
    for (size_t i = 0; i + 1 < text.size(); ++i) {
        auto lead = static_cast<unsigned char>(text[i]);
        auto next = static_cast<unsigned char>(text[i + 1]);
        // U+0590..U+07FF are led by 0xD6..0xDF, U+0800..U+08FF by 0xE0 0xA0..0xA3,
        // the presentation forms U+FB1D..U+FEFF by 0xEF 0xAC..0xBB.
        if ((lead >= 0xD6 && lead <= 0xDF) || (lead == 0xE0 && next >= 0xA0 && next <= 0xA3) ||
            (lead == 0xEF && next >= 0xAC && next <= 0xBB))
            return true;
    }
    return false;
}

// The labels set text left to right: right-to-left texts go in visual order, as the
// game's own texts do.
std::string visual(const std::string& text) {
    return isRightToLeft(text) ? zq::localized::getReversedUtf8String(text) : text;
}
}  // namespace

WindowDialog* WindowDialog::create(const std::string& title, const std::string& message,
                                   const std::vector<std::string>& buttons,
                                   std::function<void(int)> answer) {
    return engine::create<WindowDialog>(title, message, buttons, std::move(answer));
}

bool WindowDialog::init(const std::string& title, const std::string& message,
                        const std::vector<std::string>& buttons, std::function<void(int)> answer) {
    engine::Size win = engine::Director::getInstance()->getWinSize();
    if (!LayerColor::init(kDim, win.width, win.height)) return false;
    _title = title;
    _message = message;
    _buttons = buttons;
    _answer = std::move(answer);
    _touches = engine::EventListenerTouchOneByOne::create();
    _touches->setSwallowTouches(true);
    // Bounding boxes are in the parent's space, so the touch is converted to the panel's space
    // first. The result is the button's position in _buttons, not its index in _choices, or -1
    // when no box is hit.
    auto hit = [this](engine::Touch* touch) {
        for (const Choice& choice : _choices) {
            engine::Vec2 local = choice.box->getParent()->convertToNodeSpace(touch->getLocation());
            if (choice.box->getBoundingBox().containsPoint(local)) return choice.position;
        }
        return -1;
    };
    // Recolours from _pressed, so it has to run after _pressed changes; -1 matches no button and
    // gives them all the normal colour.
    auto paint = [this] {
        for (const Choice& choice : _choices)
            choice.box->setColor(
                choice.position == _pressed
                    ? engine::Color3B(kButtonPressed.r, kButtonPressed.g, kButtonPressed.b)
                    : engine::Color3B(kButton.r, kButton.g, kButton.b));
    };
    _touches->onTouchBegan = [this, hit, paint](engine::Touch* touch, engine::Event*) {
        _pressed = hit(touch);
        paint();
        return true;  // every touch, on a button or not, stays with the dialog
    };
    _touches->onTouchMoved = [this, hit, paint](engine::Touch* touch, engine::Event*) {
        // Sliding off the button drops the press for good: _pressed becomes -1, so moving back
        // onto it does not arm it again.
        if (_pressed >= 0 && hit(touch) != _pressed) {
            _pressed = -1;
            paint();
        }
    };
    _touches->onTouchEnded = [this, hit](engine::Touch* touch, engine::Event*) {
        // The press is cleared before press() runs, because the answer may do anything to the
        // dialog and no member is touched here afterwards.
        int pressed = _pressed;
        _pressed = -1;
        if (pressed >= 0 && hit(touch) == pressed) press(pressed);
    };
    _touches->onTouchCancelled = [this](engine::Touch*, engine::Event*) { _pressed = -1; };
    engine::Director::getInstance()->getEventDispatcher()->addEventListenerWithFixedPriority(
        _touches.get(), kModalPriority);
    layOut();
    return true;
}

// The listener's callbacks capture `this`, so it must leave the dispatcher before the dialog is
// gone. _touches is still null when init() failed at the layer.
WindowDialog::~WindowDialog() {
    if (_touches)
        engine::Director::getInstance()->getEventDispatcher()->removeEventListener(_touches.get());
}

void WindowDialog::layOut() {
    // The boxes in _choices are plain pointers to nodes under the old panel, so the list is
    // emptied together with the children.
    removeAllChildren();
    _choices.clear();
    engine::Size win = engine::Director::getInstance()->getWinSize();
    setContentSize(win);
    // Sized from the window's shorter side, like the game's own popups.
    float unit = std::min(win.width / 1600.0f, win.height / 800.0f);
    // A 1600 by 800 window gives unit 1, a panel 900 wide, a pad of 36 and 828 for text; an 800 by
    // 800 window halves all of these.
    float width = std::min(win.width * 0.9f, 900 * unit), pad = 36 * unit;
    float textWidth = width - 2 * pad;

    auto* title = engine::Label::createWithSystemFont(visual(_title), kFont, 44 * unit,
                                                      engine::Size(textWidth, 0),
                                                      engine::TextHAlignment::CENTER);
    title->setTextColor(kInk);
    auto* message = engine::Label::createWithSystemFont(visual(_message), kFont, 34 * unit,
                                                        engine::Size(textWidth, 0),
                                                        engine::TextHAlignment::CENTER);
    message->setTextColor(kInk);
    float buttonHeight = 90 * unit;
    // The panel's height depends on the measured labels, so both are created before it. At unit 1
    // the fixed parts add up to 216, to which the two text heights are added.
    float height = pad + title->getContentSize().height + pad / 2 +
                   message->getContentSize().height + pad + buttonHeight + pad;
    height = std::min(height, win.height * 0.95f);

    auto* panel = engine::LayerColor::create(kPanel, width, height);
    panel->setPosition((win.width - width) / 2, (win.height - height) / 2);
    addChild(panel);
    // Anchored at the middle of its top edge, the title hangs down from the given point; the
    // message does the same, half a pad below it.
    title->setAnchorPoint(engine::Vec2(0.5f, 1));
    title->setPosition(width / 2, height - pad);
    panel->addChild(title);
    message->setAnchorPoint(engine::Vec2(0.5f, 1));
    message->setPosition(width / 2, height - pad - title->getContentSize().height - pad / 2);
    panel->addChild(message);

    // Holds original positions, not texts: "Yes", "", "No" gives 0 and 2.
    std::vector<int> shown;
    for (size_t i = 0; i < _buttons.size(); ++i)
        if (!_buttons[i].empty()) shown.push_back(int(i));
    // Leaves a panel with texts only, and keeps the code below from reading shown[0] or dividing
    // by zero.
    if (shown.empty()) return;
    // Read from the right, the first button stands rightmost.
    if (isRightToLeft(_title + _message + _buttons[size_t(shown[0])]))
        std::reverse(shown.begin(), shown.end());
    float gap = pad / 2;
    // The buttons share the text width less the gaps between them. With 828 and a gap of 18, three
    // buttons are 264 wide and start at 36, 318 and 600, so the last ends at 864, one pad from the
    // panel's right edge.
    float buttonWidth = (textWidth - gap * float(shown.size() - 1)) / float(shown.size());
    for (size_t i = 0; i < shown.size(); ++i) {
        auto* box = engine::LayerColor::create(kButton, buttonWidth, buttonHeight);
        box->setPosition(pad + float(i) * (buttonWidth + gap), pad);
        auto* text = engine::Label::createWithSystemFont(
            visual(_buttons[size_t(shown[i])]), kFont, 34 * unit,
            engine::Size(buttonWidth - gap, buttonHeight), engine::TextHAlignment::CENTER,
            engine::TextVAlignment::CENTER);
        text->setFitToBox(14 * unit, 2);
        text->setAnchorPoint(engine::Vec2(0.5f, 0.5f));
        text->setPosition(buttonWidth / 2, buttonHeight / 2);
        box->addChild(text);
        panel->addChild(box);
        // Storing the original position with the box keeps the answer independent of the drawing
        // order: with 0 and 2 reversed, the leftmost box still reports 2.
        _choices.push_back({shown[i], box});
    }
}

bool WindowDialog::press(int position) {
    if (!_answer || position < 0 || size_t(position) >= _buttons.size() ||
        _buttons[size_t(position)].empty())
        return false;
    // The callback is moved to a local and the member cleared before the call, so a second press,
    // even one made from inside the answer, returns false. The local also keeps the callable alive
    // if the answer destroys the dialog. The explicit null is needed because a moved-from
    // std::function has an unspecified state.
    std::function<void(int)> answer = std::move(_answer);
    _answer = nullptr;
    answer(position);
    return true;
}

}  // namespace host
