#include "ui/MoreAppsScrollView.h"

#include "ui/ViewSettings.h"

namespace {
constexpr MoreAppsCardNames kOrder[] = {
    MoreAppsCardNames::LetterRacer, MoreAppsCardNames::LittleWordGallery,
    MoreAppsCardNames::TinyTuneParade, MoreAppsCardNames::Brightblocks,
    MoreAppsCardNames::HopNSpell};
}  // namespace

MoreAppsScrollView* MoreAppsScrollView::create() { return engine::create<MoreAppsScrollView>(); }

bool MoreAppsScrollView::init() {
    if (!ScrollView::init()) return false;
    setDirection(Direction::VERTICAL);
    setLayoutType(Type::ABSOLUTE);

    std::vector<MoreAppsCard*> cards;
    for (MoreAppsCardNames name : kOrder) cards.push_back(MoreAppsCard::create(name));
    const engine::Size card = cards.front()->getContentSize();
    // The view first (the inner container is never smaller than it), then the
    // content: five cards stacked from its top.
    setContentSize(engine::Size(card.width, Game::ViewSettings::getDesignResolution().height));
    setInnerContainerSize(engine::Size(card.width, card.height * cards.size()));
    float top = getInnerContainerSize().height;
    for (MoreAppsCard* each : cards) {
        each->setAnchorPoint(engine::Vec2(0, 1));
        each->setPosition(0, top);
        top = each->getBottomEdge();
        addChild(each);
        _cards.emplace_back(each);
    }
    setInertiaScrollEnabled(true);
    scheduleUpdate();
    return true;
}

void MoreAppsScrollView::update(float dt) {
    ScrollView::update(dt);
    engine::Layout* inner = getInnerContainer();
    // A drag down stops where the content's top meets the view's (the view keeps
    // the content inside it); the bottom card goes over the top before the rise
    // would lift the content off that end again, so the strip follows the finger.
    if (!_cards.empty() && inner->getTopEdge() <= getContentSize().height) moveBottomCardToTop();
    inner->setPositionY(inner->getPositionY() + dt * kRiseSpeed);
    if (!_cards.empty() && inner->getBottomEdge() >= 0) moveTopCardToBottom();
}

void MoreAppsScrollView::moveTopCardToBottom() {
    engine::RefPtr<MoreAppsCard> card = _cards.front();
    _cards.pop_front();
    // Taken out and added again: it is drawn after the others.
    removeChild(card.get(), false);
    addChild(card.get());
    const float height = card->h();
    for (auto& other : _cards) other->setPositionY(other->getPositionY() + height);
    card->setPositionY(_cards.empty() ? getInnerContainerSize().height
                                      : _cards.back()->getBottomEdge());
    _cards.push_back(card);
    engine::Layout* inner = getInnerContainer();
    inner->setPositionY(inner->getPositionY() - height);
}

void MoreAppsScrollView::moveBottomCardToTop() {
    engine::RefPtr<MoreAppsCard> card = _cards.back();
    _cards.pop_back();
    removeChild(card.get(), false);
    addChild(card.get());
    const float height = card->h();
    for (auto& other : _cards) other->setPositionY(other->getPositionY() - height);
    card->setPositionY(_cards.empty() ? getInnerContainerSize().height
                                      : _cards.front()->getTopEdge() + height);
    _cards.push_front(card);
    engine::Layout* inner = getInnerContainer();
    inner->setPositionY(inner->getPositionY() + height);
}
