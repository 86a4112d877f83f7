// Game::FavoritesLayer: the viewer of the favourite animals, opened by the favourites
// house over the home screen (see AnimalViewerLayer for what both viewers share).
// The list is the favourites when the viewer opens and stays so while it is open:
// an animal unmarked here can be marked again, and is gone only next time. Titles
// are always shown. A slide show that was on when the viewer opened runs for its
// whole life and cannot be stopped here; there is no next-group button. The
// buttons sit at fixed window points, so they stay inside any window shape.
#pragma once

#include <functional>

#include "engine/base/Create.h"
#include "screens/browsing/AnimalViewerLayer.h"

namespace Game {

class FavoritesLayer : public AnimalViewerLayer {
public:
    // Autoreleased; the caller adds it to the home layer.
    static FavoritesLayer* create(std::function<void()> onClose);

    bool init(std::function<void()> onClose);
    std::string getDescription() const override { return "FavoritesLayer"; }

protected:
    FavoritesLayer() = default;
    template <typename T, typename... Args>
    friend T* engine::create(Args&&...);

    void placeButtons() override;
    float nameGap(const Animal& animal) const override;
    bool isSlideshowRunning() const override { return _slideshow; }

private:
    bool _slideshow = false;  // the setting when the viewer opened
};

}  // namespace Game
