// Sections: creation; the grid; focus and idle; closing.
#include "screens/browsing/SoundboardLayer.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <map>

#include "content/AnimalsManager.h"
#include "core/IdleActionDispatcher.h"
#include "core/SoundManager.h"
#include "core/TextureManager.h"
#include "engine/actions/ActionInstant.h"
#include "engine/events/EventDispatcher.h"
#include "engine/events/EventListener.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scale9Sprite.h"
#include "engine/ui/LayoutParameter.h"
#include "engine/ui/ScrollView.h"
#include "platform/Ads.h"
#include "screens/browsing/AnimalButton.h"
#include "screens/browsing/CategoryButton.h"
#include "ui/IconButton.h"
#include "ui/ScreenLayout.h"
#include "ui/VerticalScrollBar.h"
#include "ui/ViewSettings.h"

namespace Game {

namespace {
// Top to bottom in the column.
constexpr AnimalGroupName kColumnOrder[] = {
    AnimalGroupName::Animal,   AnimalGroupName::SeaAnimals, AnimalGroupName::Birds,
    AnimalGroupName::Reptiles, AnimalGroupName::Insects,    AnimalGroupName::AnimalBabies,
};
constexpr float kColumnLeft = 30, kColumnBelowClose = 40, kColumnScale = 0.9f;
constexpr float kColumnExtra = 25, kCategoryMargin = 5;
constexpr float kCloseMargin = 10, kGridGap = 10;
constexpr float kBarWidth = 15, kBarShare = 0.8f, kBarGap = 20;
const engine::Color3B kTrackColour(59, 82, 113), kRollerColour(167, 184, 204);
}  // namespace

engine::Color3B SoundboardLayer::colourOf(AnimalGroupName group) {
    // Built on the first call and then shared. at() throws for a group that is not listed, so a
    // new group needs a colour here.
    static const std::map<AnimalGroupName, engine::Color3B> table = {
        {AnimalGroupName::Animal, {194, 230, 202}},
        {AnimalGroupName::Birds, {183, 212, 60}},
        {AnimalGroupName::Insects, {255, 244, 238}},
        {AnimalGroupName::Reptiles, {255, 224, 141}},
        {AnimalGroupName::SeaAnimals, {137, 238, 255}},
        {AnimalGroupName::AnimalBabies, {230, 234, 235}},
    };
    return table.at(group);
}

// --- creation ----------------------------------------------------------------

SoundboardLayer* SoundboardLayer::create(std::function<void()> onClose) {
    return engine::create<SoundboardLayer>(std::move(onClose));
}

SoundboardLayer::~SoundboardLayer() {
    // Taken off the stage without closing (its scene replaced): no idle calls to a
    // layer that is gone.
    if (auto* idle = IdleActionDispatcher::shared()) idle->removeListener(this);
}

bool SoundboardLayer::init(std::function<void()> onClose) {
    auto textures = TextureManager::shared();

    _panel =
        engine::Scale9Sprite::create(textures->getTextureFileName(TextureNames::MiscWhitePixel));
    _panel->setColor(colourOf(AnimalGroupName::Animal));
    // Goes through leave() and not straight to close(), so the sounds stop as well.
    _close = IconButton::create(IconButtonType::Close, [this](IconButton*, bool) { leave(); });
    _close->setScale(IconButton::scaleMultiplier());
    _close->setAnchorPoint(engine::Vec2(1, 1));
    _column = engine::Layout::create();
    _scrollView = engine::ScrollView::create();
    // First of two passes: it gives the panel its size and place before initPopup(). The column
    // and the scroll view must exist by now, but the column is still empty, so its scale falls
    // back to kColumnScale.
    placePanel();
    if (!initPopup(_panel, std::move(onClose))) return false;
    addChild(_panel);
    _panel->addChild(_close, 2);

    _column->setLayoutType(engine::Layout::Type::VERTICAL);
    engine::Size category;
    for (AnimalGroupName group : kColumnOrder) {
        CategoryButton* button = CategoryButton::create(group, [this](CategoryButton* tapped) {
            if (isClosing()) return;
            // Clears every button before marking the tapped one, so exactly one is selected
            // afterwards.
            deselectAllCategoryButtons();
            tapped->setSelected(true);
            showAnimals(tapped->getGroup());
        });
        auto* parameter = engine::LinearLayoutParameter::create();
        parameter->setMargin(engine::Margin(0, 0, 0, kCategoryMargin));
        button->setLayoutParameter(parameter);
        _column->addChild(button);
        _categories.push_back(button);
        // Ends up as the size of the last button; the column's size below relies on all six being
        // alike.
        category = button->getContentSize();
    }
    // The extra 25 equals the five gaps of kCategoryMargin between six buttons. A change in the
    // number of groups needs the 6 and kColumnExtra changed too.
    _column->setContentSize(engine::Size(category.width, 6 * category.height + kColumnExtra));
    _column->setAnchorPoint(engine::Vec2(0, 1));
    _panel->addChild(_column, 1);

    _scrollView->setDirection(engine::ScrollView::Direction::VERTICAL);
    _scrollView->setClippingEnabled(true);
    _scrollView->setAnchorPoint(engine::Vec2(0, 1));
    // Second pass, now that the column has its real size and both anchors are set. The scroll view
    // gets its final size here, which showAnimals() needs to scale the grid.
    placePanel();
    _panel->addChild(_scrollView, 1);

    showAnimals(AnimalGroupName::Animal);
    _categories.front()->setSelected(true);

    // The bar is made last because its length comes from the finished view: a view 700 high gets a
    // bar of 560.
    const engine::Size view = _scrollView->getContentSize();
    _scrollBar =
        VerticalScrollBar::create(_scrollView, engine::Size(kBarWidth, kBarShare * view.height),
                                  textures->getTextureFileName(TextureNames::SoundboardScrollbar),
                                  kTrackColour, kRollerColour);
    _scrollBar->setAnchorPoint(engine::Vec2(0, 0.5f));
    _scrollBar->setPosition(_scrollView->getRightEdge() + kBarGap,
                            _scrollView->getBottomEdge() + view.height / 2);
    _panel->addChild(_scrollBar, 1);

    // Called directly, so the back key and the idle calls work from the moment the layer opens.
    onFocusGained();
    // A single first prompt, run as an action of the layer and separate from the prompts that
    // onIdle() plays.
    runActionWithDelay(engine::CallFunc::create([this] { playIdleSoundSequence(); }),
                       kFirstPromptDelay);
    return true;
}

void SoundboardLayer::placePanel() {
    engine::Size win = engine::Director::getInstance()->getVisibleSize();
    float g = ViewSettings::getGuiScale();
    // Window sizes are divided by the GUI scale to get design points: a window 1600 wide at scale
    // 2 makes a panel 800 wide.
    _panel->setContentSize(engine::Size(win.width / g, ViewSettings::getDesignResolution().height));
    _panel->setPosition(win.width / 2, win.height / 2);
    const engine::Size panel = _panel->getContentSize();
    // The panel fills the window; its controls keep to the visible part of it.
    const engine::Rect visible = ScreenLayout::visibleRect();
    // The insets are the hidden strips at the window's edges. With a window 2000 wide, a visible
    // part ending at 1900 and a scale of 2, the right inset is 50.
    const float left = visible.getMinX() / g, right = (win.width - visible.getMaxX()) / g;
    const float top = (win.height - visible.getMaxY()) / g, bottom = visible.getMinY() / g;
    _close->setPosition(panel.width - right - kCloseMargin, panel.height - top - kCloseMargin);
    // The column as tall as the design has it, or the visible height below the
    // close button.
    const float columnHeight = _column->getContentSize().height;
    // Needs the close button placed first, as the column hangs below it.
    const float room = _close->getBottomEdge() - kColumnBelowClose - bottom;
    // Shrinks the column only when it would not fit: 600 of room for a column 800 high gives 0.75
    // in place of 0.9. The check for zero avoids a division by zero on the first pass.
    const float columnScale =
        columnHeight > 0 ? std::min(kColumnScale, room / columnHeight) : kColumnScale;
    _column->setScale(columnScale);
    _column->setPosition(left + kColumnLeft, _close->getBottomEdge() - kColumnBelowClose);
    // Reads the column's edges, so the column's scale and position must be set before this. The
    // grid's top lines up with the column's.
    _scrollView->setPosition(_column->getRightEdge() + kGridGap, _column->getTopEdge());
    _scrollView->setContentSize(
        engine::Size(_close->getLeftEdge() - _column->getRightEdge() - kGridGap,
                     _column->getContentSize().height * columnScale));
    // The bar does not exist yet during the two passes in init(); this serves later window
    // changes.
    if (_scrollBar)
        _scrollBar->setPosition(
            _scrollView->getRightEdge() + kBarGap,
            _scrollView->getBottomEdge() + _scrollView->getContentSize().height / 2);
}

void SoundboardLayer::layOutForWindow() {
    // The share of the grid scrolled past, from its top, is kept.
    auto hiddenHeight = [this] {
        return _scrollView->getInnerContainerSize().height - _scrollView->getContentSize().height;
    };
    // The inner container's y runs from -hidden at the top to 0 at the bottom. With 400 hidden and
    // y at -300 the share is 0.25; if 800 are hidden afterwards, y becomes -800 + 200 = -600.
    float hidden = hiddenHeight();
    float share =
        hidden > 0 ? (_scrollView->getInnerContainerPosition().y + hidden) / hidden : 0.0f;
    // A scroll still in motion would go on moving the container after its position is restored.
    _scrollView->stopScroll();
    placePanel();
    PopupLayer::layOutForWindow();
    // The grid's scale depends on the view's width, so the grid is built again. That jumps to the
    // top, which is why the share was saved first.
    showAnimals(_shown);
    hidden = hiddenHeight();
    if (hidden > 0)
        _scrollView->setInnerContainerPosition(
            engine::Vec2(0, -hidden + std::clamp(share, 0.0f, 1.0f) * hidden));
}

// --- the grid ------------------------------------------------------------------

void SoundboardLayer::showAnimals(AnimalGroupName group) {
    // Remembered so that layOutForWindow() can rebuild the same group.
    _shown = group;
    _scrollView->removeAllChildren();
    // The grid was a child just removed, so the pointer is cleared at once; the early return for
    // an empty group would otherwise leave it pointing at the old node.
    _grid = nullptr;
    // Leaves nothing to scroll if the group turns out to be empty.
    _scrollView->setInnerContainerSize(engine::Size(0, 0));
    _panel->setColor(colourOf(group));
    auto found = AnimalsManager::shared()->getGroupByName(group);
    std::vector<std::shared_ptr<Animal>> animals =
        found ? found->getAllAnimals() : std::vector<std::shared_ptr<Animal>>{};
    if (animals.empty()) return;  // a group the catalogue lacks: an empty grid

    // Every frame of a group has one size; a button made only to be measured.
    engine::Size button =
        AnimalButton::create(group, animals.front(), this, engine::Vec2())->getContentSize();
    // Rounds up, so a last row that is not full still counts: 10 animals in 4 columns would give
    // (10 + 3) / 4 = 3 rows.
    int rows = int((animals.size() + kColumns - 1) / kColumns);
    const engine::Size view = _scrollView->getContentSize();

    _grid = engine::Node::create();
    engine::Size size(kColumns * button.width + 39, rows * button.height + kGap * rows - 1);
    // Makes the grid exactly as wide as the view, so only the height can exceed it.
    float scale = size.width > 0 ? view.width / size.width : 1;
    // A short group is stretched to fill the view: at scale 0.5 a view 600 high needs 1200 units.
    // The rows are placed down from size.height, so they still begin at the top and the spare
    // space falls below them.
    if (size.height * scale < view.height) size.height = view.height / scale;
    _grid->setContentSize(size);
    _grid->setScale(scale);
    _grid->setAnchorPoint(engine::Vec2(0, 0));
    _scrollView->addChild(_grid);
    _scrollView->setInnerContainerSize(engine::Size(size.width * scale, size.height * scale));
    // Comes after the inner size is set, since the top position depends on it.
    _scrollView->jumpToTop();

    for (size_t i = 0; i < animals.size(); ++i) {
        // Fills row by row from the left: with 3 columns, index 5 lands in row 1, column 2. As y
        // grows upwards, each row lowers it.
        size_t row = i / kColumns, column = i % kColumns;
        engine::Vec2 at(button.width / 2 + column * (button.width + kGap),
                        size.height - button.height / 2 - row * (button.height + kGap));
        AnimalButton* thumbnail = AnimalButton::create(group, animals[i], this, at);
        thumbnail->setAnchorPoint(engine::Vec2(0.5f, 0.5f));
        thumbnail->setPosition(at);
        _grid->addChild(thumbnail);
    }
}

void SoundboardLayer::deselectAllCategoryButtons() {
    for (CategoryButton* button : _categories) button->setSelected(false);
}

// --- focus and idle ------------------------------------------------------------

void SoundboardLayer::playIdleSoundSequence() {
    SoundManager::shared()->playPackEffect(PackEffectNames::SoundboardTapTheAnimalToHearItsSound);
}

void SoundboardLayer::onFocusGained() {
    auto* dispatcher = engine::Director::getInstance()->getEventDispatcher();
    // Keeps a repeated focus gain from registering a second key listener.
    if (!_keyListener) {
        _keyListener = engine::EventListenerKeyboard::create();
        _keyListener->onKeyReleased = [this](engine::KeyCode key, engine::Event*) {
            if (key == engine::KeyCode::KEY_BACK) leave();
        };
        dispatcher->addEventListenerWithSceneGraphPriority(_keyListener.get(), this);
    }
    IdleActionDispatcher::shared()->addListener(this, kIdleLimit);
}

// Takes back what onFocusGained() registered. It also runs on closing, possibly after the focus is
// already lost, hence the null check.
void SoundboardLayer::onFocusLost() {
    if (_keyListener)
        engine::Director::getInstance()->getEventDispatcher()->removeEventListener(
            _keyListener.get());
    // An empty reference is what lets the next onFocusGained() register the key again.
    _keyListener.reset();
    IdleActionDispatcher::shared()->removeListener(this);
    zq::Ads::shared()->hideBanner(zq::BannerNetworks::AdMob);
}

// A thumbnail that lies wholly inside the visible part of the grid; when none does
// (never for a group with animals), the voice prompt plays alone.
void SoundboardLayer::onIdle(IdleActionDispatcher*) {
    if (isClosing()) return;
    // The view and the thumbnails have different parents, so both are converted to world space
    // before they are compared.
    engine::Rect view = _scrollView->getBoundingBox();
    engine::Vec2 viewOrigin = _panel->convertToWorldSpace(view.origin);
    engine::Vec2 viewEnd = _panel->convertToWorldSpace(
        engine::Vec2(view.origin.x + view.size.width, view.origin.y + view.size.height));
    std::vector<AnimalButton*> candidates;
    for (AnimalButton* button : AnimalButton::liveAnimalButtons) {
        // The list can hold buttons that are not on the stage, such as one created only to be
        // measured; those have no parent to convert with.
        if (!button->isRunning() || !button->getParent()) continue;
        engine::Rect box = button->getBoundingBox();
        engine::Vec2 low = button->getParent()->convertToWorldSpace(box.origin);
        engine::Vec2 high = button->getParent()->convertToWorldSpace(
            engine::Vec2(box.origin.x + box.size.width, box.origin.y + box.size.height));
        if (low.x <= 0 || low.y <= 0) continue;
        // One unit of slack lets rounding pass: with the view's lower edge at 100, a button
        // starting at 99.5 counts as inside and one at 98 does not. Only the height is compared
        // with the view, as the grid scrolls vertically.
        if (low.y < viewOrigin.y - 1 || high.y > viewEnd.y + 1) continue;
        candidates.push_back(button);
    }
    // The check also keeps the modulo from dividing by zero.
    if (!candidates.empty())
        candidates[size_t(lrand48()) % candidates.size()]->startAnimation(true);
    playIdleSoundSequence();
}

// --- closing -------------------------------------------------------------------

void SoundboardLayer::leave() {
    // The close button and the back key both end up here, and whichever comes second is ignored.
    if (isClosing()) return;
    auto sounds = SoundManager::shared();
    // Silences a prompt or an animal still sounding, and the track, before the popup starts to
    // close.
    sounds->stopAllEffects();
    sounds->stopTrack();
    close();
}

// Closing counts as losing focus, so the key listener and the idle registration go before the
// layer does.
void SoundboardLayer::onClosing() { onFocusLost(); }

}  // namespace Game
