// Game::MoreAppsLayer: the page of the maker's other apps: four tilted product icons
// with their names on a full-screen picture, each opening its store page once per
// tap. The corner button is Close in exit mode (ending the application, as the back
// key does) and Home otherwise (closing the page).
#pragma once

#include "engine/base/Create.h"
#include "screens/engagement/EngagementPopupLayer.h"

namespace Game {

class MoreAppsLayer : public EngagementPopupLayer {
public:
    // Autoreleased; the caller adds it.
    static MoreAppsLayer* create(bool exitMode);

    bool init(bool exitMode);
    std::string getDescription() const override { return "MoreAppsLayer"; }

    IconButton* getCornerButton() const { return _corner; }

protected:
    MoreAppsLayer() = default;
    template <typename T, typename... Args>
    friend T* engine::create(Args&&...);

private:
    IconButton* _corner = nullptr;  // child
};

}  // namespace Game
