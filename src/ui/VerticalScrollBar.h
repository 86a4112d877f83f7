// Game::VerticalScrollBar: a track with a roller beside a vertical scroll view. The
// roller's share of the track is the visible share of the content, and it sits at
// the top of the track while the top of the content is shown; content no taller
// than the view fills the whole track (the bar stays shown). The bar follows the
// view every frame. The view belongs to its own parent; the bar keeps a reference
// to it only so that a view removed before the bar is never read after it is gone.
#pragma once

#include <string>

#include "engine/base/Create.h"
#include "engine/math/Geometry.h"
#include "engine/scene/Node.h"
#include "engine/scene/Scheduler.h"

namespace engine {
class ScrollView;
class Scale9Sprite;
}  // namespace engine

namespace Game {

class VerticalScrollBar : public engine::Node {
public:
    static constexpr float kInitialRollerHeight = 20;

    // `size` in points; autoreleased. The caller places the bar and adds it.
    static VerticalScrollBar* create(engine::ScrollView* scrollView, const engine::Size& size,
                                     const std::string& fileName,
                                     const engine::Color3B& trackColour,
                                     const engine::Color3B& rollerColour);
    ~VerticalScrollBar() override;

    using engine::Node::init;
    bool init(engine::ScrollView* scrollView, const engine::Size& size, const std::string& fileName,
              const engine::Color3B& trackColour, const engine::Color3B& rollerColour);
    std::string getDescription() const override { return "VerticalScrollBar"; }

    void updateRollerSize();
    void updateRollerPos();
    void update(float dt) override;
    // Follows its scroll view, which animates itself while it moves.
    float getUpdateIdleTime() const override { return engine::Scheduler::kForever; }

    engine::Scale9Sprite* getTrack() const { return _track; }
    engine::Scale9Sprite* getRoller() const { return _roller; }

protected:
    VerticalScrollBar() = default;
    template <typename T, typename... Args>
    friend T* engine::create(Args&&...);

private:
    engine::RefPtr<engine::ScrollView> _scrollView;  // followed, not a child
    engine::Scale9Sprite* _track = nullptr;          // child
    engine::Scale9Sprite* _roller = nullptr;         // child of the track
};

}  // namespace Game
