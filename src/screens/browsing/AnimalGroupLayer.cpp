/*
 * Runs the viewer for one group on top of AnimalViewerLayer: the base builds the popup and calls
 * back into placeButtons(), then init() sets the button states and shows the first animal. The
 * slide-show state is not kept here but read from SettingsManager on demand, so a change of the
 * setting needs updateButtons() after it for the buttons to match. Each slide-show advance is a
 * delayed action of the layer, so stopping the layer's actions ends the show. Moving to another
 * group swaps the list and keeps the same popup and buttons.
 */
#include "screens/browsing/AnimalGroupLayer.h"

#include "content/AnimalsManager.h"
#include "core/SettingsManager.h"
#include "core/TextureManager.h"
#include "engine/scene/Sprite.h"
#include "engine/ui/Button.h"
#include "platform/Ads.h"
#include "ui/IconButton.h"

namespace Game {

namespace {
constexpr float kPictureX = 791;
constexpr float kRightColumnX = 1284, kLeftColumnX = 313, kArrowY = 400, kBottomRowY = 63;
constexpr float kFavoriteX = 1088, kAudioX = 504, kLockX = 700, kSlideshowX = 894;
constexpr float kCloseTopMargin = 10;

std::vector<std::shared_ptr<Animal>> animalsOf(const std::shared_ptr<AnimalGroup>& group) {
    return group ? group->getAvailableAnimals() : std::vector<std::shared_ptr<Animal>>{};
}
}  // namespace

AnimalGroupLayer* AnimalGroupLayer::create(const std::shared_ptr<AnimalGroup>& group,
                                           std::function<void()> onClose) {
    return engine::create<AnimalGroupLayer>(group, std::move(onClose));
}

bool AnimalGroupLayer::init(std::shared_ptr<AnimalGroup> group, std::function<void()> onClose) {
    _group = std::move(group);
    if (!initViewer(animalsOf(_group), kPictureX, SettingsManager::shared()->isShowTitlesEnabled(),
                    std::move(onClose)))
        return false;
    // Has to follow initViewer(): updateButtons() uses the slide-show buttons, which
    // placeButtons() creates during that call.
    updateButtons();
    // Only schedules the first advance, so the opening animal gets its full interval; each advance
    // then schedules the next one.
    if (isSlideshowRunning()) showNext(kSlideshowInterval);
    showAnimalWithAnimation();
    return true;
}

// Does its work once. _nextGroup doubles as the mark that the extra buttons exist, so a later
// layOutForWindow() does not create them again.
void AnimalGroupLayer::placeButtons() {
    // In the frame's own points, which a new window size leaves as they are.
    if (_nextGroup) return;
    engine::Sprite* popup = getPopup();
    auto place = [](engine::Node* button, float x, float y) {
        button->setAnchorPoint(engine::Vec2(0.5f, 0.5f));
        button->setPosition(x, y);
    };
    IconButton* close = getCloseButton();
    close->setAnchorPoint(engine::Vec2(0.5f, 1));
    close->setPosition(kRightColumnX, popup->getContentSize().height - kCloseTopMargin);
    place(getNextButton(), kRightColumnX, kArrowY);
    place(getPrevButton(), kLeftColumnX, kArrowY);
    place(getFavoriteButton(), kFavoriteX, kBottomRowY);
    place(getNotFavoriteButton(), kFavoriteX, kBottomRowY);
    place(getAudioButton(), kAudioX, kBottomRowY);
    place(getAudioOffButton(), kAudioX, kBottomRowY);
    place(getLockButton(), kLockX, kBottomRowY);
    place(getUnlockButton(), kLockX, kBottomRowY);

    // Both slide-show buttons get the same spot, as updateButtons() shows at most one of them.
    auto make = [popup, &place](IconButtonType kind, const std::function<void()>& onTap) {
        IconButton* button = IconButton::create(kind, [onTap](IconButton*, bool) { onTap(); });
        button->setScale(IconButton::scaleMultiplier());
        place(button, kSlideshowX, kBottomRowY);
        popup->addChild(button, 2);
        return button;
    };
    // The "on" button is the one seen while the show runs, so a tap on it turns the show off, and
    // the other way round.
    _slideshowOn = make(IconButtonType::SlideshowOn, [this] {
        if (!isClosing()) setSlideshow(false);
    });
    _slideshowOff = make(IconButtonType::SlideshowOff, [this] {
        if (!isClosing()) setSlideshow(true);
    });

    auto textures = TextureManager::shared();
    _nextGroup =
        engine::Button::create(textures->getTextureFileName(TextureNames::GroupNextCategory1),
                               textures->getTextureFileName(TextureNames::GroupNextCategory2));
    place(_nextGroup, close->getPositionX(), getAudioButton()->getPositionY());
    _nextGroup->addClickEventListener([this](engine::Ref*) {
        if (!isClosing()) showNextGroup();
    });
    popup->addChild(_nextGroup, 2);
}

void AnimalGroupLayer::updateButtons() {
    AnimalViewerLayer::updateButtons();
    bool running = isSlideshowRunning();
    bool any = getAnimalCount() > 0;
    // The base leaves the arrows alone, so their visibility is decided here.
    getNextButton()->setVisible(any && !running);
    getPrevButton()->setVisible(any && !running);
    _slideshowOn->setVisible(any && running);
    _slideshowOff->setVisible(any && !running);
}

void AnimalGroupLayer::setSlideshow(bool on) {
    if (on) {
        SettingsManager::shared()->setSlideshowEnabled(true);
        // Moves on after one second instead of a whole interval. The setting is already on by
        // then, so showNext() carries on at kSlideshowInterval.
        showNext(1);
    } else {
        // Left in place, the scheduled step would still change the animal once after the show was
        // switched off.
        stopAllActions();  // the pending advance
        SettingsManager::shared()->setSlideshowEnabled(false);
    }
    updateButtons();
}

void AnimalGroupLayer::showNextGroup() {
    // Without a following group the current one stays and starts again at its first animal.
    if (auto next = AnimalsManager::shared()->getNextGroup(_group)) _group = next;
    replaceAnimals(animalsOf(_group));
    zq::Ads::shared()->onEvent(kNextGroupEvent, false);
}

float AnimalGroupLayer::nameGap(const Animal&) const {
    return nameGapFor(_group &&
                      _group->name == getAnimalGroupNameString(AnimalGroupName::AnimalBabies));
}

bool AnimalGroupLayer::isSlideshowRunning() const {
    return SettingsManager::shared()->isSlideshowEnabled();
}

}  // namespace Game
