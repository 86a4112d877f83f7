// Sections: the scene; layout; switches; leaving.
#include "screens/settings/SettingsScene.h"

#include <algorithm>
#include <cmath>

#include "core/LocLabel.h"
#include "core/Navigation.h"
#include "core/SettingsManager.h"
#include "core/TextureManager.h"
#include "engine/events/EventDispatcher.h"
#include "engine/events/EventListener.h"
#include "engine/scene/Director.h"
#include "engine/scene/Sprite.h"
#include "engine/scene/Transition.h"
#include "engine/text/Label.h"
#include "engine/ui/Button.h"
#include "engine/ui/Layout.h"
#include "engine/ui/LayoutParameter.h"
#include "platform/Ads.h"
#include "screens/settings/LanguagesLayer.h"
#include "screens/settings/SettingsButton.h"
#include "ui/IconButton.h"
#include "ui/MoreAppsScrollView.h"
#include "ui/ScreenLayout.h"
#include "ui/SocialButton.h"
#include "ui/ViewSettings.h"

namespace Game {

namespace {

constexpr float kBubbleFontSize = 35;
const engine::Color4B kBubbleTextColour(70, 80, 92, 255);
constexpr float kSuggestFontSize = 30;
constexpr float kBubbleTextHeight = 80;
constexpr float kBubbleTextInset = 12;
// The speech icon at the bubble's right end, kept clear of the text.
constexpr float kBubbleIconWidth = 130;
constexpr float kMinFontSize = 12;
constexpr float kSocialRowGap = 50;
constexpr float kSocialButtonMargin = 10;
// Where the pictures and the recorded animal calls come from (assets/CREDITS.md has
// the authors and licences): proper names, the same in every language.
// A narrow window breaks the line after a dot, never inside a name (no-break space).
constexpr const char* kSourcesLine =
    "Twemoji \u00b7 Tux\u00a0Paint \u00b7 OpenSFX \u00b7 Scratch \u00b7 Widelands";
constexpr float kSourcesFontSize = 20;
// Short of room, the line shrinks down to this share of its size; where that is not
// enough (a narrow window) it is set on up to kSourcesLines lines, then shrinks.
constexpr float kSourcesLeastScale = 0.85f;
constexpr int kSourcesLines = 3;
constexpr float kSourcesMargin = 12;
constexpr float kFirstColumn = 100;
constexpr float kColumnGap = 100;
constexpr float kFirstRowGap = 40;
constexpr float kRowGap = 70;
constexpr float kStripOverhang = 40;
// The bubble reaches this far past the window's left edge, as drawn for 2:1.
constexpr float kBubbleOverhang = 30;

}  // namespace

// ---------------------------------------------------------------- the scene

engine::Scene* SettingsScene::createScene() {
    auto* scene = engine::Scene::create();
    // If the layer can't be created, the scene is still returned, just empty.
    if (auto* layer = engine::create<SettingsScene>()) scene->addChild(layer);
    return scene;
}

// ---------------------------------------------------------------- layout

bool SettingsScene::init() {
    engine::Size win = engine::Director::getInstance()->getVisibleSize();
    if (!LayerColor::init(engine::Color4B(239, 239, 239, 255), win.width, win.height)) return false;
    addBackground();
    addHomeButton();
    addFeedbackBubble();
    addSocialRow();
    addLanguageMenuAndSwitches();
    updateButtonsState();
    addOtherAppsStrip();
    addSourcesLine();
    layOutForWindow();
    addBackKeyListener();
    zq::Ads::shared()->hideBanner(zq::BannerNetworks::AdMob);
    return true;
}

void SettingsScene::layOutForWindow() {
    setContentSize(engine::Director::getInstance()->getVisibleSize());
    _background->setScale(ViewSettings::getGuiScale());
    ScreenLayout::coverWindow(_background);
    placeHomeButton();
    placeFeedbackBubble();
    placeSocialRow();
    placeLanguageMenuAndSwitches();
    placeOtherAppsStrip();
    placeSourcesLine();
}

void SettingsScene::addBackground() {
    _background = TextureManager::shared()->createSprite(TextureNames::SettingsBg);
    addChild(_background);
}

void SettingsScene::addHomeButton() {
    _homeButton = IconButton::create(IconButtonType::Home, [this](IconButton*, bool) { goHome(); });
    addChild(_homeButton);
}

void SettingsScene::placeHomeButton() {
    _homeButton->setScale(ViewSettings::getGuiScale() * IconButton::scaleMultiplier());
    ScreenLayout::anchorToWindow(_homeButton, engine::Vec2(0, 1), kMargin);
}

// The feedback bubble along the bottom, with its question and the Suggest button on
// its top border.
void SettingsScene::addFeedbackBubble() {
    auto textures = TextureManager::shared();
    const std::string font = textures->getSystemFontName(SystemFontNames::Default);
    _bubble = engine::Button::create(textures->getTextureFileName(TextureNames::SettingsQui1));
    _bubble->setAnchorPoint(engine::Vec2(0, 0));
    _bubble->setPressedActionEnabled(false);
    _bubble->addClickEventListener([](engine::Ref*) { SocialButton::presentFeedbackEmail(); });
    addChild(_bubble);
    // The text starts 10 points right of the window's left edge, inside the bubble.
    float textX = kBubbleOverhang + kMargin;
    auto* question =
        LocLabel::createWithSystemFont("What else we can do to improve?", font, kBubbleFontSize);
    question->setAnchorPoint(engine::Vec2(0, 0.5f));
    question->setPosition(textX, _bubble->h() / 2);
    // Between the Suggest button on the top border and the bottom edge, left of
    // the bubble's icon; a long translation shrinks to fit.
    question->setDimensions(_bubble->w() - textX - kBubbleIconWidth, kBubbleTextHeight);
    question->setVerticalAlignment(engine::TextVAlignment::CENTER);
    question->setFitToBox(kMinFontSize, 2);
    // Dark on the light bubble.
    question->setTextColor(kBubbleTextColour);
    _bubble->addChild(question);

    auto* suggest =
        engine::Button::create(textures->getTextureFileName(TextureNames::SettingsSuggestNormal),
                               textures->getTextureFileName(TextureNames::SettingsSuggestPressed));
    suggest->setAnchorPoint(engine::Vec2(0, 0.5f));
    suggest->setPosition(textX, _bubble->h());
    suggest->addClickEventListener([](engine::Ref*) { SocialButton::presentFeedbackEmail(); });
    auto* suggestLabel = LocLabel::createWithSystemFont("Suggest", font, kSuggestFontSize);
    suggestLabel->setPosition(suggest->w() / 2, suggest->h() / 2);
    suggestLabel->setDimensions(suggest->w() - 2 * kBubbleTextInset, suggest->h());
    suggestLabel->setAlignment(engine::TextHAlignment::CENTER, engine::TextVAlignment::CENTER);
    suggestLabel->setFitToBox(kMinFontSize, 1);
    suggest->addChild(suggestLabel);
    _bubble->addChild(suggest);
}

// From just past the left edge, its right end at most up to the middle (shrunk
// where the window is too narrow for it).
void SettingsScene::placeFeedbackBubble() {
    float g = ViewSettings::getGuiScale();
    const engine::Rect visible = ScreenLayout::visibleRect();
    // At scale s its left end lies kBubbleOverhang * s past the edge and its right
    // end (w - kBubbleOverhang) * s right of it.
    float room = getContentSize().width / 2 - kMargin * g - visible.getMinX();
    float reach = _bubble->w() - kBubbleOverhang;
    float bubbleScale = reach > 0 ? std::min(g, room / reach) : g;
    _bubble->setScale(bubbleScale);
    _bubble->setPosition(visible.getMinX() - kBubbleOverhang * bubbleScale, visible.getMinY());
}

// The social row above the bubble.
void SettingsScene::addSocialRow() {
    auto* row = engine::Layout::create();
    row->setLayoutType(engine::Layout::Type::HORIZONTAL);
    row->setAnchorPoint(engine::Vec2(0, 0));
    for (int type = int(SocialButtonType::Facebook); type <= int(SocialButtonType::Rate); ++type) {
        SocialButton* button = SocialButton::create(SocialButtonType(type));
        auto* parameter = engine::LinearLayoutParameter::create();
        parameter->setMargin(engine::Margin(0, 0, kSocialButtonMargin, 0));
        button->setLayoutParameter(parameter);
        row->addChild(button);
        row->setContentSize(engine::Size(0, button->h()));
    }
    addChild(row);
    _socialRow = row;
}

void SettingsScene::placeSocialRow() {
    float g = ViewSettings::getGuiScale();
    _socialRow->setPosition(ScreenLayout::visibleRect().getMinX() + kMargin * g,
                            _bubble->getTopEdge() + kSocialRowGap * g);
    _socialRow->setScale(g);
}

// The language menu and the switches, two columns by two rows below the home button.
void SettingsScene::addLanguageMenuAndSwitches() {
    _languages = addButton(SettingsButtonType::Languages, [this] {
        if (!getChildByTag(LanguagesLayer::kTag)) addChild(LanguagesLayer::create());
    });
    auto settings = [] { return SettingsManager::shared(); };
    struct Switch {
        SettingsButtonType off, on;  // NotSelected (shown while on), Selected
        std::function<void(bool)> set;
    };
    const Switch switches[] = {
        {SettingsButtonType::PronounceWordsNotSelected, SettingsButtonType::PronounceWordsSelected,
         [settings](bool on) { settings()->setPronounceWordsEnabled(on); }},
        {SettingsButtonType::ShowTitlesNotSelected, SettingsButtonType::ShowTitlesSelected,
         [settings](bool on) { settings()->setShowTitlesEnabled(on); }},
        {SettingsButtonType::SlideShowNotSelected, SettingsButtonType::SlideShowSelected,
         [settings](bool on) { settings()->setSlideshowEnabled(on); }},
    };
    for (const Switch& s : switches) {
        auto set = s.set;
        _switches[int(s.off)] = addButton(s.off, [this, set] {
            set(false);
            updateButtonsState();
        });
        _switches[int(s.on)] = addButton(s.on, [this, set] {
            set(true);
            updateButtonsState();
        });
    }
}

void SettingsScene::placeLanguageMenuAndSwitches() {
    float g = ViewSettings::getGuiScale();
    for (engine::Node* button : _switches)
        if (button) button->setScale(kButtonScale * g);
    _languages->setScale(kButtonScale * g);
    float top = _homeButton->getBottomEdge() - kFirstRowGap * g;
    _languages->setPosition(kFirstColumn * g, top);
    auto place = [this](SettingsButtonType off, SettingsButtonType on, float x, float y) {
        _switches[int(off)]->setPosition(x, y);
        _switches[int(on)]->setPosition(x, y);
    };
    place(SettingsButtonType::PronounceWordsNotSelected, SettingsButtonType::PronounceWordsSelected,
          _languages->getRightEdge() + kColumnGap * g, top);
    float second = _languages->getBottomEdge() - kRowGap * g;
    place(SettingsButtonType::ShowTitlesNotSelected, SettingsButtonType::ShowTitlesSelected,
          kFirstColumn * g, second);
    place(
        SettingsButtonType::SlideShowNotSelected, SettingsButtonType::SlideShowSelected,
        _switches[int(SettingsButtonType::ShowTitlesNotSelected)]->getRightEdge() + kColumnGap * g,
        second);
}

// The strip of the maker's other apps along the right edge, a little past it.
void SettingsScene::addOtherAppsStrip() {
    _strip = MoreAppsScrollView::create();
    _strip->setAnchorPoint(engine::Vec2(1, 0.5f));
    addChild(_strip);
}

void SettingsScene::placeOtherAppsStrip() {
    float g = ViewSettings::getGuiScale();
    const engine::Rect visible = ScreenLayout::visibleRect();
    _strip->setPosition(visible.getMaxX() + kStripOverhang * g, visible.getMidY());
    _strip->setScale(g);
}

// The line naming where the pictures and the recorded calls come from, right of the
// bubble along the bottom.
void SettingsScene::addSourcesLine() {
    const std::string font = TextureManager::shared()->getSystemFontName(SystemFontNames::Default);
    _sources = engine::Label::createWithSystemFont(kSourcesLine, font, kSourcesFontSize);
    _sources->setAnchorPoint(engine::Vec2(0, 0));
    _sources->setTextColor(kBubbleTextColour);
    addChild(_sources);
}

void SettingsScene::placeSourcesLine() {
    float g = ViewSettings::getGuiScale();
    _sources->setSystemFontSize(kSourcesFontSize * g);
    _sources->setScale(1);
    _sources->setDimensions(0, 0);
    _sources->setPosition(_bubble->getRightEdge() + kSourcesMargin * g,
                          ScreenLayout::visibleRect().getMinY() + kSourcesMargin * g);
    // Between the bubble and the strip of apps. Where the line does not fit at its
    // size even a little smaller (a 4:3 window) it breaks after its dots, onto up to
    // kSourcesLines lines as wide as the room; only what is still too tall shrinks.
    float right = _strip ? _strip->getLeftEdge() : ScreenLayout::visibleRect().getMaxX();
    float room = std::max(0.0f, right - kSourcesMargin * g - _sources->getPositionX());
    float width = _sources->getContentSize().width;
    float lineHeight = _sources->getContentSize().height;
    if (width <= room || width <= 0 || lineHeight <= 0) return;
    if (width * kSourcesLeastScale <= room) {
        _sources->setScale(room / width);  // a little short of room: a little smaller
        return;
    }
    _sources->setDimensions(room, 0);
    int lines = int(std::lround(_sources->getContentSize().height / lineHeight));
    if (lines > kSourcesLines) _sources->setScale(float(kSourcesLines) / float(lines));
}

void SettingsScene::addBackKeyListener() {
    auto* keys = engine::EventListenerKeyboard::create();
    keys->onKeyReleased = [this](engine::KeyCode key, engine::Event*) {
        if (key == engine::KeyCode::KEY_BACK) onBackKey();
    };
    _eventDispatcher->addEventListenerWithSceneGraphPriority(keys, this);
}

SettingsButton* SettingsScene::addButton(SettingsButtonType type, std::function<void()> callback) {
    SettingsButton* button = SettingsButton::create(type, std::move(callback));
    button->setAnchorPoint(engine::Vec2(0, 1));
    addChild(button);
    return button;
}

// ---------------------------------------------------------------- switches

void SettingsScene::updateButtonsState() {
    auto settings = SettingsManager::shared();
    // Visibility is worked out afresh from the setting instead of being toggled, so repeated calls
    // do no harm and a pair cannot end up with both or neither shown.
    auto show = [this](SettingsButtonType off, SettingsButtonType on, bool enabled) {
        _switches[int(off)]->setVisible(enabled);
        _switches[int(on)]->setVisible(!enabled);
    };
    show(SettingsButtonType::PronounceWordsNotSelected, SettingsButtonType::PronounceWordsSelected,
         settings->isPronounceWordsEnabled());
    show(SettingsButtonType::ShowTitlesNotSelected, SettingsButtonType::ShowTitlesSelected,
         settings->isShowTitlesEnabled());
    show(SettingsButtonType::SlideShowNotSelected, SettingsButtonType::SlideShowSelected,
         settings->isSlideshowEnabled());
}

// ---------------------------------------------------------------- leaving

void SettingsScene::onBackKey() {
    // An idle popup closes; one still opening (or closing) does not hold the parent
    // back.
    auto* languages = dynamic_cast<LanguagesLayer*>(getChildByTag(LanguagesLayer::kTag));
    // With no popup present the cast yields null and the key goes straight to goHome(). The action
    // count is what reveals an opening popup, as isClosing() covers only the way out.
    if (languages && !languages->isClosing() && languages->getNumberOfRunningActions() == 0) {
        languages->close();
        return;
    }
    goHome();
}

void SettingsScene::goHome() {
    if (_leaving) return;
    engine::Scene* home = Navigation::createHomeScene();
    if (!home) return;
    _leaving = true;
    engine::Director::getInstance()->replaceScene(
        engine::TransitionSlideInB::create(kTransition, home));
}

void SettingsScene::onExitTransitionDidStart() {
    // This runs as the slide begins, not when it ends, so the buttons and the back key are dead
    // for the 0.5 s in which the old screen is still visible. Passing true extends the removal to
    // the children's listeners.
    LayerColor::onExitTransitionDidStart();
    // The scene is being replaced: nothing on it may react any more.
    _eventDispatcher->removeEventListenersForTarget(this, true);
}

}  // namespace Game
