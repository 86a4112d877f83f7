// Game::AnimalGroupLayer: the viewer of one animal group, opened by the group's house
// over the home screen (see AnimalViewerLayer for what both viewers share). It adds
// the slide-show switch, which is the persisted setting, so a viewer opened after it
// was turned on starts the slide show too, and the next-group button, which moves
// on to the following group (round the six) at its first animal and reports the ad
// event. Baby animals in English and Russian get the longer gap between their name
// and their call.
#pragma once

#include <functional>
#include <memory>

#include "content/AnimalGroup.h"
#include "engine/base/Create.h"
#include "screens/browsing/AnimalViewerLayer.h"

namespace Game {

class AnimalGroupLayer : public AnimalViewerLayer {
public:
    static constexpr const char* kNextGroupEvent = "Event 1";

    // Autoreleased; the caller adds it to the home layer. A null or empty group
    // shows the empty viewer.
    static AnimalGroupLayer* create(const std::shared_ptr<AnimalGroup>& group,
                                    std::function<void()> onClose);

    bool init(std::shared_ptr<AnimalGroup> group, std::function<void()> onClose);
    std::string getDescription() const override { return "AnimalGroupLayer"; }

    void updateButtons() override;
    void showNextGroup();
    const std::shared_ptr<AnimalGroup>& getGroup() const { return _group; }

    IconButton* getSlideshowOnButton() const { return _slideshowOn; }
    IconButton* getSlideshowOffButton() const { return _slideshowOff; }
    engine::Button* getNextGroupButton() const { return _nextGroup; }

protected:
    AnimalGroupLayer() = default;
    template <typename T, typename... Args>
    friend T* engine::create(Args&&...);

    void placeButtons() override;
    float nameGap(const Animal& animal) const override;
    bool isSlideshowRunning() const override;

private:
    void setSlideshow(bool on);

    std::shared_ptr<AnimalGroup> _group;
    IconButton* _slideshowOn = nullptr;  // children of the popup
    IconButton* _slideshowOff = nullptr;
    engine::Button* _nextGroup = nullptr;
};

}  // namespace Game
