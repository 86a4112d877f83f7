/*
 * Shows the favourites with the shared viewer, from a list and a slide-show flag that are both
 * read once in init(). As neither changes later, init() sets the arrows a single time; the base's
 * updateButtons() does not touch them. Button places are worked out in window coordinates and
 * converted to the popup's, so each new layout computes them again.
 */
#include "screens/browsing/FavoritesLayer.h"

#include "content/AnimalsManager.h"
#include "core/SettingsManager.h"
#include "engine/scene/Director.h"
#include "ui/IconButton.h"
#include "ui/ScreenLayout.h"
#include "ui/ViewSettings.h"

namespace Game {

namespace {
constexpr float kPictureX = 800;
constexpr float kMargin = 10;  // design points from the window's edges
}  // namespace

FavoritesLayer* FavoritesLayer::create(std::function<void()> onClose) {
    return engine::create<FavoritesLayer>(std::move(onClose));
}

bool FavoritesLayer::init(std::function<void()> onClose) {
    // Read before initViewer(), so isSlideshowRunning() answers correctly from the start.
    _slideshow = SettingsManager::shared()->isSlideshowEnabled();
    if (!initViewer(AnimalsManager::shared()->getFavoriteAnimals(), kPictureX, true,
                    std::move(onClose)))
        return false;
    updateButtons();
    bool arrows = !_slideshow && getAnimalCount() > 0;
    getNextButton()->setVisible(arrows);
    getPrevButton()->setVisible(arrows);
    if (_slideshow) showNext(kSlideshowInterval);
    showAnimalWithAnimation();
    return true;
}

void FavoritesLayer::placeButtons() {
    // The corners and bottom edge of the frame where the window shows it.
    const engine::Rect frame = frameInWindow();
    auto place = [this, &frame](engine::Node* button, float x, float y) {
        // Corners anchor there; a button along an edge is centred on its share.
        auto side = [](float share) { return share <= 0 ? 0.0f : share >= 1 ? 1.0f : 0.5f; };
        // A share of 1, 0 anchors the button by its lower right corner, so the margin runs from
        // that corner; 0.7, 0 gives the anchor 0.5, 0.
        button->setAnchorPoint(engine::Vec2(side(x), side(y)));
        engine::Vec2 point = ScreenLayout::anchorPoint(engine::Vec2(x, y), kMargin, frame);
        button->setPosition(popupPointOfWindow(point.x, point.y));
    };
    place(getCloseButton(), 1, 1);
    place(getNextButton(), 1, 0);
    place(getPrevButton(), 0, 0);
    for (IconButton* button : {getFavoriteButton(), getNotFavoriteButton()}) place(button, 0.7f, 0);
    for (IconButton* button : {getAudioButton(), getAudioOffButton()}) place(button, 0.3f, 0);
    for (IconButton* button : {getLockButton(), getUnlockButton()}) place(button, 0.5f, 0);
}

// Favourites can come from different groups, so the animal's own flag decides.
float FavoritesLayer::nameGap(const Animal& animal) const { return nameGapFor(animal.isBaby); }

}  // namespace Game
