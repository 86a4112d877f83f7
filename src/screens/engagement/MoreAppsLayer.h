// Game::MoreAppsLayer: the page of the maker's other apps: four tilted product icons
// with their names on a full-screen picture, each opening its store page once per
// tap. The corner button is Close in exit mode (ending the application, as the back
// key does) and Home otherwise (closing the page).
#pragma once

#include <utility>
#include <vector>

#include "engine/base/Create.h"
#include "screens/engagement/EngagementPopupLayer.h"

class MoreAppsLabel;

namespace Game {

class MoreAppsButton;

class MoreAppsLayer : public EngagementPopupLayer {
public:
    // Autoreleased; the caller adds it.
    static MoreAppsLayer* create(bool exitMode);

    bool init(bool exitMode);
    std::string getDescription() const override { return "MoreAppsLayer"; }
    // The picture, its wings and the products fitted to the window again.
    void layOutForWindow() override;

    IconButton* getCornerButton() const { return _corner; }

protected:
    MoreAppsLayer() = default;
    template <typename T, typename... Args>
    friend T* engine::create(Args&&...);

private:
    void placeProducts();

    IconButton* _corner = nullptr;  // child
    // Each product's icon and name, in the order of the placements (children of
    // the background).
    std::vector<std::pair<MoreAppsButton*, MoreAppsLabel*>> _products;
};

}  // namespace Game
