/*
 * Builds the scrolling town and keeps the sparrow, the houses and the saved scroll position in
 * step with it. The houses sit in the background container inside the scroll view and move with
 * the map, while the sparrow is a child of the layer and stays in its window corner. Scroll
 * events, entering and window changes lead to updateSparrow, which compares the inner container's
 * x with the map's width to choose the sparrow's side; a tap on the sparrow then reads that side
 * back to pick the scroll direction. The inner container's x runs from 0 at the left end down to a
 * negative limit, and restored or refitted positions are clamped to that range.
 */
#include "screens/home/TownMapLayer.h"

#include <algorithm>
#include <cstdlib>

#include "core/SettingsManager.h"
#include "core/TextureManager.h"
#include "engine/actions/ActionInstant.h"
#include "engine/actions/ActionInterval.h"
#include "engine/events/EventDispatcher.h"
#include "engine/events/EventListener.h"
#include "engine/events/Touch.h"
#include "engine/scene/Director.h"
#include "engine/scene/Sprite.h"
#include "engine/scene/SpriteFrame.h"
#include "engine/ui/ScrollView.h"
#include "screens/home/HouseButton.h"
#include "ui/ViewSettings.h"

namespace Game {

// Static, so that it survives the map that wrote it. 0 is the left end; the value is clamped only
// when it is read, because the window may have changed since.
float TownMapLayer::_lastPositionX = 0;

namespace {
struct HousePlace {
    HouseType type;
    float x, y;  // the house's centre in the map's design points
};
// Positions are in the background container's coordinates. The order here becomes the order of
// _houses and of the background's children.
constexpr HousePlace kHouses[] = {
    {HouseType::IdentifyGame, 2426, 574},   {HouseType::FindGame, 2832, 508.5},
    {HouseType::Soundboard, 1184, 622},     {HouseType::Jigsaw, 605, 621.5},
    {HouseType::AnimalFun, 242, 420},       {HouseType::Animals, 633, 187},
    {HouseType::Birds, 857.5, 449.5},       {HouseType::Reptiles, 1821.5, 340},
    {HouseType::SeaAnimals, 1934.5, 607.5}, {HouseType::AnimalBabies, 2669, 194},
    {HouseType::Insects, 1646, 128.5},      {HouseType::Favorites, 1194, 162.5},
};

// Left to right: createBackground lays the pictures end to end in this order.
constexpr TextureNames kBackgrounds[] = {TextureNames::HomeBg1, TextureNames::HomeBg2,
                                         TextureNames::HomeBg3};

// A frame animation over consecutive texture names.
engine::Animate* frameAnimation(TextureNames first, int count, float delay) {
    auto textures = TextureManager::shared();
    std::vector<engine::SpriteFrame*> frames;
    for (int i = 0; i < count; ++i) {
        // Works by adding to the enum value, so the frames of an animation must stay consecutive
        // in TextureNames: HomeTap1 with a count of 8 uses HomeTap1 up to HomeTap1 + 7.
        TextureInfo info = textures->getTextureInfo(TextureNames(int(first) + i));
        // A frame that cannot be created is left out, which shortens the animation instead of
        // putting a null in it.
        if (auto* frame = engine::SpriteFrame::create(info.fileName, info.rect))
            frames.push_back(frame);
    }
    return engine::Animate::create(engine::Animation::create(frames, delay));
}
}  // namespace

TownMapLayer* TownMapLayer::create(bool firstEntry, HomeScene* scene) {
    return engine::create<TownMapLayer>(firstEntry, scene);
}

TownMapLayer::~TownMapLayer() {
    // The scroll view is null if init stopped early; the saved position then stays as it was.
    if (_scrollView) _lastPositionX = _scrollView->getInnerContainerPosition().x;
}

bool TownMapLayer::init(bool firstEntry, HomeScene* scene) {
    if (!Layer::init()) return false;
    engine::Node* background = createBackground();
    _scrollView = engine::ScrollView::create();
    _scrollView->setDirection(engine::ScrollView::Direction::HORIZONTAL);
    // Must come before fitToWindow, which takes the frame's height from the inner container.
    _scrollView->setInnerContainerSize(background->getContentSize());
    _scrollView->addChild(background);
    fitToWindow();
    _scrollView->setAnchorPoint(engine::Vec2::ZERO);
    _scrollView->setPosition(0, 0);
    _scrollView->setInertiaScrollEnabled(true);
    // updateSparrow dereferences _sparrow, which addSparrow creates further down, so nothing in
    // between may scroll the map.
    _scrollView->addEventListener([this](engine::Ref*, engine::ScrollView::EventType type) {
        if (type == engine::ScrollView::EventType::SCROLLING) updateSparrow();
    });
    // A finger on the map or on a house (whose touches the map sees too) takes over
    // from the demonstration.
    _scrollView->addTouchEventListener([this](engine::Ref*, engine::Widget::TouchEventType type) {
        if (type == engine::Widget::TouchEventType::BEGAN) stopDemonstration();
    });
    addChild(_scrollView);

    for (const HousePlace& place : kHouses) {
        HouseButton* house = HouseButton::create(place.type, scene);
        house->setPosition(place.x, place.y);
        background->addChild(house);
        _houses.push_back(house);
    }

    addSparrow();

    // Timeline in seconds: the scroll to the right starts at 3 and takes 6, the way back starts at
    // 9, and the action ends at 15.
    if (firstEntry && SettingsManager::shared()->isFirstLaunch()) {
        // The last delay keeps the action alive while the way back runs, so that a
        // touch can stop that too.
        auto* demonstration = engine::Sequence::create({
            engine::DelayTime::create(kDemoStart),
            engine::CallFunc::create([this] { _scrollView->scrollToRight(kDemoScrollTime, true); }),
            engine::DelayTime::create(kDemoReturn - kDemoStart),
            engine::CallFunc::create([this] { _scrollView->scrollToLeft(kDemoScrollTime, true); }),
            engine::DelayTime::create(kDemoScrollTime),
        });
        // The tag is the only handle on the running action; isDemonstrating and stopDemonstration
        // find it by this.
        demonstration->setTag(kDemonstrationTag);
        runAction(demonstration);
    }
    return true;
}

engine::Node* TownMapLayer::createBackground() const {
    auto textures = TextureManager::shared();
    auto* container = engine::Node::create();
    float x = 0, height = 0;
    for (TextureNames name : kBackgrounds) {
        engine::Sprite* picture = textures->createSprite(name);
        picture->setAnchorPoint(engine::Vec2::ZERO);
        picture->setPosition(x, 0);
        container->addChild(picture);
        x += picture->w();
        // The container's width is the sum of the three pictures, but its height is the middle
        // one's alone.
        if (name == TextureNames::HomeBg2) height = picture->h();
    }
    container->setContentSize(engine::Size(x, height));
    return container;
}

void TownMapLayer::addSparrow() {
    _sparrow = TextureManager::shared()->createSprite(TextureNames::HomeSparrow1);
    // The sparrow lies outside the scaled scroll view, so it needs the GUI scale itself.
    _sparrow->setScale(ViewSettings::getGuiScale());
    addChild(_sparrow);
    _sparrow->runAction(engine::RepeatForever::create(
        frameAnimation(TextureNames::HomeSparrow1, 2, kSparrowFrameDelay)));

    auto* listener = engine::EventListenerTouchOneByOne::create();
    // A touch that begins on the sparrow is kept from the map beneath, so the listener below has
    // to stop the demonstration itself.
    listener->setSwallowTouches(true);
    listener->onTouchBegan = [this](engine::Touch* touch, engine::Event*) {
        return sparrowContains(touch->getLocation());
    };
    listener->onTouchEnded = [this](engine::Touch* touch, engine::Event*) {
        // A finger that slides off the sparrow before lifting cancels the tap.
        if (!sparrowContains(touch->getLocation())) return;
        stopDemonstration();
        if (_sparrow->isFlippedX())
            _scrollView->scrollToLeft(kSparrowScrollTime, true);
        else
            _scrollView->scrollToRight(kSparrowScrollTime, true);
    };
    _eventDispatcher->addEventListenerWithSceneGraphPriority(listener, _sparrow);
}

bool TownMapLayer::isDemonstrating() const { return getActionByTag(kDemonstrationTag) != nullptr; }

void TownMapLayer::stopDemonstration() {
    if (!isDemonstrating()) return;
    // Stopping the action only prevents its later steps. A scroll it has already started belongs
    // to the scroll view and must be stopped separately.
    stopActionByTag(kDemonstrationTag);
    _scrollView->stopScroll();  // the map stays where it is
}

bool TownMapLayer::sparrowContains(const engine::Vec2& worldPoint) const {
    // The bounding box is in the parent's coordinates, so the point is converted to the parent's
    // space, not the sparrow's.
    return _sparrow->getBoundingBox().containsPoint(
        _sparrow->getParent()->convertToNodeSpace(worldPoint));
}

void TownMapLayer::fitToWindow() {
    float width = engine::Director::getInstance()->getVisibleSize().width;
    float g = ViewSettings::getGuiScale();
    // Dividing by the scale cancels the setScale below: with a window 1000 wide and a scale of
    // 0.5, the frame is 2000 wide and covers 1000 on screen.
    _scrollView->setContentSize(
        engine::Size(width / g, _scrollView->getInnerContainerSize().height));
    _scrollView->setScale(g);
}

void TownMapLayer::layOutForWindow() {
    // Read before the refit, so that the left edge shown until now is the one put back.
    engine::Vec2 position = _scrollView->getInnerContainerPosition();
    _scrollView->stopScroll();
    fitToWindow();
    // A map scrolled far right in a narrow window may lie past a wider one's end.
    float leftmost = std::min(
        0.0f, _scrollView->getContentSize().width - _scrollView->getInnerContainerSize().width);
    // With a map 3000 wide and a frame growing from 1000 to 1500, the limit moves from -2000 to
    // -1500, so x = -1900 becomes -1500. The min with 0 above keeps the bounds in order when the
    // frame is wider than the map, as std::clamp requires.
    position.x = std::clamp(position.x, leftmost, 0.0f);
    _scrollView->setInnerContainerPosition(position);
    _sparrow->setScale(ViewSettings::getGuiScale());
    updateSparrow();
}

void TownMapLayer::onEnter() {
    Layer::onEnter();
    // A map saved in a wider window may lie past this window's right end.
    float leftmost = std::min(
        0.0f, _scrollView->getContentSize().width - _scrollView->getInnerContainerSize().width);
    engine::Vec2 position = _scrollView->getInnerContainerPosition();
    position.x = std::clamp(_lastPositionX, leftmost, 0.0f);
    _scrollView->setInnerContainerPosition(position);
    updateSparrow();
}

void TownMapLayer::updateSparrow() {
    float width = engine::Director::getInstance()->getVisibleSize().width;
    float margin = kSparrowMargin * ViewSettings::getGuiScale();
    float x = _scrollView->getInnerContainerPosition().x;
    float w = _scrollView->getInnerContainerSize().width;
    // The side changes once a third of the map has passed the left edge: for a width of 3000, at x
    // = -1000. From there the sparrow stands at the left, flipped, and leads back to the left end.
    if (x <= -w / 3) {
        _sparrow->setAnchorPoint(engine::Vec2(0, 0));
        _sparrow->setPosition(margin, margin);
        _sparrow->setFlippedX(true);
    } else {
        _sparrow->setAnchorPoint(engine::Vec2(1, 0));
        _sparrow->setPosition(width - margin, margin);
        _sparrow->setFlippedX(false);
    }
}

std::vector<HouseButton*> TownMapLayer::getFullyVisibleHouses() const {
    float width = engine::Director::getInstance()->getVisibleSize().width;
    std::vector<HouseButton*> visible;
    for (HouseButton* house : _houses) {
        engine::Node* parent = house->getParent();
        // The edges are in the parent's coordinates, hence the conversion through the parent. Only
        // the horizontal extent is tested, and a house exactly touching a window edge does not
        // count.
        float left = parent->convertToWorldSpace(engine::Vec2(house->getLeftEdge(), house->y())).x;
        float right =
            parent->convertToWorldSpace(engine::Vec2(house->getRightEdge(), house->y())).x;
        if (left > 0 && right < width) visible.push_back(house);
    }
    return visible;
}

void TownMapLayer::setAmbientPaused(bool paused) {
    for (HouseButton* house : _houses) house->setAmbientPaused(paused);
}

void TownMapLayer::onIdle() {
    std::vector<HouseButton*> visible = getFullyVisibleHouses();
    // Also guards the modulo below against a size of zero.
    if (visible.empty()) return;
    HouseButton* house = visible[size_t(lrand48()) % visible.size()];
    engine::Sprite* hand = TextureManager::shared()->createSprite(TextureNames::HomeTap1);
    hand->setPosition(house->w() / 2, house->h() / 2);
    // As a child of the house, the hand moves with the map if it scrolls. It removes itself after
    // one pass, 1.6 seconds for eight frames of 0.2.
    house->addChild(hand);
    hand->runAction(engine::Sequence::create({
        frameAnimation(TextureNames::HomeTap1, 8, kTapFrameDelay),
        engine::RemoveSelf::create(),
    }));
}

}  // namespace Game
