/*
 * Builds a product card from one table row, which ties a name to its picture and link, and turns a
 * tap on it into an opened page. init() stores the link and takes the widget's size from the
 * picture; the touch callbacks later depend on both, the size through contains().
 */
#include "ui/MoreAppsCard.h"

#include <moxalo/BuildSettings.h>

#include "core/TextureManager.h"
#include "engine/events/EventDispatcher.h"
#include "engine/events/EventListener.h"
#include "engine/events/Touch.h"
#include "engine/scene/Sprite.h"
#include "platform/Helper.h"
#include "ui/ViewSettings.h"

namespace {
struct Card {
    MoreAppsCardNames name;
    Game::TextureNames texture;
    const char* link;
};
const Card kCards[] = {
    {MoreAppsCardNames::LetterRacer, Game::TextureNames::MoreAppsCardLetterRacer,
     moxalo::settings::kProductUrlLetterRacer},
    {MoreAppsCardNames::LittleWordGallery, Game::TextureNames::MoreAppsCardLittleWordGallery,
     moxalo::settings::kProductUrlLittleWordGallery},
    {MoreAppsCardNames::Brightblocks, Game::TextureNames::MoreAppsCardBrightblocks,
     moxalo::settings::kProductUrlBrightblocks},
    {MoreAppsCardNames::HopNSpell, Game::TextureNames::MoreAppsCardHopNSpell,
     moxalo::settings::kProductUrlHopNSpell},
    {MoreAppsCardNames::TinyTuneParade, Game::TextureNames::MoreAppsCardTinyTuneParade,
     moxalo::settings::kProductUrlTinyTuneParade},
};

const Card* find(MoreAppsCardNames name) {
    for (const Card& card : kCards)
        if (card.name == name) return &card;
    return nullptr;
}
}  // namespace

std::string MoreAppsCard::storeLink(MoreAppsCardNames name) {
    const Card* card = find(name);
    return card ? card->link : "";
}

MoreAppsCard* MoreAppsCard::create(MoreAppsCardNames name) {
    return engine::create<MoreAppsCard>(name);
}

bool MoreAppsCard::init(MoreAppsCardNames name) {
    if (!Widget::init()) return false;
    _name = name;
    _link = storeLink(name);
    const Card* card = find(name);
    // A name outside the table takes texture value 0 and has an empty link, so a tap on that card
    // opens nothing.
    engine::Sprite* picture =
        Game::TextureManager::shared()->createSprite(card ? card->texture : Game::TextureNames(0));
    picture->setAnchorPoint(engine::Vec2(0, 0));
    picture->setPosition(0, 0);
    addChild(picture);
    setContentSize(picture->getContentSize());

    auto* listener = engine::EventListenerTouchOneByOne::create();
    listener->setSwallowTouches(false);
    // Returning false also drops the rest of this touch, so onTouchEnded runs only for one that
    // began on the card.
    listener->onTouchBegan = [this](engine::Touch* touch, engine::Event*) {
        return contains(touch->getLocation());
    };
    listener->onTouchEnded = [this](engine::Touch* touch, engine::Event*) {
        // The straight distance from start to end, not the path travelled: a finger that wanders
        // off and comes back still taps. At a GUI scale of 2 the limit is 100, so 99 opens the
        // link and 100 does not.
        float moved = (touch->getLocation() - touch->getStartLocation()).length();
        if (contains(touch->getLocation()) &&
            moved < kTapDistance * Game::ViewSettings::getGuiScale() && !_link.empty())
            zq::Helper::shared()->openUrl(_link);
    };
    _eventDispatcher->addEventListenerWithSceneGraphPriority(listener, this);
    return true;
}

// Inside the card's box (in its parent's space) and on the visible part of the
// strip: a card scrolled out of the view takes no touch.
bool MoreAppsCard::contains(const engine::Vec2& worldPoint) const {
    // The parent is tested first because the conversion below goes through it.
    if (!getParent() || !isVisibleOnScreen() || !isClippingParentContainsPoint(worldPoint))
        return false;
    return getBoundingBox().containsPoint(getParent()->convertToNodeSpace(worldPoint));
}
