// Game::DownloadProgressbar: the small bar the home screen shows during a sound-pack
// download. A green fill grows from left to right over the red bar with the overall
// percentage, a label shows its integer part ("41%"), and a train runs endlessly
// across the bar, clipped to it. The bar observes the download manager from
// construction to destruction.
#pragma once

#include "downloads/DownloadManagerObserver.h"
#include "engine/base/Create.h"
#include "engine/scene/Node.h"

namespace engine {
class Label;
class ProgressTimer;
class Sprite;
}  // namespace engine

namespace Game {

class DownloadProgressbar : public engine::Node, public DownloadManagerObserver {
public:
    // Points per second the train moves.
    static constexpr float kTrainSpeed = 50;

    // Autoreleased.
    static DownloadProgressbar* create();
    ~DownloadProgressbar() override;

    bool init() override;
    std::string getDescription() const override { return "DownloadProgressbar"; }
    void update(float dt) override;

    void onDownloadProgression(float percent) override;

    engine::ProgressTimer* getProgressTimer() const { return _progressTimer; }
    engine::Sprite* getTrain() const { return _train; }
    engine::Label* getLabel() const { return _label; }

protected:
    DownloadProgressbar();
    template <typename T, typename... Args>
    friend T* engine::create(Args&&...);

private:
    engine::ProgressTimer* _progressTimer = nullptr;  // child of the background
    engine::Sprite* _train = nullptr;                 // child of the background
    engine::Label* _label = nullptr;                  // child of the background
};

}  // namespace Game
