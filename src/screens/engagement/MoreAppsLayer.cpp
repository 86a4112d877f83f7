#include "screens/engagement/MoreAppsLayer.h"

#include <algorithm>

#include "core/TextureManager.h"
#include "engine/scene/Director.h"
#include "engine/scene/Sprite.h"
#include "screens/engagement/MoreAppsButton.h"
#include "screens/engagement/MoreAppsLabel.h"
#include "ui/CornerPlacement.h"
#include "ui/IconButton.h"
#include "ui/ScreenLayout.h"
#include "ui/ViewSettings.h"

namespace Game {

namespace {
// The page itself dims what is below as every popup does; its picture covers it.
const engine::Color4B kFill(0, 0, 0, PopupLayer::kDimmedOpacity);
constexpr float kMargin = 10;
constexpr float kIconScale = 0.65f;
// How far the products reach from the picture's centre line, tilted icons included.
constexpr float kProductsHalfWidth = 557;
// The mirrored copies of the picture beside it.
constexpr int kWingTag = 0x77696e;

struct Placement {
    MoreAppsButtonType type;
    engine::Vec2 button;
    float rotation;
    engine::Vec2 label;
};
// In the background picture's own points.
const Placement kPlacements[] = {
    {MoreAppsButtonType::LittleWordGallery, {387, 538}, -6.4f, {411, 359}},
    {MoreAppsButtonType::HopNSpell, {725, 661}, 6.1f, {705, 487}},
    {MoreAppsButtonType::Brightblocks, {870, 285}, 5.6f, {858, 119}},
    {MoreAppsButtonType::TinyTuneParade, {1172, 538}, -5.6f, {1190, 359}},
};
}  // namespace

MoreAppsLayer* MoreAppsLayer::create(bool exitMode) {
    return engine::create<MoreAppsLayer>(exitMode);
}

bool MoreAppsLayer::init(bool exitMode) {
    if (!initEngagement(exitMode, kFill, TextureNames::MoreAppsBg)) return false;
    engine::Sprite* background = getBackground();
    for (const Placement& place : kPlacements) {
        MoreAppsButton* button = MoreAppsButton::create(place.type);
        button->setRotation(place.rotation);
        background->addChild(button);
        MoreAppsLabel* label = MoreAppsLabel::create(place.type);
        label->setRotation(place.rotation);
        background->addChild(label);
        _products.emplace_back(button, label);
    }
    _corner = createDismissButton(exitMode ? IconButtonType::Close : IconButtonType::Home);
    addChild(_corner);
    placeProducts();
    return true;
}

void MoreAppsLayer::layOutForWindow() {
    EngagementPopupLayer::layOutForWindow();
    placeProducts();
}

void MoreAppsLayer::placeProducts() {
    engine::Size win = engine::Director::getInstance()->getVisibleSize();
    float g = ViewSettings::getGuiScale();
    engine::Sprite* background = getBackground();

    // A window wider than the picture at scale g sees mirrored copies of it on
    // either side (seamless, the grass at the same height) instead of the screen
    // below.
    while (engine::Node* wing = background->getChildByTag(kWingTag)) wing->removeFromParent();
    if (win.width > background->w() * g) {
        for (float side : {-0.5f, 1.5f}) {
            engine::Sprite* wing = TextureManager::shared()->createSprite(TextureNames::MoreAppsBg);
            wing->setFlippedX(true);
            wing->setTag(kWingTag);
            wing->setPosition(background->w() * side, background->h() / 2);
            background->addChild(wing);
        }
    }
    // A window narrower than the picture at scale g cuts its sides; the products
    // then move in towards the centre line so that none is cut, and shrink as much
    // so that none covers another.
    const float centre = background->w() / 2;
    const float squeeze = std::min(1.0f, (win.width / (2 * g) - 2 * kMargin) / kProductsHalfWidth);
    auto inWindow = [&](engine::Vec2 p) {
        return engine::Vec2(centre + (p.x - centre) * squeeze, p.y);
    };
    // The visible window's top and bottom in the picture's points, once it is open.
    const engine::Rect visible = ScreenLayout::visibleRect();
    const float top = background->h() / 2 + (visible.getMaxY() - win.height / 2) / g;
    const float bottom = background->h() / 2 + (visible.getMinY() - win.height / 2) / g;
    for (size_t i = 0; i < _products.size(); ++i) {
        const Placement& place = kPlacements[i];
        auto [button, label] = _products[i];
        // Moved in, the icons shrink with the gaps between them.
        button->setScale(kIconScale * squeeze);
        button->setPosition(inWindow(place.button));
        label->setPosition(inWindow(place.label));
        // A tilted icon whose corner would reach past the top or bottom edge moves
        // in, its name with it.
        engine::Rect box = button->getBoundingBox();
        float shift = std::min(0.0f, top - box.getMaxY()) + std::max(0.0f, bottom - box.getMinY());
        if (shift != 0) {
            button->setPositionY(button->getPositionY() + shift);
            label->setPositionY(label->getPositionY() + shift);
        }
    }

    _corner->setScale(g * IconButton::scaleMultiplier());
    placeInCorner(_corner, engine::Vec2(1, 1), kMargin);
}

}  // namespace Game
