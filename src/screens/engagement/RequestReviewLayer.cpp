/*
 * Builds a page of three text lines with controls to their right, plus a close button and a text
 * that acts as a button. For a line, the controls are created and measured first, the label is
 * then fitted into the width they leave, and placeAfter chains the controls from the label's right
 * edge. Short texts therefore keep their controls close, and long translations shrink instead of
 * pushing them off the background. Tapping _noThanks records the rated flag and dismisses, while
 * the close button comes from the base class.
 */
#include "screens/engagement/RequestReviewLayer.h"

#include <algorithm>
#include <vector>

#include "core/LocLabel.h"
#include "core/Localized.h"
#include "core/SettingsManager.h"
#include "core/TextureManager.h"
#include "engine/scene/Sprite.h"
#include "engine/text/Label.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "ui/IconButton.h"
#include "ui/ParentalGate.h"
#include "ui/SocialButton.h"

namespace Game {

namespace {
const engine::Color4B kBlack(0, 0, 0, 255);
const engine::Color4B kGray(128, 128, 128, 255);
const engine::Vec2 kClosePosition(922, 461);
const engine::Vec2 kNoThanksPosition(905, 84);
constexpr float kLineX = 95, kRateY = 408, kShareY = 299, kSuggestY = 189;
constexpr float kLineFontSize = 35, kSuggestFontSize = 30, kNoThanksFontSize = 40;
constexpr float kGap = 20;
// Controls keep this far from the background's right edge.
constexpr float kRightMargin = 30;
constexpr float kMinFontSize = 12;
constexpr float kSuggestInset = 12, kSuggestMaxWidth = 320;
}  // namespace

RequestReviewLayer* RequestReviewLayer::create(bool exitMode) {
    return engine::create<RequestReviewLayer>(exitMode);
}

engine::Node* RequestReviewLayer::addLineLabel(const std::string& text, float y, float maxWidth) {
    const std::string font = TextureManager::shared()->getSystemFontName(SystemFontNames::Default);
    auto* label = engine::Label::createWithSystemFont(text, font, kLineFontSize);
    // The width is measured before any box is set, so a text that fits keeps its natural size and
    // its right edge stays at the last letter. Only a wider one gets the box, in which the font
    // may fall from 35 towards 12.
    if (label->w() > maxWidth) {
        // Two lines at most, as high as the line's controls.
        label->setDimensions(maxWidth, 90);
        label->setVerticalAlignment(engine::TextVAlignment::CENTER);
        label->setFitToBox(kMinFontSize, 2);
    }
    // With the anchor at mid-height, y is the centre of the line, for one row or two, and
    // placeAfter can hand the same y on to the controls.
    label->setAnchorPoint(engine::Vec2(0, 0.5f));
    label->setPosition(kLineX, y);
    label->setTextColor(kBlack);
    getBackground()->addChild(label);
    return label;
}

bool RequestReviewLayer::init(bool exitMode) {
    if (!initEngagement(exitMode, ratingFill(exitMode), TextureNames::RequestReviewBg))
        return false;
    engine::Sprite* background = getBackground();
    auto textures = TextureManager::shared();
    auto strings = zq::localized::shared();
    const std::string font = textures->getSystemFontName(SystemFontNames::Default);
    const float lineEnd = background->w() - kRightMargin;

    IconButton* close = createDismissButton(IconButtonType::Close);
    close->setScale(IconButton::scaleMultiplier());
    close->setPosition(kClosePosition);
    background->addChild(close);

    // Each line: its label, then its controls left to right, 20 apart.
    auto placeAfter = [&](engine::Node* previous, engine::Node* node) {
        node->setAnchorPoint(engine::Vec2(0, 0.5f));
        // The previous node must already have its final size and position, since its right edge is
        // read here once and not followed later.
        node->setPosition(previous->getRightEdge() + kGap, previous->getPositionY());
        background->addChild(node);
        return node;
    };
    // Width left for a label: on a background 1000 wide with controls taking 100, 1000 - 30 - 95 -
    // 100 gives 775.
    auto lineRoom = [&](float controls) { return lineEnd - kLineX - controls; };

    // Every control that leads out of the game waits for a parent's hold.
    SocialButton* rate = SocialButton::create(SocialButtonType::Rate);
    rate->requireParentalHold();
    engine::Node* rateLabel =
        addLineLabel(strings->getLocString("Rate us"), kRateY, lineRoom(rate->w() + kGap));
    placeAfter(rateLabel, rate);

    const SocialButtonType sharing[] = {SocialButtonType::Facebook, SocialButtonType::Twitter,
                                        SocialButtonType::GooglePlus, SocialButtonType::Email,
                                        SocialButtonType::Website};
    std::vector<SocialButton*> buttons;
    float buttonsWidth = 0;
    for (SocialButtonType type : sharing) {
        buttons.push_back(SocialButton::create(type));
        buttons.back()->requireParentalHold();
        // Each button counts with one gap, the one to its left, so five buttons bring five gaps
        // and the first parts them from the label.
        buttonsWidth += buttons.back()->w() + kGap;
    }
    engine::Node* previous =
        addLineLabel(strings->getLocString("Share with friends"), kShareY, lineRoom(buttonsWidth));
    for (SocialButton* button : buttons) previous = placeAfter(previous, button);

    auto* suggest =
        engine::Button::create(textures->getTextureFileName(TextureNames::SettingsSuggestNormal),
                               textures->getTextureFileName(TextureNames::SettingsSuggestPressed));
    suggest->setPressedActionEnabled(true);
    ParentalGate::guard(suggest, [] { SocialButton::presentFeedbackEmail(); });
    auto* suggestLabel = LocLabel::createWithSystemFont("Suggest", font, kSuggestFontSize);
    // A longer word stretches the pill (nine-slice) up to kSuggestMaxWidth; the
    // pill is drawn whole otherwise, which keeps its slices' seams out of sight.
    const float wanted = std::min(suggestLabel->w() + 2 * kSuggestInset, kSuggestMaxWidth);
    // The wanted width was taken before setDimensions below, while w() is still the text's own
    // width. A text 250 wide asks for 274; one 310 wide would need 334, is held to 320 and then
    // shrinks into the 296 inside the insets.
    if (wanted > suggest->w()) {
        suggest->setScale9Enabled(true);
        suggest->setContentSize(engine::Size(wanted, suggest->h()));
    }
    // From here on suggest->w() is the final width, stretched or not; the label's box and the room
    // for the question both depend on it.
    suggestLabel->setPosition(suggest->w() / 2, suggest->h() / 2);
    suggestLabel->setDimensions(suggest->w() - 2 * kSuggestInset, suggest->h());
    suggestLabel->setAlignment(engine::TextHAlignment::CENTER, engine::TextVAlignment::CENTER);
    suggestLabel->setFitToBox(kMinFontSize, 1);
    suggest->addChild(suggestLabel);
    engine::Node* question = addLineLabel(strings->getLocString("What else we can do to improve?"),
                                          kSuggestY, lineRoom(suggest->w() + kGap));
    placeAfter(question, suggest);

    // Black while a finger is on it; lifted on it, it marks the game rated and
    // dismisses the popup. A touch taken off it leaves it black and changes nothing.
    _noThanks = engine::Text::create(strings->getLocString("No, Thanks"), font, kNoThanksFontSize);
    _noThanks->setTextColor(kGray);
    _noThanks->setAnchorPoint(engine::Vec2(1, 0));
    _noThanks->setPosition(kNoThanksPosition);
    _noThanks->setTouchEnabled(true);
    _noThanks->addTouchEventListener([this](engine::Ref*, engine::Widget::TouchEventType type) {
        if (type == engine::Widget::TouchEventType::BEGAN) {
            _noThanks->setTextColor(kBlack);
        } else if (type == engine::Widget::TouchEventType::ENDED) {
            _noThanks->setTextColor(kGray);
            // The colour is restored before this check, so a refused tap still leaves the text
            // gray, and the rated flag is set only if the popup may go.
            if (!mayDismiss()) return;
            SettingsManager::shared()->setRated();
            dismiss();
        }
    });
    background->addChild(_noThanks);
    return true;
}

}  // namespace Game
