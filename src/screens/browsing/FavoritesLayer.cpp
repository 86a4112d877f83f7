#include "screens/browsing/FavoritesLayer.h"

#include "content/AnimalsManager.h"
#include "core/SettingsManager.h"
#include "engine/scene/Director.h"
#include "ui/IconButton.h"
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
    engine::Size win = engine::Director::getInstance()->getVisibleSize();
    float m = kMargin * ViewSettings::getGuiScale();
    auto place = [this](engine::Node* button, float x, float y, float ax, float ay) {
        button->setAnchorPoint(engine::Vec2(ax, ay));
        button->setPosition(popupPointOfWindow(x, y));
    };
    place(getCloseButton(), win.width - m, win.height - m, 1, 1);
    place(getNextButton(), win.width - m, m, 1, 0);
    place(getPrevButton(), m, m, 0, 0);
    for (IconButton* button : {getFavoriteButton(), getNotFavoriteButton()})
        place(button, 0.7f * win.width, m, 0.5f, 0);
    for (IconButton* button : {getAudioButton(), getAudioOffButton()})
        place(button, 0.3f * win.width, m, 0.5f, 0);
    for (IconButton* button : {getLockButton(), getUnlockButton()})
        place(button, 0.5f * win.width, m, 0.5f, 0);
}

float FavoritesLayer::nameGap(const Animal& animal) const { return nameGapFor(animal.isBaby); }

}  // namespace Game
